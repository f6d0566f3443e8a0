#include "engine/net/RequestService.h"

#include <algorithm>
#include <vector>

#include "engine/net/CurlTransport.h"

namespace engine {

RequestService::RequestService() = default;

// The transports go first: no transfer outlives the service, and no callback runs.
RequestService::~RequestService() {
    transport_.reset();
    retired_.clear();
}

void RequestService::SetTransport(std::unique_ptr<HttpTransport> transport) {
    if (transport_ && transport_->ActiveTransfers() > 0) retired_.push_back(std::move(transport_));
    transport_ = std::move(transport);
}

HttpTransport& RequestService::Transport() {
    if (!transport_) transport_ = std::make_unique<CurlTransport>();
    return *transport_;
}

RequestHandle RequestService::Send(HttpRequest request, RequestCallback onAnswer, const Component* owner) {
    const RequestHandle handle = requests_.Add(owner, Entry{std::move(onAnswer)});
    if (auto problem = RequestProblem(request))
        localAnswers_.push_back({IdOf(handle), HttpResponse::Failure(TransportError::Other, std::move(*problem))});
    else
        Transport().Start(IdOf(handle), request);
    return handle;
}

bool RequestService::IsPending(RequestHandle handle) const { return requests_.Get(handle) != nullptr; }

void RequestService::Cancel(RequestHandle handle) {
    if (!IsPending(handle)) return;
    const TransferId id = IdOf(handle);
    std::erase_if(localAnswers_, [id](const TransportAnswer& a) { return a.id == id; });
    // Only the transport that carries it knows the id; the others ignore it.
    if (transport_) transport_->Cancel(id);
    for (auto& t : retired_) t->Cancel(id);
    // Dropped only after the pool is consistent, as a callback's captures may cancel further requests.
    Entry dropped = requests_.Remove(handle);
}

void RequestService::CancelAll(const Component& owner) {
    std::vector<RequestHandle> owned;
    requests_.CollectOwned(&owner, owned);
    for (RequestHandle h : owned) Cancel(h);
}

void RequestService::Deliver() {
    if (requests_.Size() == 0) return;
    answers_.clear();
    answers_.swap(localAnswers_);
    if (transport_) transport_->Poll(answers_);
    for (auto& t : retired_) t->Poll(answers_);
    std::erase_if(retired_, [](const auto& t) { return t->ActiveTransfers() == 0; });
    // By index: a callback may send requests, and this frame's list stays as it was taken.
    for (std::size_t i = 0; i < answers_.size(); ++i) {
        const RequestHandle h = HandleOf(answers_[i].id);
        // Cancelled by an earlier callback of this delivery.
        if (!IsPending(h)) continue;
        RequestCallback callback = requests_.Remove(h).callback;
        HttpResponse response = std::move(answers_[i].response);
        if (callback) callback(response);
    }
    answers_.clear();
}

RequestAwaiter RequestService::Fetch(HttpRequest request) { return RequestAwaiter(*this, std::move(request)); }

void RequestAwaiter::await_suspend(Sequence::Handle h) {
    handle_ = service_->Send(std::move(request_), [this](HttpResponse& response) {
        response_ = std::move(response);
        answered_ = true;
    });
    detail::BeginWait(h, WaitKind::Until, 0, [this] { return answered_; });
}

RequestAwaiter::~RequestAwaiter() {
    if (!answered_ && handle_ && !alive_.expired()) service_->Cancel(handle_);
}

}  // namespace engine
