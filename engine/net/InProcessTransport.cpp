/*
 * Start settles each answer at once, from a route, the responder or a failure, and queues it in
 * pending_. Poll then counts down the delays and hands over what is due, while Cancel removes the
 * entry before that.
 */
#include "engine/net/InProcessTransport.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

void InProcessTransport::Route(HttpMethod method, std::string url, HttpResponse response, int delayFrames) {
    routes_.push_back({method, std::move(url), std::move(response), std::max(0, delayFrames)});
}

void InProcessTransport::SetResponder(Responder responder, int delayFrames) {
    responder_ = std::move(responder);
    responderDelay_ = std::max(0, delayFrames);
}

void InProcessTransport::Start(TransferId id, const HttpRequest& request) {
    received_.push_back(request);
    const double deadline = Time::RealtimeSinceStartup() + request.timeoutSeconds;
    // The first match wins, so a second route for the same method and URL is never reached.
    auto route = std::find_if(routes_.begin(), routes_.end(), [&](const RouteEntry& r) {
        return r.method == request.method && r.url == request.url;
    });
    if (route != routes_.end()) {
        pending_.push_back({id, route->response, route->delayFrames, deadline});
    } else if (responder_) {
        pending_.push_back({id, responder_(request), responderDelay_, deadline});
    } else {
        pending_.push_back({id,
                            HttpResponse::Failure(TransportError::Unreachable,
                                                  "no route for " + std::string(MethodText(request.method)) + " " +
                                                      request.url),
                            0, deadline});
    }
}

void InProcessTransport::Cancel(TransferId id) {
    std::erase_if(pending_, [id](const Pending& p) { return p.id == id; });
}

void InProcessTransport::Poll(std::vector<TransportAnswer>& answers) {
    const double now = Time::RealtimeSinceStartup();
    std::erase_if(pending_, [&](Pending& p) {
        // Tested before the deadline, so an answer that is due is delivered even when late. With a
        // delay of 2, the first two polls count down to 0 and the third answers.
        if (p.framesLeft == 0) {
            answers.push_back({p.id, std::move(p.response)});
            return true;
        }
        --p.framesLeft;
        // Compared only after the countdown step, so a timeout takes the place of an answer that
        // was still delayed at this poll.
        if (now >= p.deadline) {
            answers.push_back({p.id, HttpResponse::Failure(TransportError::Timeout, "no answer within the timeout")});
            return true;
        }
        return false;
    });
}

}  // namespace engine
