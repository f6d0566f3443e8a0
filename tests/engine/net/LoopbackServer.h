// Servers on 127.0.0.1 for the libcurl tests: an HTTP(S) server on its own thread, a listener that never answers, a closed port.
#pragma once

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace net_test {

// Add routes to Routes() first, then Start(). Stops and joins its thread when destroyed.
class LoopbackServer {
public:
    explicit LoopbackServer(std::unique_ptr<httplib::Server> server = std::make_unique<httplib::Server>())
        : server_(std::move(server)) {
        // One request per connection, so stopping never waits on an idle keep-alive connection.
        server_->set_keep_alive_max_count(1);
    }
    ~LoopbackServer() {
        Release();
        if (thread_.joinable()) {
            server_->stop();
            thread_.join();
        }
    }

    httplib::Server& Routes() { return *server_; }
    bool Start() {
        port_ = server_->bind_to_any_port("127.0.0.1");
        if (port_ <= 0) return false;
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        // Until the accept loop runs, stop() would not reach it and joining would wait forever.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!server_->is_running() && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return server_->is_running();
    }
    std::string Url(const std::string& scheme, const std::string& path) const {
        return scheme + "://127.0.0.1:" + std::to_string(port_) + path;
    }

    // Holds a handler until the test ends (or two seconds pass): an answer that never completes.
    void Hold() {
        std::unique_lock lock(mutex_);
        released_.wait_for(lock, std::chrono::seconds(2), [this] { return release_; });
    }
    void Release() {
        {
            std::lock_guard lock(mutex_);
            release_ = true;
        }
        released_.notify_all();
    }

private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
};

// A loopback socket bound to a free port; listening, connections wait in its backlog unanswered.
class LoopbackSocket {
public:
    explicit LoopbackSocket(bool listen) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        if (listen) ::listen(fd_, 8);
    }
    ~LoopbackSocket() { Close(); }
    // Closed, the port has nothing listening, so connecting is refused.
    void Close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    int fd_ = -1;
    int port_ = 0;
};

}  // namespace net_test
