// The libcurl transport against loopback servers: methods, headers and bodies, and each failure
// (no answer, refused, an answer that stalls) ending the awaiting sequence on the frame loop.
#include <gtest/gtest.h>

#include "LoopbackServer.h"
#include "NetFixture.h"
#include "engine/net/CurlTransport.h"

using engine::HttpMethod;
using engine::TransportError;
using net_test::Fetcher;
using net_test::Request;

namespace {

// Sends back what arrived, joined by "|", so one string comparison covers method, headers and
// body, as in "GET|hello|application/json|" for a request with an empty body.
void Echo(const httplib::Request& req, httplib::Response& res, int status) {
    res.status = status;
    res.set_content(req.method + "|" + req.get_header_value("X-Zintra") + "|" + req.get_header_value("Content-Type") +
                        "|" + req.body,
                    "text/plain");
}

// Runs the HTTP server on its own thread while the test thread steps the driver and so moves the
// fetcher's sequence on. The derived fixtures add only their table of parameters.
class CurlRequestTest : public ::testing::Test {
protected:
    CurlRequestTest() {
        // Routes go in before Start(), because the server's thread reads them from then on.
        httplib::Server& routes = server.Routes();
        routes.Get("/echo", [](const httplib::Request& q, httplib::Response& r) { Echo(q, r, 200); });
        routes.Post("/echo", [](const httplib::Request& q, httplib::Response& r) { Echo(q, r, 201); });
        routes.Put("/echo", [](const httplib::Request& q, httplib::Response& r) { Echo(q, r, 200); });
        routes.Get("/stall", [this](const httplib::Request&, httplib::Response& r) {
            r.set_chunked_content_provider("text/plain", [this](std::size_t offset, httplib::DataSink& sink) {
                // The first call sends 7 bytes, so the client has the beginning of an answer. The
                // next call comes with offset 7 and blocks in Hold() for up to two seconds, well
                // past the 0.3 s timeout of the stalling case.
                if (offset == 0) return sink.write("partial", 7);
                server.Hold();
                sink.done();
                return true;
            });
        });
        // An EXPECT, since the ASSERT macros return from the function and cannot be used in a
        // constructor.
        EXPECT_TRUE(server.Start());
        auto t = std::make_unique<engine::CurlTransport>();
        // Taken before ownership passes to the request service; the tests use it only to count
        // open transfers.
        curl = t.get();
        requests.SetTransport(std::move(t));
    }

    // Gives up after PumpUntil's default of five seconds and returns false, so callers must ASSERT
    // on it before they dereference the answer.
    bool AwaitAnswer() {
        return net_test::PumpUntil(driver, [this] { return fetcher.answer.has_value(); });
    }

    // The order of these members matters. The driver brings up the world that the service and the
    // game object come from, and the fetcher needs the object. Destruction runs the other way, so
    // the driver goes before the server it may still have a connection to.
    net_test::LoopbackServer server;
    engine::HeadlessDriver driver;
    engine::RequestService& requests = driver.GetWorld().Service<engine::RequestService>();
    engine::CurlTransport* curl = nullptr;
    engine::GameObject& go = engine::GameObject::Create("fetcher");
    Fetcher& fetcher = go.AddComponent<Fetcher>();
};

struct MethodCase {
    const char* name;
    HttpMethod method;
    const char* path;
    const char* body;
    int status;
    // Null means the body is not compared, as for the 404, whose body the server's library
    // chooses.
    const char* answer;
};

class CurlMethodTest : public CurlRequestTest, public ::testing::WithParamInterface<MethodCase> {};

TEST_P(CurlMethodTest, SendsMethodHeadersAndBodyAndReadsStatusAndBody) {
    const MethodCase& c = GetParam();
    engine::HttpRequest r = Request(c.method, server.Url("http", c.path), c.body);
    r.headers = {{"X-Zintra", "hello"}, {"Content-Type", "application/json"}};
    fetcher.StartSequence(fetcher.Fetch(requests, r));
    ASSERT_TRUE(AwaitAnswer());
    EXPECT_FALSE(fetcher.answer->TransportFailed()) << fetcher.answer->errorMessage;
    EXPECT_EQ(fetcher.answer->status, c.status);
    if (c.answer) {
        EXPECT_EQ(fetcher.answer->body, c.answer);
    }
    // A finished request must not leave its transfer open.
    EXPECT_EQ(curl->ActiveTransfers(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CurlMethodTest,
    ::testing::Values(MethodCase{"get", HttpMethod::Get, "/echo", "", 200, "GET|hello|application/json|"},
                      MethodCase{"post", HttpMethod::Post, "/echo", "{\"level\":3}", 201,
                                 "POST|hello|application/json|{\"level\":3}"},
                      MethodCase{"post_empty_body", HttpMethod::Post, "/echo", "", 201, "POST|hello|application/json|"},
                      MethodCase{"put", HttpMethod::Put, "/echo", "{\"rate\":0.5}", 200,
                                 "PUT|hello|application/json|{\"rate\":0.5}"},
                      // An HTTP failure is an answer, not a transport failure.
                      MethodCase{"not_found_is_an_answer", HttpMethod::Get, "/missing", "", 404, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// Silent listens but never answers, Closed has nothing listening on its port, and Stalling is the
// HTTP server's route that stops halfway.
enum class Peer { Silent, Closed, Stalling };

struct FailureCase {
    const char* name;
    Peer peer;
    // In seconds. The refused case gets a full second, so that the refusal is reported before the
    // time runs out.
    double timeout;
    TransportError error;
};

class CurlFailureTest : public CurlRequestTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(CurlFailureTest, EndsTheAwaitingSequenceWithTheFailureOnTheFrameLoop) {
    const FailureCase& c = GetParam();
    // Listens only for the Silent peer. It is created for Stalling as well, but its address is not
    // used there.
    net_test::LoopbackSocket socket(c.peer == Peer::Silent);
    // Binding first and closing afterwards gives a real port number on which nothing listens any
    // more.
    if (c.peer == Peer::Closed) socket.Close();
    const std::string url = c.peer == Peer::Stalling ? server.Url("http", "/stall") : socket.Url("/");
    fetcher.StartSequence(fetcher.Fetch(requests, Request(HttpMethod::Get, url, "", c.timeout)));
    ASSERT_TRUE(AwaitAnswer());
    const engine::HttpResponse& a = *fetcher.answer;
    EXPECT_EQ(a.error, c.error) << engine::TransportErrorName(a.error) << ": " << a.errorMessage;
    EXPECT_FALSE(a.errorMessage.empty());
    EXPECT_EQ(a.status, 0) << "a half-received answer is no answer";
    EXPECT_TRUE(a.body.empty());
    // Even a failure found at once must reach the sequence in a later frame, not within the one
    // that sent the request.
    EXPECT_GT(fetcher.answerFrame, fetcher.sentFrame);
    // The sequence has to go on in the thread that steps the driver, since components are not
    // written for being resumed from another one.
    EXPECT_EQ(fetcher.answerThread, std::this_thread::get_id());
    EXPECT_EQ(curl->ActiveTransfers(), 0u);
}

// The name in each row becomes part of the test's name, so it must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, CurlFailureTest,
    ::testing::Values(FailureCase{"no_answer_times_out", Peer::Silent, 0.2, TransportError::Timeout},
                      FailureCase{"refused_is_unreachable", Peer::Closed, 1.0, TransportError::Unreachable},
                      FailureCase{"stalled_answer_times_out", Peer::Stalling, 0.3, TransportError::Timeout}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CurlRequestTest, DestroyingTheAwaitingOwnerFreesTheTransfer) {
    net_test::LoopbackSocket silent(true);
    // The timeout of 5 s is far longer than three steps take, so the transfer is still open when
    // its owner is destroyed, and the count drops because of that and not through a timeout.
    fetcher.StartSequence(fetcher.Fetch(requests, Request(HttpMethod::Get, silent.Url("/"), "", 5)));
    driver.Step(3);
    ASSERT_EQ(curl->ActiveTransfers(), 1u);
    engine::Destroy(&go);
    driver.Step();
    EXPECT_EQ(curl->ActiveTransfers(), 0u);
    // The service must forget the request too, or it would hold on to a sequence that no longer
    // exists.
    EXPECT_EQ(requests.PendingCount(), 0u);
}

}  // namespace
