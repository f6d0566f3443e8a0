// Web requests of a world: sent through a transport, answered in the frame's delivery phase, awaitable from sequences.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "engine/net/HttpTransport.h"
#include "engine/sequence/Sequence.h"

namespace engine {

struct RequestTag;
using RequestHandle = Handle<RequestTag>;

using RequestCallback = std::function<void(HttpResponse&)>;

class RequestAwaiter;

class RequestService final : public WorldService {
public:
    RequestService();
    ~RequestService() override;

    // The transport for the requests sent from now on; requests under way finish on the one they
    // started on. Without a call the first request makes a CurlTransport with default settings.
    void SetTransport(std::unique_ptr<HttpTransport> transport);
    HttpTransport& Transport();

    // Sends a request; `onAnswer` gets its answer in the delivery phase of a later frame, never
    // before Send returns and never on another thread. A request that cannot be sent (see
    // RequestProblem) is answered the same way with TransportError::Other. With an owner the
    // request is cancelled when that component is destroyed.
    RequestHandle Send(HttpRequest request, RequestCallback onAnswer, const Component* owner = nullptr);
    // Ends a request under way and frees its transfer; its callback is never called. Handles of
    // requests that have ended are ignored.
    void Cancel(RequestHandle handle);
    void CancelAll(const Component& owner);
    bool IsPending(RequestHandle handle) const;
    std::size_t PendingCount() const { return requests_.Size(); }

    // The frame's delivery phase: advances the transport and calls back every request it answered.
    void Deliver();

    // `co_await requests.Fetch(request)` inside a sequence gives the request's HttpResponse; the
    // sequence goes on in the sequence phase of the frame that delivered it. A sequence stopped
    // while waiting cancels the request.
    RequestAwaiter Fetch(HttpRequest request);

    void OnComponentDestroyed(Component& c) override {
        if (requests_.HasOwned(&c)) CancelAll(c);
    }

private:
    friend class RequestAwaiter;
    struct Entry {
        RequestCallback callback;
    };
    static TransferId IdOf(RequestHandle h) { return (std::uint64_t{h.generation} << 32) | h.slot; }
    static RequestHandle HandleOf(TransferId id) {
        return {static_cast<std::uint32_t>(id & 0xffffffffu), static_cast<std::uint32_t>(id >> 32)};
    }

    std::unique_ptr<HttpTransport> transport_;
    // Replaced transports, kept until the transfers they still carry have ended.
    std::vector<std::unique_ptr<HttpTransport>> retired_;
    HandlePool<RequestTag, Entry> requests_;
    // Answers not from a transport: requests that could not be sent.
    std::vector<TransportAnswer> localAnswers_;
    // Reused by each delivery.
    std::vector<TransportAnswer> answers_;
    // Expires with the service, so awaiters torn down after it know not to reach back.
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

// The awaitable of RequestService::Fetch; lives in the awaiting sequence's frame.
class [[nodiscard]] RequestAwaiter {
public:
    RequestAwaiter(RequestService& service, HttpRequest request)
        : service_(&service), alive_(service.alive_), request_(std::move(request)) {}
    RequestAwaiter(const RequestAwaiter&) = delete;
    RequestAwaiter& operator=(const RequestAwaiter&) = delete;
    ~RequestAwaiter();

    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h);
    HttpResponse await_resume() { return std::move(response_); }

private:
    RequestService* service_;
    std::weak_ptr<char> alive_;
    HttpRequest request_;
    RequestHandle handle_;
    bool answered_ = false;
    HttpResponse response_;
};

}  // namespace engine
