// The request and answer records of web requests, shared by the request service and its transports.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class HttpMethod { Get, Post, Put };

// The method's text in the request line: "GET", "POST", "PUT".
std::string_view MethodText(HttpMethod method);

using HttpHeader = std::pair<std::string, std::string>;

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    // An http:// or https:// URL, query included.
    std::string url;
    // Sent in this order.
    std::vector<HttpHeader> headers;
    // Sent as it is with POST and PUT; a GET carries none.
    std::string body;
    // Seconds from sending until the whole answer has arrived, or the request fails with a timeout.
    double timeoutSeconds = 30;
};

// Why no HTTP answer came.
enum class TransportError { None, Timeout, Unreachable, Tls, Other };

std::string_view TransportErrorName(TransportError error);

struct HttpResponse {
    // The HTTP status; 0 when the transport failed, so a half-received answer never reads as one.
    int status = 0;
    std::string body;
    TransportError error = TransportError::None;
    // The transport's own words for the failure; empty when an HTTP answer came.
    std::string errorMessage;

    bool TransportFailed() const { return error != TransportError::None; }
    // What went wrong, in the words of the HTTP layer: the transport message, or for a status
    // outside 200-299 its status line ("HTTP/1.1 404 Not Found"); empty for a success.
    std::string ErrorText() const;

    static HttpResponse Failure(TransportError error, std::string message);
};

// The reason phrase of a status ("Not Found"), or "Unknown" for a status without a standard one.
std::string_view HttpReasonPhrase(int status);

// Why a request cannot be sent (a URL that is not http or https, a timeout that is not a positive
// number, a header that could split the request, a GET with a body), or nothing when it can.
std::optional<std::string> RequestProblem(const HttpRequest& request);

}  // namespace engine
