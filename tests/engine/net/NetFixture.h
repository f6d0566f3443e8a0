// Helpers of the request tests: a component that awaits one request in a sequence, and real-time frame pumping.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "engine/app/HeadlessDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/net/RequestService.h"

namespace net_test {

// Awaits one request in a sequence and notes where and when the sequence went on.
class Fetcher : public engine::Component {
    ENGINE_COMPONENT(Fetcher)

    std::optional<engine::HttpResponse> answer;
    std::int64_t sentFrame = -1;
    std::int64_t answerFrame = -1;
    std::thread::id answerThread;

    engine::Sequence Fetch(engine::RequestService& requests, engine::HttpRequest request) {
        sentFrame = engine::Time::FrameCount();
        engine::HttpResponse r = co_await requests.Fetch(std::move(request));
        answerFrame = engine::Time::FrameCount();
        answerThread = std::this_thread::get_id();
        answer = std::move(r);
    }
};

// Steps frames with a short sleep between them until the condition holds or `seconds` of wall
// time have passed, for transports that run on the real clock.
inline bool PumpUntil(engine::HeadlessDriver& driver, const std::function<bool()>& condition, double seconds = 5.0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        driver.Step();
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

inline engine::HttpRequest Request(engine::HttpMethod method, std::string url, std::string body = {},
                                   double timeoutSeconds = 5.0) {
    engine::HttpRequest r;
    r.method = method;
    r.url = std::move(url);
    r.body = std::move(body);
    r.timeoutSeconds = timeoutSeconds;
    return r;
}

}  // namespace net_test
