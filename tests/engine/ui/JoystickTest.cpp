/*
 * Checks an on-screen stick that pops up under the finger, by feeding it touches frame by frame
 * and reading back its values, its handle and the virtual axes. SetUp builds the touch area,
 * background and handle afresh for each test, and the tests drive them through TouchFrame. The
 * expected values are offsets from the point of the first touch, divided by the background's
 * radius of 100. The canvas scale is 1 here, so touch pixels and canvas units agree.
 */
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "UiFixture.h"

using eng::Joystick;
using eng::RectTransform;
using eng::TouchPhase;

namespace {
class JoystickTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        eng::Canvas* c = MakeCanvas();
        // The lower half of the screen is the touch area; the background has radius 100.
        area = Node("Area", c->transform(), {0, 0}, {1, 0.5f}, {0, 0});
        // Fully transparent, yet still an image that a touch can hit; the two images below opt
        // out, so the area alone catches the finger.
        Add<eng::Image>(area)->SetColor({0, 0, 0, 0});
        bg = Node("Background", area, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200});
        Add<eng::Image>(bg)->raycastTarget = false;
        handle = Node("Handle", bg, {0.5f, 0.5f}, {0.5f, 0.5f}, {80, 80});
        Add<eng::Image>(handle)->raycastTarget = false;
        stick = area->gameObject()->AddComponent<Joystick>();
        stick->background = bg;
        stick->handle = handle;
        stick->Awake();  // fields set after it was added: hide the background as loading would
    }
    RectTransform* area = nullptr;
    RectTransform* bg = nullptr;
    RectTransform* handle = nullptr;
    Joystick* stick = nullptr;
};
}  // namespace

TEST_F(JoystickTest, AppearsUnderTheTouchAndReadsClampedValues) {
    EXPECT_FALSE(bg->gameObject()->activeSelf());
    TouchFrame(1, {200, 300}, TouchPhase::Began);
    EXPECT_TRUE(bg->gameObject()->activeSelf());
    EXPECT_RECT_NEAR(bg->screenRect(), 100, 200, 200, 200);
    EXPECT_FLOAT_EQ(stick->Horizontal(), 0.0f);

    TouchFrame(1, {250, 300}, TouchPhase::Moved);
    // 50 pixels right of the starting point, over a radius of 100.
    EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-4f);
    EXPECT_NEAR(stick->Vertical(), 0.0f, 1e-4f);
    EXPECT_NEAR(handle->anchoredPosition().x, 50.0f, 1e-3f);
    // Input reads the same values through the virtual axes.
    EXPECT_NEAR(eng::Input::GetAxisRaw("Horizontal"), 0.5f, 1e-4f);

    // Far outside the radius: clamped to length 1, handle on the rim.
    TouchFrame(1, {200 + 300, 300 + 400}, TouchPhase::Moved);
    // The offset (300, 400) is 500 long, so its direction is (300/500, 400/500) = (0.6, 0.8).
    EXPECT_NEAR(stick->Horizontal(), 0.6f, 1e-4f);
    EXPECT_NEAR(stick->Vertical(), 0.8f, 1e-4f);
    EXPECT_NEAR(handle->anchoredPosition().magnitude(), 100.0f, 1e-3f);

    // Release: centred and hidden.
    TouchFrame(1, {500, 700}, TouchPhase::Ended);
    EXPECT_FLOAT_EQ(stick->Horizontal(), 0.0f);
    EXPECT_FLOAT_EQ(stick->Vertical(), 0.0f);
    EXPECT_FLOAT_EQ(handle->anchoredPosition().magnitude(), 0.0f);
    EXPECT_FALSE(bg->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(eng::Input::GetAxisRaw("Vertical"), 0.0f);
}

TEST_F(JoystickTest, TouchesOutsideTheAreaAndWhileSwitchedOffAreIgnored) {
    TouchFrame(1, {360, 1000}, TouchPhase::Began);  // upper half
    // The area covers y from 0 to 640, so a touch at 1000 misses it.
    EXPECT_FALSE(stick->isHeld());
    TouchFrame(1, {360, 1000}, TouchPhase::Ended);

    stick->SetActive(false);
    TouchFrame(2, {300, 300}, TouchPhase::Began);
    TouchFrame(2, {380, 300}, TouchPhase::Moved);
    EXPECT_FALSE(stick->isHeld());
    EXPECT_FLOAT_EQ(stick->Horizontal(), 0.0f);
    TouchFrame(2, {380, 300}, TouchPhase::Ended);

    // Switching off mid-drag lets go at once.
    stick->SetActive(true);
    TouchFrame(3, {300, 300}, TouchPhase::Began);
    TouchFrame(3, {300, 380}, TouchPhase::Moved);
    EXPECT_NEAR(stick->Vertical(), 0.8f, 1e-4f);
    stick->SetActive(false);
    // No frame runs in between: SetActive(false) itself has to clear the value and the axis.
    EXPECT_FLOAT_EQ(stick->Vertical(), 0.0f);
    EXPECT_FLOAT_EQ(eng::Input::GetAxisRaw("Vertical"), 0.0f);
    TouchFrame(3, {300, 380}, TouchPhase::Ended);
}

TEST_F(JoystickTest, ASecondFingerDoesNotTakeOver) {
    TouchFrame(1, {200, 300}, TouchPhase::Began);
    TouchFrame(2, {600, 200}, TouchPhase::Began);
    // Had finger 2 taken over, the background would have jumped to (500, 100).
    EXPECT_RECT_NEAR(bg->screenRect(), 100, 200, 200, 200);
    TouchFrame(2, {650, 200}, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(stick->Horizontal(), 0.0f);
    TouchFrame(2, {650, 200}, TouchPhase::Ended);
    // Lifting finger 2 must not release the stick that finger 1 still holds.
    EXPECT_TRUE(stick->isHeld());
    TouchFrame(1, {150, 300}, TouchPhase::Moved);
    EXPECT_NEAR(stick->Horizontal(), -0.5f, 1e-4f);
}
