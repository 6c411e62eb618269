/*
 * Feeds hand-made SDL events to the translator and reads the result from Input. Window positions
 * and finger fractions both become pixels counted from the bottom left, and SDL key codes become
 * engine keys. Pressed and released edges last until Input::BeginFrame, so a test calls it
 * wherever a new frame should start. Input is global and is reset before and after each test,
 * while the translator, which remembers sizes and fingers, is new for each.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"

using namespace eng;

namespace {

// Zeroing the event first leaves every field not set here at 0.
SDL_Event Key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union, so the coordinates must go into the member that fits the type; motion
    // and button events lay out their fields differently.
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x, e.motion.y = y, e.motion.which = which;
    } else {
        e.button.x = x, e.button.y = y, e.button.button = button, e.button.which = which;
    }
    return e;
}

// x and y are fractions of the window from 0 to 1 with y counted downwards, unlike the mouse's
// window units.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        // A 360×640 window on a 2× screen.
        in.SetSizes(360, 640, 720, 1280);
    }
    void TearDown() override { Input::Reset(); }
    SdlInput in;
};

TEST_F(SdlInputTest, KeysHaveOneFrameEdgesAndIgnoreRepeats) {
    in.Handle(Key(SDL_KEYDOWN, SDLK_SPACE));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    // Ends the down edge only; the key stays held until its release arrives.
    Input::BeginFrame();
    in.Handle(Key(SDL_KEYDOWN, SDLK_SPACE, true));  // auto-repeat: no new press
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    in.Handle(Key(SDL_KEYUP, SDLK_SPACE));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
}

TEST_F(SdlInputTest, TranslatesKeysThatDriveTheAxes) {
    // Several SDL keys may share one engine key, as Back and Escape do, and a key without a
    // counterpart gives None.
    const std::pair<SDL_Keycode, KeyCode> table[] = {
        {SDLK_a, KeyCode::A},           {SDLK_w, KeyCode::W},          {SDLK_z, KeyCode::Z},
        {SDLK_0, KeyCode::Alpha0},      {SDLK_9, KeyCode::Alpha9},     {SDLK_F12, KeyCode::F12},
        {SDLK_LEFT, KeyCode::LeftArrow}, {SDLK_UP, KeyCode::UpArrow},  {SDLK_ESCAPE, KeyCode::Escape},
        {SDLK_AC_BACK, KeyCode::Escape}, {SDLK_KP_ENTER, KeyCode::Return}, {SDLK_CAPSLOCK, KeyCode::None},
    };
    for (auto [sym, key] : table) EXPECT_EQ(SdlInput::Translate(sym), key) << sym;
    in.Handle(Key(SDL_KEYDOWN, SDLK_d));
    in.Handle(Key(SDL_KEYDOWN, SDLK_UP));
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 1.0f);
}

TEST_F(SdlInputTest, MouseIsTheFirstTouchInPixelsFromTheBottomLeft) {
    in.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 40));
    ASSERT_EQ(Input::touchCount(), 1);
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(t.position.x, 200.0f);         // 2× scale
    EXPECT_FLOAT_EQ(t.position.y, 1280.0f - 80.0f);  // flipped
    Input::BeginFrame();
    in.Handle(Mouse(SDL_MOUSEMOTION, 110, 40));
    t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    // The mouse moved 10 window units, which is 20 pixels at 2× scale.
    EXPECT_FLOAT_EQ(t.deltaPosition.x, 20.0f);
    Input::BeginFrame();
    in.Handle(Mouse(SDL_MOUSEBUTTONUP, 110, 40));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // An ended touch can still be read during the frame of its release and is dropped here.
    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(SdlInputTest, MouseEventsMadeFromTouchesAreNotCountedTwice) {
    in.Handle(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f));
    // SDL marks mouse events it makes from touches with SDL_TOUCH_MOUSEID. This one lies on the
    // same spot as the finger: 180 × 2 = 360, and 1280 - 160 × 2 = 960.
    in.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 180, 160, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    EXPECT_FALSE(Input::GetMouseButton(0));
    ASSERT_EQ(Input::touchCount(), 1);
    const Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_FLOAT_EQ(t.position.x, 360.0f);
    // A quarter down from the top is three quarters up from the bottom: 0.75 × 1280 = 960.
    EXPECT_FLOAT_EQ(t.position.y, 960.0f);
}

TEST_F(SdlInputTest, FingersGetSmallStableIdsThatAreReused) {
    in.Handle(Finger(SDL_FINGERDOWN, 1001, 0.1f, 0.1f));
    in.Handle(Finger(SDL_FINGERDOWN, 2002, 0.9f, 0.9f));
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    Input::BeginFrame();
    in.Handle(Finger(SDL_FINGERUP, 1001, 0.1f, 0.1f));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    // A new finger takes the freed number 0; the second keeps 1.
    in.Handle(Finger(SDL_FINGERDOWN, 3003, 0.5f, 0.5f));
    ASSERT_EQ(Input::touchCount(), 2);
    // Position in the list and finger id are separate: the remaining finger moved to index 0 with
    // id 1, and the new one is at index 1 with id 0.
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    // Motion of an unknown finger is ignored.
    in.Handle(Finger(SDL_FINGERMOTION, 4004, 0.2f, 0.2f));
    EXPECT_EQ(Input::touchCount(), 2);
}

TEST_F(SdlInputTest, ControllerStickAndButtons) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    // The lowest 16-bit value. SDL counts a stick's y downwards, so the sign is turned round, and
    // the result has to be exactly 1 although the positive side ends at 32767.
    e.caxis.value = -32768;  // pushed up
    in.Handle(e);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 1.0f);
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    // About 9 % of full travel, which is reported as exactly 0.
    e.caxis.value = 3000;  // inside the dead zone
    in.Handle(e);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    SDL_Event b{};
    b.type = SDL_CONTROLLERBUTTONDOWN;
    b.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    in.Handle(b);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::JoystickButton0));
    b.cbutton.button = SDL_CONTROLLER_BUTTON_DPAD_LEFT;
    // The D-pad moves the same axis as the stick, at full strength.
    in.Handle(b);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
    // Unplugging the last pad lets go of the stick.
    SDL_Event r{};
    r.type = SDL_CONTROLLERDEVICEREMOVED;
    // No device with this id was added, yet the removal leaves no pad connected, so the stick held
    // at 1 must fall back to 0.
    r.cdevice.which = 12345;
    in.Handle(r);
    EXPECT_FALSE(Input::gamepadConnected());
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 0.0f);
}

}  // namespace
