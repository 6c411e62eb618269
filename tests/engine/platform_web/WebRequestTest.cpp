/*
 * Exercises HTTP requests against a server started on this machine, both with a worker thread and
 * without one. Completion callbacks are queued for the main thread, so the asynchronous tests have
 * to pump that queue before a result shows, while SendSync hands its response straight back. The
 * fixture registers its routes before it starts the server, and afterwards puts back the
 * process-wide state that would otherwise leak between tests: the threading switch and the
 * main-thread queue.
 */
#include "engine/platform/WebRequest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/platform/MainThread.h"
#include "tests/engine/platform_web/LocalServer.h"

namespace {

using eng::MainThread;
using eng::WebRequest;
using eng::WebResponse;

// Pumps the main-thread queue until `done` holds or two seconds pass.
template <class F>
bool PumpUntil(F done) {
    // 400 rounds of 5 ms make up the two seconds. The condition is tested before each pump, so one
    // that already holds costs no wait.
    for (int i = 0; i < 400 && !done(); ++i) {
        MainThread::Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Asked once more because the last pump may have met the condition after the loop's own test.
    return done();
}

class WebRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("X-Kind", "greeting");
            res.set_content("hi there", "text/plain");
        });
        server.server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
        });
        server.server.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        server.server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            // Three times the 0.2 s limit set in the timeout test, so the reply cannot arrive in
            // time there.
            std::this_thread::sleep_for(std::chrono::milliseconds(600));
            res.set_content("late", "text/plain");
        });
        server.Start();
    }
    void TearDown() override {
        // The switch is static: the test that turns threading off would otherwise change how later
        // tests run.
        WebRequest::SetThreaded(true);
        MainThread::Reset();
    }
    testing_support::LocalServer server;
};

TEST_F(WebRequestTest, AsyncCompletionArrivesOnTheMainThreadOnlyWhenPumped) {
    bool called = false;
    bool onMain = false;
    WebResponse got;
    auto op = WebRequest::Get(server.Url("/hello")).SendWebRequest([&](const WebResponse& r) {
        called = true;
        onMain = MainThread::IsMainThread();
        got = r;
    });
    // Without pumping nothing is delivered, however long the worker takes.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(called);
    EXPECT_FALSE(op->isDone);
    ASSERT_TRUE(PumpUntil([&] { return called; }));
    EXPECT_TRUE(onMain);
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(got.ok());
    EXPECT_EQ(got.status, 200);
    EXPECT_EQ(got.body, "hi there");
    // The server sent "X-Kind"; the lower-case lookup shows that header names match whatever their
    // case.
    EXPECT_EQ(got.Header("x-kind"), "greeting");
    EXPECT_EQ(op->response.body, "hi there");
}

TEST_F(WebRequestTest, OutcomesOfSynchronousRequests) {
    const WebResponse posted = WebRequest::Post(server.Url("/echo"), "{\"a\":1}").SendSync();
    EXPECT_TRUE(posted.ok());
    // The route answers with content type, bar and body, so one string shows both that Post labels
    // its data as JSON and that the body arrives unchanged.
    EXPECT_EQ(posted.body, "application/json|{\"a\":1}");

    const WebResponse missing = WebRequest::Get(server.Url("/missing")).SendSync();
    EXPECT_FALSE(missing.ok());
    // A 404 is a completed exchange, hence an HTTP error and not a network error. The refused
    // connection below is the opposite case.
    EXPECT_TRUE(missing.isHttpError());
    EXPECT_FALSE(missing.isNetworkError());
    EXPECT_EQ(missing.status, 404);

    const WebResponse refused =
        WebRequest::Get("http://127.0.0.1:" + std::to_string(testing_support::ClosedPort()) + "/").SendSync();
    EXPECT_TRUE(refused.isNetworkError());
    EXPECT_FALSE(refused.ok());

    WebRequest slow = WebRequest::Get(server.Url("/slow"));
    slow.timeoutSeconds = 0.2;
    const WebResponse timedOut = slow.SendSync();
    EXPECT_TRUE(timedOut.isNetworkError());
}

TEST_F(WebRequestTest, OnlyWebAddressesAreRequested) {
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/", "gopher://x", "", "/etc/hosts"}) {
        const WebResponse r = WebRequest::Get(url).SendSync();
        EXPECT_TRUE(r.isNetworkError()) << url;
        EXPECT_TRUE(r.body.empty()) << url;
    }
}

TEST_F(WebRequestTest, WithoutThreadsTheRequestStillCompletesThroughTheMainThreadQueue) {
    WebRequest::SetThreaded(false);
    bool called = false;
    auto op = WebRequest::Get(server.Url("/hello")).SendWebRequest([&](const WebResponse&) { called = true; });
    EXPECT_FALSE(called);  // never inside the caller's own call
    EXPECT_EQ(MainThread::pending(), 1u);
    MainThread::Pump();
    EXPECT_TRUE(called);
    EXPECT_EQ(op->response.body, "hi there");
}

}  // namespace
