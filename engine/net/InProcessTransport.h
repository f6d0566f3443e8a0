// A transport for tests: answers from a table of routes or a callback, after a delay in frames, with no network.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/net/HttpTransport.h"

namespace engine {

class InProcessTransport final : public HttpTransport {
public:
    using Responder = std::function<HttpResponse(const HttpRequest&)>;

    // Answers every request with this method and exact URL (query included). A delay of 0 answers
    // in the first delivery after sending; each further frame of delay is one delivery later.
    void Route(HttpMethod method, std::string url, HttpResponse response, int delayFrames = 0);
    // Answers the requests that no route matches, called as each is sent; without a responder they
    // fail as unreachable.
    void SetResponder(Responder responder, int delayFrames = 0);

    // Every request sent, in order.
    const std::vector<HttpRequest>& Received() const { return received_; }

    void Start(TransferId id, const HttpRequest& request) override;
    void Cancel(TransferId id) override;
    // An answer still delayed when the request's timeout has passed on the world's real-time clock
    // ends as a timeout instead.
    void Poll(std::vector<TransportAnswer>& answers) override;
    std::size_t ActiveTransfers() const override { return pending_.size(); }

private:
    struct RouteEntry {
        HttpMethod method;
        std::string url;
        HttpResponse response;
        int delayFrames;
    };
    struct Pending {
        TransferId id;
        HttpResponse response;
        int framesLeft;
        double deadline;
    };

    std::vector<RouteEntry> routes_;
    Responder responder_;
    int responderDelay_ = 0;
    std::vector<HttpRequest> received_;
    std::vector<Pending> pending_;
};

}  // namespace engine
