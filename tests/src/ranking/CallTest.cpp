// One Call over the in-process transport: what is sent (method, URL, headers in order, body,
// timeout) and how each answer lands in the leaderboard's status fields.
#include <gtest/gtest.h>

#include "engine/app/HeadlessDriver.h"
#include "engine/core/GameObject.h"
#include "engine/net/InProcessTransport.h"
#include "engine/net/RequestService.h"
#include "ranking/BackendSettings.h"
#include "ranking/LeaderboardManager.h"

using NCMBRest::NCMBDataStoreParamSet;
using RequestType = NCMBRest::NCMBRestController::RequestType;

namespace {

// Puts the controller and the leaderboard on one object of a headless world and replaces the
// network by a transport in the same process, so the tests can script answers and read back the
// requests.
class CallTest : public ::testing::Test {
protected:
    CallTest() {
        BackendSettings settings;
        settings.startLocalServer = false;
        settings.timeoutSeconds = 7;
        // The backend is set before the controller is created, so that the controller starts out
        // with this host, these keys and the timeout of 7 s.
        Backend::Use(settings, BackendConfig{"mbaas.test", "akey", "ckey", ""});
        auto t = std::make_unique<engine::InProcessTransport>();
        // The raw pointer is taken before the move. The request service owns the transport from
        // then on, and the tests use the pointer to script it.
        transport = t.get();
        driver.GetWorld().Service<engine::RequestService>().SetTransport(std::move(t));
        engine::GameObject& go = engine::GameObject::Create("Leaderboard");
        rest = &go.AddComponent<NCMBRest::NCMBRestController>();
        board = &go.AddComponent<LeaderboardManager>();
    }

    // Runs one Call to its end and returns what it reported.
    NCMBRest::CallResult Run(RequestType method, NCMBDataStoreParamSet set, std::function<void(std::int64_t)> onError = {}) {
        NCMBRest::CallResult result;
        bool done = false;
        // The lambda is a coroutine and takes all it needs as parameters. Its closure is a
        // temporary that ends with this statement, so captures would dangle at the first resume,
        // while parameters are kept in the coroutine frame.
        board->StartSequence([](NCMBRest::NCMBRestController* r, RequestType m, NCMBDataStoreParamSet s,
                                std::function<void(std::int64_t)> e, NCMBRest::CallResult* out, bool* flag) -> engine::Sequence {
            co_await r->Call(m, "classes/Leaderboard", std::move(s), std::move(e), out);
            *flag = true;
        }(rest, method, std::move(set), std::move(onError), &result, &done));
        // The answer comes from within the process, so a few frames are enough. The limit of 20
        // turns a call that hangs into a failed check instead of an endless loop.
        for (int i = 0; i < 20 && !done; ++i) driver.Step();
        EXPECT_TRUE(done);
        return result;
    }

    engine::HeadlessDriver driver;
    engine::InProcessTransport* transport = nullptr;
    NCMBRest::NCMBRestController* rest = nullptr;
    LeaderboardManager* board = nullptr;
};

engine::HttpResponse Answer(int status, std::string body = "{}") {
    engine::HttpResponse r;
    r.status = status;
    r.body = std::move(body);
    return r;
}

TEST_F(CallTest, SendsTheSignedHeadersInOrderWithTheTimeoutOfTheSettings) {
    transport->SetResponder([](const engine::HttpRequest&) { return Answer(200, R"({"results":[]})"); });
    NCMBDataStoreParamSet list;
    list.SetLimit(300);
    list.SetSortColumn(std::string("-level,time,-rate"));
    Run(RequestType::GET, list);
    NCMBDataStoreParamSet record(R"({"playerName":"A","level":1,"rate":2,"time":3})");
    // The limit is set on the record as well, but the URL expected for the POST below has no
    // query: list parameters go out with a GET only.
    record.SetLimit(300);
    Run(RequestType::POST, record);

    ASSERT_EQ(transport->Received().size(), 2u);
    const engine::HttpRequest& get = transport->Received()[0];
    EXPECT_EQ(get.method, engine::HttpMethod::Get);
    // The commas of the sort column are escaped as a lower-case %2c while the minus signs stay.
    // The exact spelling matters, because the signature covers the same text.
    EXPECT_EQ(get.url, "https://mbaas.test/2013-09-01/classes/Leaderboard?limit=300&order=-level%2ctime%2c-rate");
    EXPECT_EQ(get.body, "");
    EXPECT_DOUBLE_EQ(get.timeoutSeconds, 7);
    ASSERT_EQ(get.headers.size(), 4u);
    EXPECT_EQ(get.headers[0], (engine::HttpHeader{"X-NCMB-Application-Key", "akey"}));
    EXPECT_EQ(get.headers[1].first, "X-NCMB-Signature");
    // The expected value is computed by the controller itself, so this checks what is signed and
    // not the algorithm: the method, the full URL, and the parameters with a leading "&".
    EXPECT_EQ(get.headers[1].second, rest->Signature("GET", get.url, "&limit=300&order=-level%2ctime%2c-rate"));
    EXPECT_EQ(get.headers[2], (engine::HttpHeader{"X-NCMB-Timestamp", rest->timestamp}));
    EXPECT_EQ(get.headers[3], (engine::HttpHeader{"Content-Type", "application/json"}));

    const engine::HttpRequest& post = transport->Received()[1];
    EXPECT_EQ(post.method, engine::HttpMethod::Post);
    EXPECT_EQ(post.url, "https://mbaas.test/2013-09-01/classes/Leaderboard");
    EXPECT_EQ(post.body, R"({"playerName":"A","level":1,"rate":2,"time":3})");
    EXPECT_DOUBLE_EQ(post.timeoutSeconds, 7);
}

// One row of the table: the status answered, whether an error callback is given and the
// RePutColFlag before the call, then the error, the message and the callback expected afterwards.
struct StatusCase {
    const char* name;
    int status;
    bool withCallback;
    bool rePut;
    int error;  // afterwards, from 0
    const char* message;
    bool called;
};

class CallStatusTest : public CallTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(CallStatusTest, TheAnswerLandsInTheStatusFields) {
    const StatusCase& c = GetParam();
    transport->SetResponder([&](const engine::HttpRequest&) { return Answer(c.status, R"({"code":"E"})"); });
    board->initNetBool();
    // Set after initNetBool so that the reset cannot undo it.
    board->RePutColFlag = c.rePut;
    // Zero stands for "not called", as no row of the table answers with status 0.
    std::int64_t called = 0;
    std::function<void(std::int64_t)> onError;
    if (c.withCallback) onError = [&](std::int64_t status) { called = status; };
    const NCMBRest::CallResult result = Run(RequestType::PUT, NCMBDataStoreParamSet("{}"), onError);
    EXPECT_TRUE(board->endNetworking);
    EXPECT_EQ(board->error, c.error);
    EXPECT_EQ(board->errorMessage, c.message);
    EXPECT_EQ(called, c.called ? c.status : 0);
    // An HTTP error is still an answer. Only a failure of the transport leaves this false, as the
    // timeout test shows.
    EXPECT_TRUE(result.answered);
    EXPECT_EQ(result.body, R"({"code":"E"})");  // an error body is still produced
}

// Only 200 and 201 pass as success here, and 204 fails although it is a 2xx status. Without a
// callback a failure leaves error and message untouched, but while a replacement is pending error
// becomes 3 with or without one.
INSTANTIATE_TEST_SUITE_P(
    Statuses, CallStatusTest,
    ::testing::Values(StatusCase{"Ok", 200, true, false, 0, "", false}, StatusCase{"Created", 201, true, false, 0, "", false},
                      StatusCase{"NoContentFails", 204, true, false, 1, "Request Failed:HTTP/1.1 204 No Content", true},
                      StatusCase{"ServerError", 500, true, false, 1, "Request Failed:HTTP/1.1 500 Internal Server Error", true},
                      StatusCase{"WithoutCallbackOnlyEnds", 404, false, false, 0, "", false},
                      StatusCase{"StillReplacingIsThree", 404, true, true, 3, "Request Failed:HTTP/1.1 404 Not Found", true},
                      StatusCase{"ReplacingWithoutCallback", 500, false, true, 3, "", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CallTest, ATimeoutIsATransportFailureThatNeverCallsBack) {
    // The second argument holds the answer back for so long that the timeout set below comes
    // first.
    transport->SetResponder([](const engine::HttpRequest&) { return Answer(200); }, 100000);
    rest->timeoutSeconds = 0.05;
    board->initNetBool();
    // Raised beforehand to show the difference from an HTTP failure: that one gives error 3 while
    // the flag is up, a transport failure gives 1 and takes the flag down.
    board->RePutColFlag = true;
    bool called = false;
    NCMBRest::CallResult result;
    bool done = false;
    board->StartSequence([](NCMBRest::NCMBRestController* r, bool* c, NCMBRest::CallResult* out, bool* flag) -> engine::Sequence {
        co_await r->Call(RequestType::PUT, "classes/Leaderboard/x", NCMBDataStoreParamSet("{}"), [c](std::int64_t) { *c = true; }, out);
        *flag = true;
    }(rest, &called, &result, &done));
    // Waits by time and not by a number of frames as Run does, since the call ends only when its
    // timeout has passed.
    ASSERT_TRUE(driver.RunUntil([&] { return done; }, 5));
    EXPECT_FALSE(result.answered);
    EXPECT_FALSE(called);
    EXPECT_EQ(board->error, 1);
    EXPECT_FALSE(board->RePutColFlag);
    // rfind with position 0 is a test for the prefix. The rest of the text depends on the
    // transport and is left open.
    EXPECT_EQ(board->errorMessage.rfind("Error:", 0), 0u);
}

}  // namespace
