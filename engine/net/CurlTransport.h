// The libcurl transport: one easy handle per request on a multi handle that the frame polls without blocking.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/net/HttpTransport.h"

namespace engine {

struct CurlSettings {
    // A PEM file of the certificate authorities to trust instead of the system's; empty for the
    // system's. Peer certificates and host names are verified either way.
    std::string caFile;
};

class CurlTransport final : public HttpTransport {
public:
    explicit CurlTransport(CurlSettings settings = {});
    ~CurlTransport() override;
    CurlTransport(const CurlTransport&) = delete;
    CurlTransport& operator=(const CurlTransport&) = delete;

    void Start(TransferId id, const HttpRequest& request) override;
    void Cancel(TransferId id) override;
    void Poll(std::vector<TransportAnswer>& answers) override;
    std::size_t ActiveTransfers() const override { return transfers_.size(); }

    const CurlSettings& Settings() const { return settings_; }

private:
    struct Transfer;
    void Remove(std::size_t index);

    CurlSettings settings_;
    void* multi_ = nullptr;
    std::vector<std::unique_ptr<Transfer>> transfers_;
    // Transfers that could not start; answered by the next Poll.
    std::vector<TransportAnswer> failedStarts_;
};

}  // namespace engine
