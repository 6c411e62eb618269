#include <gtest/gtest.h>

#include "tests/engine/platform_web/LocalServer.h"
#include "tests/engine/sdk_services/ServicesTestSupport.h"

namespace {

using namespace eng;

using FacebookSdkTest = ServicesTest;

// Init alone changes nothing visible: the event logged before Update is refused, and the callback
// has run exactly once after it. The refused event must not reach the outbox either, which the
// record count further down confirms.
TEST_F(FacebookSdkTest, InitialisationIsAsynchronousAndEventsAreCheckedAfterIt) {
    int initCalls = 0;
    FB::Init([&] { ++initCalls; });
    EXPECT_FALSE(FB::IsInitialized());
    EXPECT_FALSE(FB::LogAppEvent("Level Start", std::nullopt, {{"level", 1}}));
    FB::Update();
    EXPECT_TRUE(FB::IsInitialized());
    EXPECT_EQ(initCalls, 1);

    // The rejected rows probe name length, the leading character, a forbidden character and, in
    // the last row, a parameter value of 101 characters. Names with spaces or underscores pass.
    struct Case {
        std::string name;
        std::map<std::string, nlohmann::json> params;
        bool ok;
    } cases[] = {
        {"Level Start", {{"level", 4}}, true},
        {"fb_mobile_level_achieved", {{"fb_level", 4}, {"fb_content_id", "c"}}, true},
        {"Map One", {}, true},
        {"x", {}, false},                       // too short
        {std::string(41, 'a'), {}, false},      // too long
        {" lead", {}, false},
        {"-lead", {}, false},
        {"semi;colon", {}, false},
        {"ok", {{"name", std::string(101, 'x')}}, false},
    };
    // Three of the nine rows are accepted, so with the extra "Map One" event the outbox must hold
    // four records. A rejected event that was still recorded would break this count.
    size_t accepted = 0;
    for (const auto& c : cases) {
        EXPECT_EQ(FB::LogAppEvent(c.name, std::nullopt, c.params), c.ok) << c.name;
        accepted += c.ok;
    }
    EXPECT_TRUE(FB::LogAppEvent("Map One", 3.0f));
    const auto rec = Recorded(AnalyticsOutbox::Facebook);
    ASSERT_EQ(rec.size(), accepted + 1);
    EXPECT_EQ(rec.back()["name"], "Map One");
    EXPECT_EQ(rec.back()["valueToSum"], 3.0);
}

// Game code waiting on the Init callback must not hang when start-up fails, so the callback only
// says that the attempt is over; success has to be read from IsInitialized.
TEST_F(FacebookSdkTest, AFailingInitialisationStillCallsBackButStaysOff) {
    settings.facebookInitFails = true;
    Apply();
    bool called = false;
    FB::Init([&] { called = true; });
    FB::Update();
    EXPECT_TRUE(called);
    EXPECT_FALSE(FB::IsInitialized());
}

TEST_F(FacebookSdkTest, LoginAndGraphRequestsAnsweredFromTheTestUser) {
    settings.facebookTestUser.pictureUrl = "http://127.0.0.1:1/me.png";
    settings.facebookTestUser.friends = {{"42", "Pal", "http://127.0.0.1:1/pal.png"}};
    Apply();
    FB::Init();
    FB::Update();

    // Initialised but not logged in, so the request still gets its callback, with Error filled in.
    GraphResult before;
    FB::API("/me?fields=id,name,picture.width(128).height(128)", HttpMethod::GET,
            [&](const GraphResult& r) { before = r; });
    MainThread::Pump();
    EXPECT_FALSE(before.Error.empty());  // not logged in yet

    LoginResult login;
    // Three permissions are asked for and two granted: user_friends is missing from the token
    // checked below, yet me/friends still returns the configured friend.
    FB::LogInWithReadPermissions({"public_profile", "email", "user_friends"}, [&](const LoginResult& r) { login = r; });
    MainThread::Pump();
    EXPECT_FALSE(login.Cancelled);
    ASSERT_TRUE(FB::IsLoggedIn());
    EXPECT_EQ(FB::CurrentAccessToken()->UserId, settings.facebookTestUser.id);
    EXPECT_EQ(FB::CurrentAccessToken()->Permissions, (std::vector<std::string>{"public_profile", "email"}));

    GraphResult me, friends, picture;
    FB::API("/me?fields=id,name,picture.width(128).height(128)", HttpMethod::GET, [&](const GraphResult& r) { me = r; });
    FB::API("me/friends", HttpMethod::GET, [&](const GraphResult& r) { friends = r; });
    // With redirect=false the answer is JSON holding the picture's URL and Texture stays empty, so
    // the image itself is not delivered.
    FB::API("42/picture?g&width=120&height=120&redirect=false", HttpMethod::GET,
            [&](const GraphResult& r) { picture = r; });
    MainThread::Pump();
    EXPECT_EQ(me.ResultDictionary["name"], "Test Player");
    EXPECT_EQ(me.ResultDictionary["picture"]["data"]["url"], "http://127.0.0.1:1/me.png");
    EXPECT_EQ(friends.ResultDictionary["data"][0]["id"], "42");
    EXPECT_EQ(picture.ResultDictionary["data"]["url"], "http://127.0.0.1:1/pal.png");
    EXPECT_FALSE(picture.Texture);
}

TEST_F(FacebookSdkTest, ACancelledLoginLeavesThePlayerLoggedOut) {
    settings.facebookTestUser.acceptsLogin = false;
    Apply();
    FB::Init();
    FB::Update();
    LoginResult login;
    FB::LogInWithReadPermissions({"public_profile"}, [&](const LoginResult& r) { login = r; });
    MainThread::Pump();
    EXPECT_TRUE(login.Cancelled);
    EXPECT_FALSE(FB::IsLoggedIn());
}

// Without redirect=false the image bytes themselves are delivered in Texture. They travel over
// real HTTP from a local server, so a single pump may come too early and the test polls with
// PumpUntil. No login is made here.
TEST_F(FacebookSdkTest, APictureWithRedirectIsDownloadedThroughTheWebLayer) {
    testing_support::LocalServer server;
    server.server.Get("/pal.png", [](const httplib::Request&, httplib::Response& res) {
        // The length of 4 is given explicitly so that the body is built from an exact byte count,
        // the same way as the expected value below.
        res.set_content(std::string("\x89PNG", 4), "image/png");
    });
    server.Start();
    settings.facebookTestUser.friends = {{"42", "Pal", server.Url("/pal.png")}};
    Apply();
    FB::Init();
    FB::Update();
    GraphResult picture;
    bool done = false;
    FB::API("42/picture?width=120&height=120", HttpMethod::GET, [&](const GraphResult& r) {
        picture = r;
        done = true;
    });
    ASSERT_TRUE(PumpUntil([&] { return done; }));
    ASSERT_TRUE(picture.Texture);
    EXPECT_EQ(*picture.Texture, std::string("\x89PNG", 4));
}

}  // namespace
