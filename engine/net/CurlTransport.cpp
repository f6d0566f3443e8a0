/*
 * HTTP requests run side by side on one libcurl multi handle without blocking the caller. Start
 * configures an easy handle and adds it to the multi handle; Poll then moves the transfers forward
 * and hands back the finished ones, so nothing progresses unless Poll is called again and again.
 * Requests that fail to start are kept in failedStarts_ and answered by the next Poll, which gives
 * callers one path for success and failure. The libcurl calls go through function pointers filled
 * in when the library is loaded.
 */
#include "engine/net/CurlTransport.h"

#include <curl/curl.h>

#include <cmath>
#include <string>

#include "engine/platform/SharedLibrary.h"

namespace engine {
namespace {

// libcurl is loaded with the first request rather than linked into the game: with its TLS, name
// and compression libraries it is some twenty-five libraries that the dynamic linker would
// otherwise map and bind at every launch, before the game starts, also in runs that send nothing.
struct CurlLibrary {
    static constexpr const char* kFile = "libcurl.so.4";

    // decltype takes the signatures from curl.h without referring to the functions themselves, so
    // no link dependency arises.
    decltype(&::curl_global_init) global_init = nullptr;
    decltype(&::curl_multi_init) multi_init = nullptr;
    decltype(&::curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&::curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&::curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&::curl_multi_perform) multi_perform = nullptr;
    decltype(&::curl_multi_info_read) multi_info_read = nullptr;
    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
    // Variadic, so arguments are not converted to what an option expects: numbers must be passed
    // as long or curl_off_t, as the calls below do.
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&::curl_easy_strerror) easy_strerror = nullptr;
    decltype(&::curl_slist_append) slist_append = nullptr;
    decltype(&::curl_slist_free_all) slist_free_all = nullptr;
    decltype(&::curl_strequal) strequal = nullptr;
    // Empty when the library and every function above were found and libcurl started.
    std::string error;

    CurlLibrary() {
        SharedLibrary library(kFile);
        library.Find(global_init, "curl_global_init");
        library.Find(multi_init, "curl_multi_init");
        library.Find(multi_cleanup, "curl_multi_cleanup");
        library.Find(multi_add_handle, "curl_multi_add_handle");
        library.Find(multi_remove_handle, "curl_multi_remove_handle");
        library.Find(multi_perform, "curl_multi_perform");
        library.Find(multi_info_read, "curl_multi_info_read");
        library.Find(easy_init, "curl_easy_init");
        library.Find(easy_cleanup, "curl_easy_cleanup");
        library.Find(easy_setopt, "curl_easy_setopt");
        library.Find(easy_getinfo, "curl_easy_getinfo");
        library.Find(easy_strerror, "curl_easy_strerror");
        library.Find(slist_append, "curl_slist_append");
        library.Find(slist_free_all, "curl_slist_free_all");
        library.Find(strequal, "curl_strequal");
        error = library.Error();
        // global_init is called only when the lookups succeeded, as its pointer may otherwise be
        // null.
        if (error.empty() && global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) error = "libcurl did not start";
    }
};

// Loaded and started once, by the first request, and kept for the rest of the process.
const CurlLibrary& Curl() {
    // A failed load is not tried again: the stored error answers each later request.
    static const CurlLibrary library;
    return library;
}

// Gives callers a coarse reason to act on, while the detailed message travels beside it in the
// response. A connection attempt that runs out of time counts as Timeout, not Unreachable.
TransportError ErrorKind(CURLcode code) {
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT: return TransportError::Timeout;
        case CURLE_COULDNT_CONNECT:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY: return TransportError::Unreachable;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_CRL_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_SSL_SHUTDOWN_FAILED:
        case CURLE_SSL_ENGINE_NOTFOUND:
        case CURLE_SSL_ENGINE_SETFAILED:
        case CURLE_SSL_ENGINE_INITFAILED:
        case CURLE_SSL_CLIENTCERT:
        case CURLE_USE_SSL_FAILED: return TransportError::Tls;
        default: return TransportError::Other;
    }
}

// libcurl calls this once for each piece of the body as it arrives, without a terminating zero.
// Returning anything but the full length would make it abort the transfer.
std::size_t Collect(char* data, std::size_t size, std::size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

}  // namespace

// Held by unique_ptr because libcurl keeps the addresses of this object, its buffer and its
// string. The pointers may change places in transfers_, but the object must not move.
struct CurlTransport::Transfer {
    TransferId id = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string received;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // The header list goes after the handle, since libcurl uses the list without copying it. A
    // handle that was added to the multi handle must have been removed from it before this runs.
    // Either member may be null after a start that failed early.
    ~Transfer() {
        if (easy) Curl().easy_cleanup(easy);
        if (headers) Curl().slist_free_all(headers);
    }
};

// libcurl and its TLS library start with the first request: a run that asks for nothing never
// loads them (a few megabytes).
CurlTransport::CurlTransport(CurlSettings settings) : settings_(std::move(settings)) {}

CurlTransport::~CurlTransport() {
    while (!transfers_.empty()) Remove(transfers_.size() - 1);
    // The transfers are gone by now, as their handles must leave the multi handle before it is
    // cleaned up. Without a request multi_ is null, and libcurl is not loaded just to shut down.
    if (multi_) Curl().multi_cleanup(static_cast<CURLM*>(multi_));
}

void CurlTransport::Start(TransferId id, const HttpRequest& request) {
    if (const std::string& error = Curl().error; !error.empty()) {
        failedStarts_.push_back({id, HttpResponse::Failure(TransportError::Other, error)});
        return;
    }
    if (!multi_) multi_ = Curl().multi_init();
    // Owns the handle and headers from here on, so the early returns below release them.
    auto t = std::make_unique<Transfer>();
    t->id = id;
    t->easy = Curl().easy_init();
    if (!t->easy || !multi_) {
        failedStarts_.push_back({id, HttpResponse::Failure(TransportError::Other, "libcurl could not make a transfer")});
        return;
    }
    CURL* e = t->easy;
    Curl().easy_setopt(e, CURLOPT_URL, request.url.c_str());
    Curl().easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps libcurl from using signals for its timeouts, which would affect the whole process.
    Curl().easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // Rounded up because libcurl takes 0 as no time limit: 0.0004 seconds becomes 1 ms, not 0. A
    // timeout of exactly 0 does mean no limit.
    Curl().easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(std::ceil(request.timeoutSeconds * 1000.0)));
    Curl().easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 requires the certificate to match the host name, on top of the check of its
    // chain of authorities above.
    Curl().easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!settings_.caFile.empty()) {
        Curl().easy_setopt(e, CURLOPT_CAINFO, settings_.caFile.c_str());
        // Only that file: the system's directory of authorities stays out.
        Curl().easy_setopt(e, CURLOPT_CAPATH, nullptr);
    }
    Curl().easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
    Curl().easy_setopt(e, CURLOPT_WRITEFUNCTION, &Collect);
    Curl().easy_setopt(e, CURLOPT_WRITEDATA, &t->received);
    // Lets Poll get from a finished easy handle back to its Transfer.
    Curl().easy_setopt(e, CURLOPT_PRIVATE, t.get());

    switch (request.method) {
        case HttpMethod::Get: Curl().easy_setopt(e, CURLOPT_HTTPGET, 1L); break;
        case HttpMethod::Post:
        case HttpMethod::Put:
            // A PUT is sent as a POST with only the method name replaced, so both share the body
            // handling below.
            if (request.method == HttpMethod::Put) Curl().easy_setopt(e, CURLOPT_CUSTOMREQUEST, "PUT");
            // The size must be set before COPYPOSTFIELDS, which copies that many bytes at once.
            // Otherwise the body would be measured as a C string and cut at its first zero byte.
            // Thanks to the copy, the request need not outlive Start.
            Curl().easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            Curl().easy_setopt(e, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
            break;
    }

    bool expectGiven = false;
    for (const auto& [name, value] : request.headers) {
        // "Name:" alone would remove the header; "Name;" sends it with an empty value.
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        // The text is copied into the list, so the temporary line may go.
        t->headers = Curl().slist_append(t->headers, line.c_str());
        // The comparison ignores case, so a caller's "expect" also keeps the default below from
        // being added.
        if (Curl().strequal(name.c_str(), "Expect")) expectGiven = true;
    }
    // No "Expect: 100-continue" round trip before larger bodies.
    if (!expectGiven) t->headers = Curl().slist_append(t->headers, "Expect:");
    Curl().easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);

    if (Curl().multi_add_handle(static_cast<CURLM*>(multi_), e) != CURLM_OK) {
        failedStarts_.push_back({id, HttpResponse::Failure(TransportError::Other, "libcurl could not start the transfer")});
        return;
    }
    transfers_.push_back(std::move(t));
}

void CurlTransport::Remove(std::size_t index) {
    Curl().multi_remove_handle(static_cast<CURLM*>(multi_), transfers_[index]->easy);
    // The last transfer fills the gap, so order is not kept: removing index 0 of A, B, C leaves C,
    // B. If index is already the last, the self-move leaves the pointer as it was and pop_back
    // destroys the transfer.
    transfers_[index] = std::move(transfers_.back());
    transfers_.pop_back();
}

// A transfer that has been cancelled gives no answer in a later Poll, including one that had
// failed to start. An unknown id changes nothing.
void CurlTransport::Cancel(TransferId id) {
    for (std::size_t i = 0; i < transfers_.size(); ++i)
        if (transfers_[i]->id == id) return Remove(i);
    std::erase_if(failedStarts_, [id](const TransportAnswer& a) { return a.id == id; });
}

void CurlTransport::Poll(std::vector<TransportAnswer>& answers) {
    for (TransportAnswer& a : failedStarts_) answers.push_back(std::move(a));
    failedStarts_.clear();
    // Past this point multi_ is set, because a transfer is listed only after it was added to it.
    if (transfers_.empty()) return;

    auto* multi = static_cast<CURLM*>(multi_);
    int running = 0;
    // Does the work that is possible now and returns without waiting for the network.
    Curl().multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* msg = Curl().multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        Curl().easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
        // Copied out because the message is no longer valid once Remove takes the handle out of
        // the multi handle.
        const CURLcode code = msg->data.result;
        HttpResponse response;
        // This means that the exchange completed, whatever the server said: a 404 arrives here
        // with its status and body, not as a Failure.
        if (code == CURLE_OK) {
            long status = 0;
            Curl().easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
            response.status = static_cast<int>(status);
            response.body = std::move(t->received);
        } else {
            // The buffer has the more specific message but may be left empty, in which case the
            // general text for the code is used.
            response = HttpResponse::Failure(ErrorKind(code), t->errorBuffer[0] ? std::string(t->errorBuffer)
                                                                                  : std::string(Curl().easy_strerror(code)));
        }
        // Must come before Remove, which destroys the Transfer that t points to.
        answers.push_back({t->id, std::move(response)});
        for (std::size_t i = 0; i < transfers_.size(); ++i)
            if (transfers_[i].get() == t) {
                Remove(i);
                break;
            }
    }
}

}  // namespace engine
