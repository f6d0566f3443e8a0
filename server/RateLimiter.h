// Requests per client (application key and address): a token bucket each, in a table of bounded
// size; when it is full the client seen longest ago makes room.
#pragma once

#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

namespace zserver {

struct RateLimit {
    double burst = 30;          // requests a client may send at once
    double perSecond = 2;       // and then on average; 0 turns the limit off
    std::size_t maxClients = 65536;
};

class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;
    explicit RateLimiter(RateLimit limit) : limit_(limit) {}

    bool Allow(const std::string& client, Clock::time_point now = Clock::now());
    std::size_t Tracked() const;

private:
    struct Bucket {
        double tokens;
        Clock::time_point last;
    };
    RateLimit limit_;
    mutable std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace zserver
