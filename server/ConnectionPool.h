// Idle database connections shared by the request threads: a thread takes one for one call and
// gives it back, and a new one is opened only when every existing one is busy.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace zserver {

template <typename Connection>
class ConnectionPool {
public:
    explicit ConnectionPool(std::function<std::unique_ptr<Connection>()> open) : open_(std::move(open)) {}

    template <typename F>
    auto With(F&& work) {
        std::unique_ptr<Connection> connection;
        {
            std::lock_guard lock(mutex_);
            if (!idle_.empty()) {
                connection = std::move(idle_.back());
                idle_.pop_back();
            }
        }
        if (!connection) connection = open_();
        struct Return {
            ConnectionPool& pool;
            std::unique_ptr<Connection>& connection;
            ~Return() {
                if (!connection) return;
                std::lock_guard lock(pool.mutex_);
                pool.idle_.push_back(std::move(connection));
            }
        } giveBack{*this, connection};
        try {
            return work(*connection);
        } catch (...) {
            // A connection that failed mid-call may be broken; the next call opens a fresh one.
            if (!connection->Healthy()) connection.reset();
            throw;
        }
    }

private:
    std::function<std::unique_ptr<Connection>()> open_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<Connection>> idle_;
};

}  // namespace zserver
