/*
 * Runs short input scripts frame by frame and reads the results back through the static Input and
 * Application state. RunTo imitates the game loop, and successive calls carry on from the last
 * frame, so a test can stop and look at any frame on the way. Scripts that can't be read are
 * refused while parsing, before any frame runs.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/platform/Application.h"

using namespace eng;

namespace {

class InputScriptTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override {
        // Input and Application are shared by the whole process; a quit left set would leak into
        // the next test.
        Input::Reset();
        Application::Reset();
    }
    // Runs frames 1..last the way the loop does: edges cleared, then the script fed.
    void RunTo(InputScript& s, int64_t last) {
        // Continues from frame_: after RunTo(s, 3), RunTo(s, 6) feeds frames 4, 5 and 6.
        for (; frame_ < last;) {
            // Must come before Feed, or the presses just fed would be cleared before the test sees
            // them.
            Input::BeginFrame();
            s.Feed(++frame_);
        }
    }
    int64_t frame_ = 0;
};

TEST_F(InputScriptTest, TapsDragsAxesAndKeysLandOnTheirFrames) {
    InputScript s = InputScript::Parse(
        "# a short run\n"
        "2 tap 100 200\n"
        "5 down 10 20\n"
        "6 move 30 20   # drag right\n"
        "7 up\n"
        "8 axis 0.5 -1\n"
        "9 key Space press\n"
        "\n");
    RunTo(s, 1);
    EXPECT_EQ(Input::touchCount(), 0);
    RunTo(s, 2);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{100, 200}));
    RunTo(s, 3);
    // A tap takes two frames: down on 2, up on 3.
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    RunTo(s, 6);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // From x = 10 on frame 5 to x = 30 on frame 6.
    EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaPosition.x, 20.0f);
    RunTo(s, 7);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    RunTo(s, 8);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.5f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), -1.0f);
    RunTo(s, 9);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    RunTo(s, 10);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_TRUE(s.finished());
}

TEST_F(InputScriptTest, QuitEndsTheRunWithItsCode) {
    InputScript s = InputScript::Parse("3 quit 4\n");
    RunTo(s, 2);
    EXPECT_FALSE(Application::isQuitting());
    RunTo(s, 3);
    EXPECT_TRUE(Application::isQuitting());
    EXPECT_EQ(Application::exitCode(), 4);
}

TEST_F(InputScriptTest, BadLinesAreRefusedWithTheirNumber) {
    const char* bad[] = {"tap 1 2", "0 tap 1 2", "3 tap 1", "3 jump", "3 axis 2 0", "3 key Hyper down", "3 key Space twice",
                         "3 up now"};
    for (const char* line : bad) {
        try {
            InputScript::Parse(std::string("1 up\n") + line + "\n");
            ADD_FAILURE() << "accepted: " << line;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("line 2"), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(InputScript::Load("/nonexistent/script.txt"), std::invalid_argument);
    EXPECT_EQ(InputScript::KeyByName("F12"), KeyCode::F12);
    // An unknown key name gives None here, while in a script line it is an error.
    EXPECT_EQ(InputScript::KeyByName("F13"), KeyCode::None);
    EXPECT_EQ(InputScript::KeyByName("7"), KeyCode::Alpha7);
}

}  // namespace
