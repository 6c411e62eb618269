/*
 * Feeds touches, mouse buttons and wheel turns into the input layer and checks which UI objects
 * react. Each step opens an input frame, feeds events and runs one player loop frame, in which the
 * event system picks a target and calls its handlers. Buttons append their names to a shared list,
 * so tests can compare both which clicks arrived and in what order. Positions are screen pixels
 * with y growing upwards, and a node at offset (0, 0) on a canvas sits at (360, 640).
 */
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "UiFixture.h"

using eng::Button;
using eng::Image;
using eng::RectTransform;
using eng::TouchPhase;
using eng::Vector2;

namespace {
class Events : public UiFixture {
protected:
    // A button with an image at a screen-centred position (canvas at scale 1).
    Button* MakeButton(const std::string& name, eng::Transform* parent, Vector2 pos, Vector2 size = {200, 100}) {
        // With centred anchors the position is an offset from the parent's centre: {-200, 0} on a
        // canvas lands at x 160.
        RectTransform* rt = Node(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, size, pos);
        // The image is what the pointer can hit; the button only handles the event.
        Add<Image>(rt);
        Button* b = Add<Button>(rt);
        // The name is captured by value, since the parameter is gone by the time a click arrives.
        b->onClick.AddListener([this, name] { clicks.push_back(name); });
        return b;
    }
    std::vector<std::string> clicks;
};

// Logs every pointer event it gets.
class Recorder : public eng::Behaviour, public eng::IPointerDownHandler, public eng::IPointerUpHandler, public eng::IPointerClickHandler {
public:
    // Has to be set before the first event, because the handlers use it unchecked.
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(eng::PointerEventData&) override { log->push_back(name() + ":down"); }
    void OnPointerUp(eng::PointerEventData&) override { log->push_back(name() + ":up"); }
    void OnPointerClick(eng::PointerEventData&) override { log->push_back(name() + ":click"); }
};
}  // namespace

TEST_F(Events, TopmostTargetTakesTheClickAndNothingFallsThrough) {
    eng::Canvas* low = MakeCanvas("Low", 0);
    eng::Canvas* high = MakeCanvas("High", 5);
    // Covers x 160 to 560 and y 440 to 840. Back covers x 260 to 460 and Front x 310 to 510, both
    // from y 590 to 690.
    MakeButton("Under", low->transform(), {0, 0}, {400, 400});
    MakeButton("Back", high->transform(), {0, 0});
    MakeButton("Front", high->transform(), {50, 0});  // later sibling: drawn over Back
    Tap({360 + 40, 640});  // inside all three
    Tap({360 - 80, 640});  // Back only (and Under)
    Tap({360 - 180, 640 + 150});  // Under only
    Tap({20, 20});  // nothing
    EXPECT_EQ(clicks, (std::vector<std::string>{"Front", "Back", "Under"}));

    // A graphic that is no raycast target lets the pointer through to the one below.
    high->transform()->Find("Front")->gameObject()->GetComponent<Image>()->raycastTarget = false;
    Tap({360 + 40, 640});
    EXPECT_EQ(clicks.back(), "Back");

    // A topmost target without any handler still swallows the event.
    RectTransform* cover = Node("Cover", high->transform(), {0, 0}, {1, 1}, {0, 0});
    // Fully transparent, yet still a raycast target.
    Add<Image>(cover)->SetColor({0, 0, 0, 0});
    Tap({360 + 40, 640});
    // Still the four clicks from before: Front, Back, Under, Back.
    EXPECT_EQ(clicks.size(), 4u);
    EXPECT_EQ(eng::EventSystem::Raycast({360, 640}), cover->gameObject());
}

TEST_F(Events, ClickNeedsReleaseOverThePressedObject) {
    eng::Canvas* c = MakeCanvas();
    // A spans x 60 to 260 and B x 460 to 660, so the touch below goes down on A and comes up on B.
    MakeButton("A", c->transform(), {-200, 0});
    MakeButton("B", c->transform(), {200, 0});
    TouchFrame(1, {160, 640}, TouchPhase::Began);
    TouchFrame(1, {560, 640}, TouchPhase::Moved);
    TouchFrame(1, {560, 640}, TouchPhase::Ended);
    EXPECT_TRUE(clicks.empty());
    // Mouse as the first touch.
    eng::Input::BeginFrame();
    eng::Input::FeedMousePosition({560, 640});
    eng::Input::FeedMouseButton(0, true);
    Frame();
    eng::Input::BeginFrame();
    // No new position is fed, so the release counts at the last one, still over B.
    eng::Input::FeedMouseButton(0, false);
    Frame();
    EXPECT_EQ(clicks, std::vector<std::string>{"B"});
}

TEST_F(Events, HandlersUpTheHierarchyGetTheEventsOfTheirChildren) {
    eng::Canvas* c = MakeCanvas();
    std::vector<std::string> log;
    RectTransform* panel = Node("Panel", c->transform(), {0, 0}, {1, 1}, {0, 0});
    // The panel has no graphic of its own. The pointer hits Icon, which has no handler, and the
    // events go up to the nearest parent that has one.
    Add<Recorder>(panel)->log = &log;
    RectTransform* icon = Node("Icon", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 50});
    Add<Image>(icon);
    Tap({360, 640});
    EXPECT_EQ(log, (std::vector<std::string>{"Panel:down", "Panel:up", "Panel:click"}));
}

TEST_F(Events, InteractableAndCanvasGroupsGateButtons) {
    eng::Canvas* c = MakeCanvas();
    RectTransform* groupRt = Node("Group", c->transform(), {0, 0}, {1, 1}, {0, 0});
    auto* group = Add<eng::CanvasGroup>(groupRt);
    Button* b = MakeButton("Play", groupRt, {0, 0});
    Image* under = Add<Image>(Node("Under", c->transform(), {0, 0}, {1, 1}, {0, 0}));
    // It was created after the group and would otherwise cover it, taking the taps meant for the
    // button.
    under->transform()->SetAsFirstSibling();

    b->SetInteractable(false);
    Tap({360, 640});
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(b->currentState(), eng::Selectable::State::Disabled);
    b->SetInteractable(true);

    group->interactable = false;
    // The group's flag is written directly, so a frame runs before the button's state is read.
    Frame();
    EXPECT_EQ(b->currentState(), eng::Selectable::State::Disabled);
    Tap({360, 640});
    EXPECT_TRUE(clicks.empty());
    // Not interactable still blocks: the hit stays on the button.
    EXPECT_EQ(eng::EventSystem::Raycast({360, 640}), b->gameObject());
    group->interactable = true;

    // Not blocking raycasts: the pointer reaches what is under the group.
    group->blocksRaycasts = false;
    EXPECT_EQ(eng::EventSystem::Raycast({360, 640}), under->gameObject());
    group->blocksRaycasts = true;
    Tap({360, 640});
    EXPECT_EQ(clicks, std::vector<std::string>{"Play"});
}

TEST_F(Events, PressLooksFollowThePointer) {
    eng::Canvas* c = MakeCanvas();
    Button* b = MakeButton("Play", c->transform(), {0, 0});
    // Without a fade the tint reaches its target at once and can be checked in the same frame.
    b->colors.fadeDuration = 0.0f;
    auto* img = b->GetComponent<Image>();
    TouchFrame(1, {360, 640}, TouchPhase::Began);
    EXPECT_EQ(b->currentState(), eng::Selectable::State::Pressed);
    EXPECT_NEAR(img->tint().r, 0.78f, 1e-4f);
    // Sliding off keeps the press but drops the pressed look.
    TouchFrame(1, {20, 20}, TouchPhase::Moved);
    EXPECT_EQ(b->currentState(), eng::Selectable::State::Normal);
    TouchFrame(1, {360, 640}, TouchPhase::Moved);
    // Coming back while still held restores the pressed look, so the press itself was never lost.
    EXPECT_EQ(b->currentState(), eng::Selectable::State::Pressed);
    TouchFrame(1, {360, 640}, TouchPhase::Ended);
    EXPECT_EQ(b->currentState(), eng::Selectable::State::Normal);
    EXPECT_NEAR(img->tint().r, 1.0f, 1e-4f);

    b->transition = eng::Transition::Scale;
    // As with the fade, zero makes the scale change immediate.
    b->scaleDuration = 0.0f;
    TouchFrame(1, {360, 640}, TouchPhase::Began);
    EXPECT_NEAR(b->transform()->localScale().x, 0.9f, 1e-4f);
    TouchFrame(1, {360, 640}, TouchPhase::Ended);
    EXPECT_NEAR(b->transform()->localScale().x, 1.0f, 1e-4f);
}

TEST_F(Events, PointerOverUiIsReportedPerTouch) {
    eng::Canvas* c = MakeCanvas();
    MakeButton("Play", c->transform(), {0, 0});
    eng::Input::BeginFrame();
    // Both touches belong to one frame, so they are fed by hand; TouchFrame would run a separate
    // frame for each.
    eng::Input::FeedTouch(3, {360, 640}, TouchPhase::Began);
    eng::Input::FeedTouch(4, {20, 20}, TouchPhase::Began);
    Frame();
    auto& es = eng::EventSystem::current();
    EXPECT_TRUE(es.IsPointerOverGameObject(3));
    EXPECT_FALSE(es.IsPointerOverGameObject(4));
    // Without a finger id, one pointer over the UI is enough.
    EXPECT_TRUE(es.IsPointerOverGameObject());
    eng::Input::BeginFrame();
    eng::Input::FeedTouch(3, {360, 640}, TouchPhase::Ended);
    eng::Input::FeedTouch(4, {20, 20}, TouchPhase::Ended);
    Frame();
    // An empty frame runs before asking again, so the ended touches are gone.
    eng::Input::BeginFrame();
    Frame();
    EXPECT_FALSE(es.IsPointerOverGameObject());
}

TEST_F(Events, TogglesFlipAndReport) {
    eng::Canvas* c = MakeCanvas();
    RectTransform* rt = Node("Sound", c->transform());
    Add<Image>(rt);
    auto* t = Add<eng::Toggle>(rt);
    Image* check = Add<Image>(Node("Check", rt));
    // The mark covers the same area as its parent, so this leaves the hit to the parent's image.
    check->raycastTarget = false;
    t->graphic = check;
    std::vector<bool> seen;
    t->onValueChanged += [&](bool on) { seen.push_back(on); };
    Tap({360, 640});
    Tap({360, 640});
    // The toggle starts on, so the first tap reports false.
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    // The second tap left it on, so this is a real change: listeners stay silent, but the mark
    // must still disappear.
    t->SetIsOnWithoutNotify(false);
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_FLOAT_EQ(check->tint().a, 0.0f);
}

TEST_F(Events, DraggingAScrollRectCancelsTheButtonClickAndMovesContent) {
    eng::Canvas* c = MakeCanvas();
    RectTransform* view = Node("View", c->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 400});
    Add<Image>(view);
    Add<eng::Mask>(view);
    auto* scroll = Add<eng::ScrollRect>(view);
    scroll->horizontal = false;
    // Keeps the content where the finger leaves it, so the offset can be checked exactly.
    scroll->inertia = false;
    // As wide as the view and 1000 high, hanging from its top edge, so with a 400 high view it can
    // scroll by 600.
    RectTransform* content = Node("Content", view, {0, 1}, {1, 1}, {0, 1000}, {0, 0}, {0.5f, 1});
    scroll->content = content;
    MakeButton("Item", content, {0, 0});
    // MakeButton anchors to the centre; this measures from the content's top instead. With the top
    // at y 840, an offset of -100 puts the button at y 740, where the drag begins.
    static_cast<RectTransform*>(content->Find("Item"))->SetAnchors({0.5f, 1}, {0.5f, 1});
    static_cast<RectTransform*>(content->Find("Item"))->SetAnchoredPosition({0, -100});

    TouchFrame(1, {360, 740}, TouchPhase::Began);
    TouchFrame(1, {360, 760}, TouchPhase::Moved);
    TouchFrame(1, {360, 840}, TouchPhase::Moved);
    EXPECT_TRUE(scroll->isDragging());
    TouchFrame(1, {360, 840}, TouchPhase::Ended);
    // The finger was pressed on the button, but the drag took the gesture over.
    EXPECT_TRUE(clicks.empty());
    // The drag starts where it passed the threshold (760), so the content does not jump.
    EXPECT_NEAR(content->anchoredPosition().y, 80.0f, 0.01f);

    // Past the end, elastic content springs back once released.
    scroll->SetNormalizedPosition({0, 0});
    // Normalized zero is the bottom end: 1000 - 400 = 600.
    EXPECT_NEAR(content->anchoredPosition().y, 600.0f, 0.01f);
    TouchFrame(1, {360, 700}, TouchPhase::Began);
    TouchFrame(1, {360, 720}, TouchPhase::Moved);
    TouchFrame(1, {360, 920}, TouchPhase::Moved);
    const float stretched = content->anchoredPosition().y;
    EXPECT_GT(stretched, 600.0f);
    // The finger moved 920 - 720 = 200 after the drag began; following it fully would give 800.
    EXPECT_LT(stretched, 800.0f);  // rubber band: less than the finger moved
    TouchFrame(1, {360, 920}, TouchPhase::Ended);
    // Two seconds of frames, enough for the spring to settle.
    Frames(120);
    EXPECT_NEAR(content->anchoredPosition().y, 600.0f, 1.0f);
}

TEST_F(Events, TheWheelScrollsTheListUnderThePointerAndStopsAtItsEnds) {
    eng::Canvas* c = MakeCanvas();
    RectTransform* view = Node("View", c->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 400});
    Add<Image>(view);
    auto* scroll = Add<eng::ScrollRect>(view);
    scroll->horizontal = false;
    RectTransform* content = Node("Content", view, {0, 1}, {1, 1}, {0, 1000}, {0, 0}, {0.5f, 1});
    scroll->content = content;
    MakeButton("Item", content, {0, -100});  // the wheel over a button inside still scrolls the list
    static_cast<RectTransform*>(content->Find("Item"))->SetAnchors({0.5f, 1}, {0.5f, 1});
    // One mouse frame with a single wheel event. Frame is static, so the lambda needs no capture.
    auto wheel = [](Vector2 at, Vector2 notches) {
        eng::Input::BeginFrame();
        eng::Input::FeedMousePosition(at);
        eng::Input::FeedScroll(notches);
        Frame();
    };
    const Vector2 over{360, 740};
    wheel(over, {0, -2});  // down: further along the list
    EXPECT_NEAR(content->anchoredPosition().y, 2 * scroll->scrollSensitivity, 0.01f);
    wheel(over, {0, 1});
    EXPECT_NEAR(content->anchoredPosition().y, scroll->scrollSensitivity, 0.01f);
    // Only one notch from the top, so five would overshoot. The position is checked after a single
    // frame, which leaves no time for a spring.
    wheel(over, {0, 5});  // past the top: held at the edge, no spring to wait for
    EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 0.01f);
    wheel(over, {0, -100});
    EXPECT_NEAR(content->anchoredPosition().y, 600.0f, 0.01f);
    wheel({20, 20}, {0, 3});  // outside the list nothing moves
    EXPECT_NEAR(content->anchoredPosition().y, 600.0f, 0.01f);
    wheel(over, {-0.5f, 0});  // a sideways trackpad swipe moves a list that only scrolls up and down
    EXPECT_NEAR(content->anchoredPosition().y, 600.0f - 0.5f * scroll->scrollSensitivity, 0.01f);
    EXPECT_TRUE(clicks.empty());

    // A list across takes the wheel's turns as left and right.
    scroll->horizontal = true;
    scroll->vertical = false;
    // Turns the layout on its side: full height, 1000 wide, pinned to the view's left edge. The
    // offset is zeroed last, so it refers to the new anchors and pivot.
    content->SetAnchors({0, 0}, {0, 1});
    content->SetPivot({0, 0.5f});
    content->SetSizeDelta({1000, 0});
    content->SetAnchoredPosition({0, 0});
    wheel(over, {0, -1});
    // Turning down moves the content left, showing what lies further right.
    EXPECT_NEAR(content->anchoredPosition().x, -scroll->scrollSensitivity, 0.01f);
}
