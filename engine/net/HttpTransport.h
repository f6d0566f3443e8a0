// What carries web requests for the request service: libcurl in the game, an in-process table in tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/net/Http.h"

namespace engine {

// Names one transfer between the request service and its transport; never reused within a service.
using TransferId = std::uint64_t;

struct TransportAnswer {
    TransferId id = 0;
    HttpResponse response;
};

// Every call comes from the frame's thread; a transport never calls back on its own.
class HttpTransport {
public:
    virtual ~HttpTransport() = default;
    // Starts one transfer (validated by the service beforehand). Its answer comes out of a later
    // Poll, failures included, never out of Start itself.
    virtual void Start(TransferId id, const HttpRequest& request) = 0;
    // Drops a transfer under way and frees what it holds; no answer comes for it afterwards.
    virtual void Cancel(TransferId id) = 0;
    // Advances every transfer without blocking and appends the answers that are complete.
    virtual void Poll(std::vector<TransportAnswer>& answers) = 0;
    // Transfers started and neither answered nor cancelled.
    virtual std::size_t ActiveTransfers() const = 0;
};

}  // namespace engine
