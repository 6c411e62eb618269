/*
 * Feeds presses, moves and releases straight into TouchHandler and records its callbacks as
 * letters in one string. Comparing that string checks which callbacks ran and in what order. A
 * camera and a box in front of it provide a target that a screen point can hit or miss.
 */
#include <gtest/gtest.h>

#include "SceneCamera.h"

#include "../../support/EngineTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/characters/TouchHandler.h"

using eng::Vector3;

namespace {

class TouchHandlerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        cam = MakeMainCamera();
        box = eng::GameObject::Create("Box");
        box->transform()->SetPosition({0, 0, 10});
        box->AddComponent<eng::BoxCollider>()->size = {2, 2, 2};
        handler = box->AddComponent<TouchHandler>();
        handler->onTouchBegan = [this](const TouchHandler::TouchData&) { log += "B"; };
        handler->onTouchMoved = [this](const TouchHandler::TouchData&) { log += "M"; };
        handler->onTouchEnded = [this](const TouchHandler::TouchData&) { log += "E"; };
        handler->onClick = [this](const TouchHandler::TouchData&) { log += "C"; };
        handler->event.AddListener([this] { log += "!"; });
    }
    // Projects the box's centre to the screen, so the tests need no fixed pixel positions.
    Vector3 Centre() const { return cam->WorldToScreenPoint({0, 0, 10}); }
    eng::Camera* cam = nullptr;
    eng::GameObject* box = nullptr;
    TouchHandler* handler = nullptr;
    std::string log;
};

TEST_F(TouchHandlerTest, TapOnTheObjectClicksAndADragDoesNot) {
    const Vector3 c{Centre().x, Centre().y, 0};
    handler->Press(c);
    handler->MoveTo(c);  // same point: no drag
    handler->Release(c);
    // A tap ends the touch first, then clicks, then raises the event.
    EXPECT_EQ(log, "BEC!");
    log.clear();
    handler->Drag = false;
    handler->Press(c);
    // Moving 5 units on the screen counts as a drag, which suppresses both the click and the
    // event.
    handler->MoveTo(c + Vector3{5, 0, 0});
    handler->Release(c + Vector3{5, 0, 0});
    EXPECT_EQ(log, "BME");
}

TEST_F(TouchHandlerTest, PressesOffTheObjectCountOnlyWithFreeTouch) {
    handler->Press({1, 1, 0});  // the screen corner misses the box
    EXPECT_EQ(log, "");
    EXPECT_FALSE(handler->isTouched);
    // With this set, the same missed press starts a touch.
    handler->freeTouch = true;
    handler->Press({1, 1, 0});
    EXPECT_EQ(log, "B");
    EXPECT_TRUE(handler->isTouched);
}

}  // namespace
