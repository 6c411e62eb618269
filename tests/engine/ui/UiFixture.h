/*
 * Lets UI tests run without a window: the screen size is just two numbers, input is fed by hand
 * and frames run on request. A test makes a canvas, hangs nodes with components under it, then
 * steps frames or sends touches. Input goes in between BeginFrame and Frame, and the touch helpers
 * keep to that order.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/GlobalState.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

// A fresh scene, input and screen per test, with helpers that build canvases and UI nodes.
class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Clean();
        eng::SceneManager::CreateScene("UiTest");
    }
    void TearDown() override { Clean(); }
    // Runs both before and after each test, so a screen size changed by Resize, or left by another
    // fixture, does not carry over.
    static void Clean() {
        eng::GlobalState::ResetAll();
        eng::Screen::width = 720;
        eng::Screen::height = 1280;
    }

    static eng::Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0, bool scaler = true, float match = 0.0f) {
        eng::GameObject* go = eng::GameObject::Create(name);
        // Comes before the components and children are added, so they find a RectTransform; Root's
        // cast relies on it as well.
        go->ReplaceTransform(std::make_unique<eng::RectTransform>());
        if (scaler) go->AddComponent<eng::CanvasScaler>()->matchWidthOrHeight = match;
        auto* c = go->AddComponent<eng::Canvas>();
        c->sortingOrder = sortingOrder;
        // Applies scale and size right away, so nodes can be laid out against the canvas before
        // any frame has run.
        c->Refresh();
        return c;
    }
    static eng::RectTransform* Root(eng::Canvas* c) { return static_cast<eng::RectTransform*>(c->transform()); }

    // The size is added to the area the anchors span. With both anchors at one point it is the
    // node's size; with anchors (0, 0) and (1, 1), a size of zero fills the parent.
    static eng::RectTransform* Node(const std::string& name, eng::Transform* parent, eng::Vector2 anchorMin = {0.5f, 0.5f},
                                    eng::Vector2 anchorMax = {0.5f, 0.5f}, eng::Vector2 size = {100, 100}, eng::Vector2 pos = {0, 0},
                                    eng::Vector2 pivot = {0.5f, 0.5f}) {
        eng::GameObject* go = eng::GameObject::Create(name, parent);
        // Uses the transform returned by the swap, because the one the object was created with has
        // been replaced.
        auto* rt = static_cast<eng::RectTransform*>(go->ReplaceTransform(std::make_unique<eng::RectTransform>()));
        rt->SetAnchors(anchorMin, anchorMax);
        rt->SetPivot(pivot);
        rt->SetSizeDelta(size);
        // Set last, because the offset is measured from the anchors to the pivot.
        rt->SetAnchoredPosition(pos);
        return rt;
    }
    template <class T>
    static T* Add(eng::Transform* t) {
        return t->gameObject()->AddComponent<T>();
    }

    static void Frame(float dt = 1.0f / 60.0f) { eng::PlayerLoop::RunFrame(dt); }
    static void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }
    // One frame with a touch event fed, as the window would.
    static void TouchFrame(int finger, eng::Vector2 at, eng::TouchPhase phase) {
        // Opens a new input frame, so each call carries one event of one finger.
        eng::Input::BeginFrame();
        eng::Input::FeedTouch(finger, at, phase);
        Frame();
    }
    static void Tap(eng::Vector2 at, int finger = 1) {
        TouchFrame(finger, at, eng::TouchPhase::Began);
        TouchFrame(finger, at, eng::TouchPhase::Ended);
        // A closing frame without input separates this tap's release from whatever the test feeds
        // next.
        eng::Input::BeginFrame();
        Frame();
    }
    static void Resize(int w, int h) {
        eng::Screen::width = w;
        eng::Screen::height = h;
        // Lays the canvases out for the new size at once, without running a frame.
        eng::Canvas::ForceUpdateCanvases();
    }
};

// Evaluates the rectangle once and checks position and size separately, each within 0.01.
#define EXPECT_RECT_NEAR(r, X, Y, W, H)       \
    do {                                      \
        const eng::Rect rr_ = (r);            \
        EXPECT_NEAR(rr_.x, (X), 0.01f) << #r; \
        EXPECT_NEAR(rr_.y, (Y), 0.01f) << #r; \
        EXPECT_NEAR(rr_.width, (W), 0.01f) << #r; \
        EXPECT_NEAR(rr_.height, (H), 0.01f) << #r; \
    } while (0)
