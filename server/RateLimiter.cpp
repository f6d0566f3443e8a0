/*
 * Each call to Allow refills the client's bucket for the time since its last call and then tries
 * to spend one token, under the same mutex that Tracked takes.
 */
#include "server/RateLimiter.h"

#include <algorithm>

namespace zserver {

bool RateLimiter::Allow(const std::string& client, Clock::time_point now) {
    if (limit_.perSecond <= 0) return true;
    std::lock_guard lock(mutex_);
    auto found = buckets_.find(client);
    if (found == buckets_.end()) {
        if (buckets_.size() >= limit_.maxClients) {
            // Rare (the table is large): one pass drops the client seen longest ago.
            auto oldest = std::min_element(buckets_.begin(), buckets_.end(),
                                           [](const auto& a, const auto& b) { return a.second.last < b.second.last; });
            buckets_.erase(oldest);
        }
        found = buckets_.emplace(client, Bucket{limit_.burst, now}).first;
    }
    Bucket& bucket = found->second;
    double elapsed = std::chrono::duration<double>(now - bucket.last).count();
    // With a burst of 30 and 2 per second, an empty bucket holds 6 tokens after 3 seconds. A `now`
    // earlier than `last`, possible when threads race for the lock, adds nothing.
    bucket.tokens = std::min(limit_.burst, bucket.tokens + std::max(0.0, elapsed) * limit_.perSecond);
    bucket.last = now;
    if (bucket.tokens < 1) return false;
    bucket.tokens -= 1;
    return true;
}

std::size_t RateLimiter::Tracked() const {
    std::lock_guard lock(mutex_);
    return buckets_.size();
}

}  // namespace zserver
