// The request service over the in-process transport: answers from a table, delays, timeouts, bad
// requests, cancellation by handle, owner and sequence, and delivery inside the frame.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/net/InProcessTransport.h"
#include "NetFixture.h"

using engine::HttpMethod;
using engine::HttpRequest;
using engine::HttpResponse;
using engine::TransportError;
using net_test::Fetcher;
using net_test::Request;

namespace {

// Builds a canned HTTP answer. The error field keeps its default, so even Answer(404, "") stands
// for a server that replied, not for a transport failure.
HttpResponse Answer(int status, std::string body) {
    HttpResponse r;
    r.status = status;
    r.body = std::move(body);
    return r;
}

class RequestServiceTest : public ::testing::Test {
protected:
    // The service takes ownership of the transport, so its plain pointer is kept before the move;
    // it is good for inspection as long as the service holds on to that transport. Route's last
    // argument delays the answer in frames: without it the answer comes in frame 1, with 3 in
    // frame 4, and with 120 long after the short waits used below.
    RequestServiceTest() {
        auto t = std::make_unique<engine::InProcessTransport>();
        transport = t.get();
        requests.SetTransport(std::move(t));
        transport->Route(HttpMethod::Get, "http://game.test/scores", Answer(200, "[1,2]"));
        transport->Route(HttpMethod::Post, "http://game.test/scores", Answer(201, "{\"objectId\":\"a1\"}"), 3);
        transport->Route(HttpMethod::Get, "http://game.test/slow", Answer(200, "late"), 120);
    }

    // Declaration order matters: the driver must exist before its world can be asked for the
    // service and before the object is created, and it is destroyed after the other members.
    engine::HeadlessDriver driver;
    engine::RequestService& requests = driver.GetWorld().Service<engine::RequestService>();
    engine::InProcessTransport* transport = nullptr;
    engine::GameObject& go = engine::GameObject::Create("fetcher");
    Fetcher& fetcher = go.AddComponent<Fetcher>();
};

// One row of the table below. The timeout is in seconds, and the rows that expect a transport
// error expect status 0 and an empty body with it.
struct AnswerCase {
    const char* name;
    HttpMethod method;
    const char* url;
    double timeout;
    int status;
    TransportError error;
    const char* body;
    // The frame in which the awaiting sequence goes on; it is sent before frame 1.
    int answerFrame;
};

class InProcessAnswerTest : public RequestServiceTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(InProcessAnswerTest, TheAwaitingSequenceGoesOnInTheExpectedFrame) {
    const AnswerCase& c = GetParam();
    // The body is left empty for GET because a GET with a body is refused before it reaches the
    // transport, as the problem table below checks.
    fetcher.StartSequence(fetcher.Fetch(requests, Request(c.method, c.url, c.method == HttpMethod::Get ? "" : "{}", c.timeout)));
    ASSERT_FALSE(fetcher.answer) << "never answered before a frame";
    // Runs up to the frame just before the expected one, so an early answer is told apart from one
    // on time. For answerFrame 1 this is Step(0) and the check still holds.
    driver.Step(c.answerFrame - 1);
    EXPECT_FALSE(fetcher.answer) << "answered too early";
    driver.Step();
    ASSERT_TRUE(fetcher.answer);
    EXPECT_EQ(fetcher.answerFrame, c.answerFrame);
    // The answer must arrive on the thread that drives the frames, so sequences can touch game
    // objects without locking.
    EXPECT_EQ(fetcher.answerThread, std::this_thread::get_id());
    EXPECT_EQ(fetcher.answer->status, c.status);
    EXPECT_EQ(fetcher.answer->error, c.error) << fetcher.answer->errorMessage;
    EXPECT_EQ(fetcher.answer->body, c.body);
    // Once answered, neither the transport nor the service may still hold an entry, whether the
    // request succeeded, timed out or found no route.
    EXPECT_EQ(transport->ActiveTransfers(), 0u);
    EXPECT_EQ(requests.PendingCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, InProcessAnswerTest,
    ::testing::Values(
        AnswerCase{"routed_get", HttpMethod::Get, "http://game.test/scores", 1, 200, TransportError::None, "[1,2]", 1},
        AnswerCase{"post_delayed_three_frames", HttpMethod::Post, "http://game.test/scores", 1, 201,
                   TransportError::None, "{\"objectId\":\"a1\"}", 4},
        AnswerCase{"no_route_is_unreachable", HttpMethod::Put, "http://game.test/scores", 1, 0,
                   TransportError::Unreachable, "", 1},
        // 0.26 s passes between frames 15 and 16 at 60 frames a second.
        AnswerCase{"slow_answer_times_out", HttpMethod::Get, "http://game.test/slow", 0.26, 0, TransportError::Timeout,
                   "", 16}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RequestServiceTest, AResponderSeesTheWholeRequestAndHeadersKeepTheirOrder) {
    // Echoes method and body, so the single comparison of the answer's body proves that both came
    // through. The URL used here has no route, which leaves the responder as the source of the
    // answer.
    transport->SetResponder([](const HttpRequest& r) { return Answer(200, std::string(engine::MethodText(r.method)) + ":" + r.body); });
    HttpRequest r = Request(HttpMethod::Put, "https://game.test/classes/Leaderboard/a1", "{\"level\":3}");
    // The names are out of alphabetical order and one value is empty, so sorting the headers or
    // dropping empty ones would break the comparison with the received list.
    r.headers = {{"X-Second", "2"}, {"X-First", "1"}, {"X-Empty", ""}};
    fetcher.StartSequence(fetcher.Fetch(requests, r));
    driver.Step();
    ASSERT_TRUE(fetcher.answer);
    EXPECT_EQ(fetcher.answer->body, "PUT:{\"level\":3}");
    ASSERT_EQ(transport->Received().size(), 1u);
    EXPECT_EQ(transport->Received()[0].headers, r.headers);
    EXPECT_EQ(transport->Received()[0].url, r.url);
}

// The fragment is only part of the expected message, so the wording around it can change without
// breaking the table.
struct ProblemCase {
    const char* name;
    HttpRequest request;
    const char* fragment;
};

// Starts from a request that is otherwise valid, so the added header is the one thing that can be
// refused.
HttpRequest WithHeader(std::string name, std::string value) {
    HttpRequest r = Request(HttpMethod::Get, "http://game.test/scores");
    r.headers.emplace_back(std::move(name), std::move(value));
    return r;
}

class RequestProblemTest : public RequestServiceTest, public ::testing::WithParamInterface<ProblemCase> {};

TEST_P(RequestProblemTest, IsAnsweredAsAFailureInTheNextFrameAndNeverSent) {
    const ProblemCase& c = GetParam();
    int calls = 0;
    HttpResponse got;
    // Uses Send directly rather than a sequence, so the calls can be counted and a double delivery
    // would show.
    requests.Send(c.request, [&](HttpResponse& r) {
        ++calls;
        got = r;
    });
    // Even a request that can be refused at once is answered in the next frame, so a caller is
    // never re-entered before Send has returned its handle.
    EXPECT_EQ(calls, 0) << "not from inside Send";
    driver.Step();
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(got.error, TransportError::Other);
    EXPECT_NE(got.errorMessage.find(c.fragment), std::string::npos) << got.errorMessage;
    EXPECT_TRUE(transport->Received().empty());
}

// NaN has its own row because it compares false with everything: a plain "timeout <= 0" test would
// let it through. The two header rows hold a line break or a colon where HTTP/1.1 uses them to
// separate headers, so one entry would be read as several.
INSTANTIATE_TEST_SUITE_P(
    Table, RequestProblemTest,
    ::testing::Values(ProblemCase{"other_scheme", Request(HttpMethod::Get, "file:///etc/passwd"), "http://"},
                      ProblemCase{"no_host", Request(HttpMethod::Get, "https://"), "host"},
                      ProblemCase{"space_in_url", Request(HttpMethod::Get, "http://game.test/a b"), "space"},
                      ProblemCase{"zero_timeout", Request(HttpMethod::Get, "http://game.test/scores", "", 0), "timeout"},
                      ProblemCase{"nan_timeout", Request(HttpMethod::Get, "http://game.test/scores", "", std::nan("")),
                                  "timeout"},
                      ProblemCase{"header_value_line_break", WithHeader("X-Name", "a\r\nX-Evil: 1"), "line break"},
                      ProblemCase{"header_name_colon", WithHeader("X-Evil: 1\r\nX", "v"), "header name"},
                      ProblemCase{"get_with_body", Request(HttpMethod::Get, "http://game.test/scores", "{}"), "body"}),
    [](const auto& info) { return std::string(info.param.name); });

// Ways a waiting sequence can end before its answer; each must take the request with it.
enum class Ending { StopSequence, DeactivateOwner, DestroyOwner };

class WaitEndingTest : public RequestServiceTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(WaitEndingTest, CancelsTheRequestAndTheSequenceNeverGoesOn) {
    engine::SequenceHandle h = fetcher.StartSequence(fetcher.Fetch(requests, Request(HttpMethod::Get, "http://game.test/slow")));
    // Two frames put the request under way, while its 120-frame delay keeps the answer far off.
    driver.Step(2);
    ASSERT_EQ(transport->ActiveTransfers(), 1u);
    switch (GetParam()) {
        case Ending::StopSequence: fetcher.StopSequence(h); break;
        case Ending::DeactivateOwner: go.SetActive(false); break;
        // Destroy takes effect at the end of a frame, so the cancellation is checked after the
        // next Step rather than right here.
        case Ending::DestroyOwner: engine::Destroy(&go); break;
    }
    driver.Step();
    EXPECT_EQ(transport->ActiveTransfers(), 0u);
    EXPECT_EQ(requests.PendingCount(), 0u);
    // After DestroyOwner the fetcher reference points at a destroyed component and must not be
    // read. For the other endings, 200 frames outlast the 120-frame delay, so an answer that
    // slipped through would have arrived.
    if (GetParam() != Ending::DestroyOwner) {
        driver.Step(200);
        EXPECT_FALSE(fetcher.answer);
    }
}

INSTANTIATE_TEST_SUITE_P(Endings, WaitEndingTest,
                         ::testing::Values(Ending::StopSequence, Ending::DeactivateOwner, Ending::DestroyOwner));

TEST_F(RequestServiceTest, CancellingByHandleOrOwnerDropsTheCallbackAndStaleHandlesMatchNothing) {
    int calls = 0;
    auto count = [&](HttpResponse&) { ++calls; };
    engine::RequestHandle first = requests.Send(Request(HttpMethod::Get, "http://game.test/scores"), count);
    driver.Step();
    EXPECT_EQ(calls, 1);
    // A handle goes stale as soon as its answer is delivered, which also frees the slot for the
    // next request.
    EXPECT_FALSE(requests.IsPending(first));

    // The next request takes the same slot; the old handle must not reach it.
    engine::RequestHandle second = requests.Send(Request(HttpMethod::Get, "http://game.test/slow"), count);
    EXPECT_EQ(second.slot, first.slot);
    // Same slot but unequal handles: a handle carries more than its slot number, and that is what
    // keeps Cancel(first) from hitting the second request.
    EXPECT_NE(second, first);
    requests.Cancel(first);
    EXPECT_TRUE(requests.IsPending(second));
    requests.Cancel(second);
    EXPECT_FALSE(requests.IsPending(second));

    // The third argument names the owner. Destroying its object must cancel both requests, so the
    // count stays at 1 from the first answer even after 200 frames, past both delays of 120 and 3.
    requests.Send(Request(HttpMethod::Get, "http://game.test/slow"), count, &fetcher);
    requests.Send(Request(HttpMethod::Post, "http://game.test/scores", "{}"), count, &fetcher);
    engine::Destroy(&go);
    driver.Step(200);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(transport->ActiveTransfers(), 0u);
    EXPECT_EQ(requests.PendingCount(), 0u);
}

TEST_F(RequestServiceTest, ACallbackMaySendAgainAndCancelAnAnswerOfTheSameDelivery) {
    std::vector<std::string> seen;
    // Declared before the first Send because that callback captures it by reference; it is filled
    // in below and read when the callback runs inside Step.
    engine::RequestHandle later;
    requests.Send(Request(HttpMethod::Get, "http://game.test/scores"), [&](HttpResponse& r) {
        seen.push_back("first:" + r.body);
        // Both answers are due in the same frame and the first one sent is delivered first, so
        // this cancels an answer that is already waiting its turn. The request sent next is not
        // answered within the same delivery but one frame later.
        requests.Cancel(later);
        requests.Send(Request(HttpMethod::Get, "http://game.test/scores"), [&](HttpResponse& again) {
            seen.push_back("again:" + again.body);
        });
    });
    later = requests.Send(Request(HttpMethod::Get, "http://game.test/scores"),
                          [&](HttpResponse&) { seen.push_back("cancelled one"); });
    driver.Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"first:[1,2]"}));
    driver.Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"first:[1,2]", "again:[1,2]"}));
}

TEST_F(RequestServiceTest, RequestsUnderWayFinishOnTheTransportTheyStartedOn) {
    // An empty callback is allowed: the request still runs and must leave the pending count when
    // it finishes.
    requests.Send(Request(HttpMethod::Post, "http://game.test/scores", "{}"), {});
    fetcher.StartSequence(fetcher.Fetch(requests, Request(HttpMethod::Post, "http://game.test/scores", "{}")));
    driver.Step();
    auto replacement = std::make_unique<engine::InProcessTransport>();
    replacement->Route(HttpMethod::Get, "http://game.test/scores", Answer(200, "new"));
    engine::InProcessTransport* next = replacement.get();
    requests.SetTransport(std::move(replacement));
    int calls = 0;
    std::string body;
    requests.Send(Request(HttpMethod::Get, "http://game.test/scores"), [&](HttpResponse& r) {
        ++calls;
        body = r.body;
    });
    // One frame has passed, so three more reach frame 4, where the delayed POST answers fall due.
    // The replacement has no POST route, so status 201 can only come from the old transport, and
    // its single received request shows that nothing was sent again.
    driver.Step(3);
    ASSERT_TRUE(fetcher.answer) << "answered by the old table";
    EXPECT_EQ(fetcher.answer->status, 201);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(body, "new");
    EXPECT_EQ(next->Received().size(), 1u);
    EXPECT_EQ(requests.PendingCount(), 0u);
}

TEST(RequestServiceTeardown, AWorldTornDownWhileASequenceAwaitsARequestEndsCleanly) {
    auto driver = std::make_unique<engine::HeadlessDriver>();
    auto& requests = driver->GetWorld().Service<engine::RequestService>();
    auto transport = std::make_unique<engine::InProcessTransport>();
    // Neither the 100000-frame delay nor the 60 s timeout can run out in one frame, so the
    // sequence is surely still waiting when the driver goes.
    transport->Route(HttpMethod::Get, "http://game.test/never", Answer(200, ""), 100000);
    requests.SetTransport(std::move(transport));
    auto& fetcher = engine::GameObject::Create("fetcher").AddComponent<Fetcher>();
    fetcher.StartSequence(fetcher.Fetch(requests, Request(HttpMethod::Get, "http://game.test/never", "", 60)));
    driver->Step();
    // Destroys the world with the sequence suspended. The references taken above dangle from here
    // on, and the test passes by getting past this line.
    driver.reset();
    SUCCEED();
}

// Covers the sources of the text: a status line for an HTTP failure, nothing for success,
// "Unknown" for a code without a known phrase, and the given message for a transport failure.
TEST(HttpResponseText, NamesTheStatusLineForHttpFailuresAndTheMessageForTransportOnes) {
    EXPECT_EQ(Answer(404, "").ErrorText(), "HTTP/1.1 404 Not Found");
    EXPECT_EQ(Answer(201, "").ErrorText(), "");
    EXPECT_EQ(Answer(599, "").ErrorText(), "HTTP/1.1 599 Unknown");
    EXPECT_EQ(HttpResponse::Failure(TransportError::Timeout, "took too long").ErrorText(), "took too long");
}

}  // namespace
