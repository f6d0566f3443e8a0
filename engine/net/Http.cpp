/*
 * Checks web requests before they are sent and puts methods, failures and statuses into words.
 * RequestProblem gives the first problem it finds as a sentence, and the request service answers
 * with that sentence instead of starting a transfer. On the answer side, Failure builds a response
 * that holds no HTTP status, and ErrorText later picks between its message and a status line. No
 * state is kept between calls.
 */
#include "engine/net/Http.h"

#include <cmath>

namespace engine {

std::string_view MethodText(HttpMethod method) {
    switch (method) {
        case HttpMethod::Get: return "GET";
        case HttpMethod::Post: return "POST";
        case HttpMethod::Put: return "PUT";
    }
    // Reached only by a value outside the enum. Without a default case, compilers can warn when a
    // new method is left out of the switch.
    return "GET";
}

std::string_view TransportErrorName(TransportError error) {
    switch (error) {
        case TransportError::None: return "none";
        case TransportError::Timeout: return "timeout";
        case TransportError::Unreachable: return "unreachable";
        case TransportError::Tls: return "tls";
        case TransportError::Other: return "other";
    }
    return "other";
}

// Status stays 0 and the body empty. Pass an error other than None, as ErrorText would otherwise
// ignore the message and give "HTTP/1.1 0 Unknown".
HttpResponse HttpResponse::Failure(TransportError error, std::string message) {
    HttpResponse r;
    r.error = error;
    r.errorMessage = std::move(message);
    return r;
}

std::string HttpResponse::ErrorText() const {
    if (TransportFailed()) return errorMessage;
    if (status >= 200 && status < 300) return {};
    return "HTTP/1.1 " + std::to_string(status) + " " + std::string(HttpReasonPhrase(status));
}

std::string_view HttpReasonPhrase(int status) {
    switch (status) {
        case 100: return "Continue";
        case 200: return "OK";
        case 201: return "Created";
        case 202: return "Accepted";
        case 204: return "No Content";
        case 301: return "Moved Permanently";
        case 302: return "Found";
        case 304: return "Not Modified";
        case 307: return "Temporary Redirect";
        case 308: return "Permanent Redirect";
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 405: return "Method Not Allowed";
        case 408: return "Request Timeout";
        case 409: return "Conflict";
        case 413: return "Payload Too Large";
        case 415: return "Unsupported Media Type";
        case 429: return "Too Many Requests";
        case 500: return "Internal Server Error";
        case 501: return "Not Implemented";
        case 502: return "Bad Gateway";
        case 503: return "Service Unavailable";
        case 504: return "Gateway Timeout";
        default: return "Unknown";
    }
}

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// The cast matters where char is signed: bytes from 0x80 up would be negative there and count as
// control characters.
bool IsControlOrSpace(char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f; }

// The characters of an HTTP token: letters, digits and !#$%&'*+-.^_`|~.
bool IsTokenChar(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

}  // namespace

std::optional<std::string> RequestProblem(const HttpRequest& request) {
    const std::string_view url = request.url;
    const std::size_t schemeLength =
        StartsWithNoCase(url, "https://") ? 8 : StartsWithNoCase(url, "http://") ? 7 : 0;
    if (schemeLength == 0 || url.size() == schemeLength) return "the URL must start with http:// or https:// and name a host";
    for (char c : url)
        if (IsControlOrSpace(c)) return "the URL holds a space or a control character";
    // The finite test is needed for NaN, which would pass the comparison with 0, and for infinity.
    if (!std::isfinite(request.timeoutSeconds) || request.timeoutSeconds <= 0)
        return "the timeout must be a positive number of seconds";
    for (const auto& [name, value] : request.headers) {
        if (name.empty()) return "a header has no name";
        for (char c : name)
            if (!IsTokenChar(c)) return "the header name \"" + name + "\" holds a character a name cannot have";
        for (char c : value)
            if (c == '\r' || c == '\n' || c == '\0') return "the value of header \"" + name + "\" holds a line break";
    }
    // POST and PUT pass with or without a body.
    if (request.method == HttpMethod::Get && !request.body.empty()) return "a GET request carries no body";
    return std::nullopt;
}

}  // namespace engine
