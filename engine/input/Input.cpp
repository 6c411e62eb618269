/*
 * Holds one shared snapshot of keys, mouse, touches and gamepad, which the Feed calls write and
 * the getters read. Each frame InputFrame first advances the smoothed axes and then clears the
 * one-frame edges, after which new events may be fed. Held state carries over between frames,
 * while down and up flags, scroll and finished touches last for one. Axis reads merge keys, stick
 * and virtual values on demand, so only the key easing is stored.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "engine/core/GlobalState.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"

namespace eng {

namespace {

constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);

struct InputState {
    std::array<bool, kKeys> held{};
    std::array<bool, kKeys> down{};
    std::array<bool, kKeys> up{};
    std::array<bool, 3> mouseHeld{};
    std::array<bool, 3> mouseDown{};
    std::array<bool, 3> mouseUp{};
    Vector2 mouse;
    Vector2 mouseLast;
    Vector2 scroll;
    bool mouseSeen = false;
    std::vector<Touch> touches;
    float padX = 0.0f, padY = 0.0f;
    bool padConnected = false;
    std::map<std::string, float> virtualAxes;
    float smoothH = 0.0f, smoothV = 0.0f;
};

InputState& InputShared() {
    static InputState s;
    // The static initializer enrols Reset once, on the first access to the input state.
    [[maybe_unused]] static const bool enrolled = GlobalState::Enrol("Input", &Input::Reset, GlobalState::Engine);
    return s;
}

// Codes at or beyond Count share the last slot, so they can't index outside the arrays.
size_t Idx(KeyCode k) { return std::min(static_cast<size_t>(k), kKeys - 1); }

// Key contribution to an axis, in {-1, 0, 1}.
float KeyAxis(bool horizontal) {
    // Two keys for the same direction count once, and opposite directions cancel: D with
    // RightArrow gives 1, D with A gives 0.
    const auto& st = InputShared();
    auto held = [&](KeyCode k) { return st.held[Idx(k)]; };
    float v = 0.0f;
    if (horizontal) {
        if (held(KeyCode::RightArrow) || held(KeyCode::D)) v += 1.0f;
        if (held(KeyCode::LeftArrow) || held(KeyCode::A)) v -= 1.0f;
    } else {
        if (held(KeyCode::UpArrow) || held(KeyCode::W)) v += 1.0f;
        if (held(KeyCode::DownArrow) || held(KeyCode::S)) v -= 1.0f;
    }
    return v;
}

// Stick values inside the dead zone read as 0.
float PadAxis(float v) { return std::abs(v) < 0.19f ? 0.0f : std::clamp(v, -1.0f, 1.0f); }

// The source with the largest magnitude wins; they aren't added. On a tie the earlier one stays,
// in the order keys, pad, virtual: keys 0.4, pad -0.7 and virtual 0.7 give -0.7.
float Combine(float keys, float pad, const std::string& name) {
    float v = keys;
    if (std::abs(pad) > std::abs(v)) v = pad;
    auto it = InputShared().virtualAxes.find(name);
    if (it != InputShared().virtualAxes.end() && std::abs(it->second) > std::abs(v)) v = it->second;
    return std::clamp(v, -1.0f, 1.0f);
}

// Clears the frame edges once per frame, before the window feeds new events.
class InputFrame : public Subsystem {
public:
    void PollEvents() override {
        // Unscaled time keeps the axes easing while the time scale is 0.
        Input::UpdateAxes(Time::unscaledDeltaTime);
        Input::BeginFrame();
    }
    // Has to run before whatever feeds events, or BeginFrame would wipe the edges just fed.
    int Order() const override { return -2000; }
};

}  // namespace

std::unique_ptr<Subsystem> Input::CreateBackend() { return std::make_unique<InputFrame>(); }

bool Input::GetKey(KeyCode k) { return InputShared().held[Idx(k)]; }
bool Input::GetKeyDown(KeyCode k) { return InputShared().down[Idx(k)]; }
bool Input::GetKeyUp(KeyCode k) { return InputShared().up[Idx(k)]; }
bool Input::anyKey() {
    const auto& st = InputShared();
    return std::any_of(st.held.begin(), st.held.end(), [](bool b) { return b; }) ||
           std::any_of(st.mouseHeld.begin(), st.mouseHeld.end(), [](bool b) { return b; });
}
bool Input::anyKeyDown() {
    const auto& st = InputShared();
    return std::any_of(st.down.begin(), st.down.end(), [](bool b) { return b; }) ||
           std::any_of(st.mouseDown.begin(), st.mouseDown.end(), [](bool b) { return b; });
}

bool Input::GetMouseButton(int b) { return b >= 0 && b < 3 && InputShared().mouseHeld[static_cast<size_t>(b)]; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < 3 && InputShared().mouseDown[static_cast<size_t>(b)]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < 3 && InputShared().mouseUp[static_cast<size_t>(b)]; }
Vector3 Input::mousePosition() { return {InputShared().mouse.x, InputShared().mouse.y, 0.0f}; }
bool Input::mousePresent() { return InputShared().mouseSeen; }

int Input::touchCount() {
    const auto& st = InputShared();
    if (!st.touches.empty()) return static_cast<int>(st.touches.size());
    // The release frame still counts as a touch, so a reader looping up to touchCount() gets to
    // see the Ended phase.
    return st.mouseHeld[0] || st.mouseUp[0] ? 1 : 0;
}

Touch Input::GetTouch(int index) {
    const auto& st = InputShared();
    if (!st.touches.empty()) {
        // A default Touch has phase Began, so callers should keep the index below touchCount().
        if (index < 0 || index >= static_cast<int>(st.touches.size())) return {};
        return st.touches[static_cast<size_t>(index)];
    }
    Touch t;
    t.fingerId = 0;
    t.position = st.mouse;
    t.deltaPosition = st.mouse - st.mouseLast;
    if (st.mouseDown[0])
        t.phase = TouchPhase::Began;
    else if (st.mouseUp[0])
        t.phase = TouchPhase::Ended;
    else
        t.phase = t.deltaPosition.sqrMagnitude() > 0.0f ? TouchPhase::Moved : TouchPhase::Stationary;
    return t;
}

float Input::GetAxisRaw(const std::string& name) {
    const auto& st = InputShared();
    if (name == "Horizontal") return Combine(KeyAxis(true), PadAxis(st.padX), name);
    if (name == "Vertical") return Combine(KeyAxis(false), PadAxis(st.padY), name);
    auto it = st.virtualAxes.find(name);
    return it == st.virtualAxes.end() ? 0.0f : it->second;
}

float Input::GetAxis(const std::string& name) {
    const auto& st = InputShared();
    if (name == "Horizontal") return Combine(st.smoothH, PadAxis(st.padX), name);
    if (name == "Vertical") return Combine(st.smoothV, PadAxis(st.padY), name);
    // Other names have no keys or stick behind them, so they return the virtual value unsmoothed,
    // or 0 if none was set.
    return GetAxisRaw(name);
}

// The value stays until it is overwritten or cleared; a new frame doesn't reset it.
void Input::SetVirtualAxis(const std::string& name, float value) {
    InputShared().virtualAxes[name] = std::clamp(value, -1.0f, 1.0f);
}
void Input::ClearVirtualAxes() { InputShared().virtualAxes.clear(); }
bool Input::gamepadConnected() { return InputShared().padConnected; }

void Input::BeginFrame() {
    auto& st = InputShared();
    st.down.fill(false);
    st.up.fill(false);
    st.mouseDown.fill(false);
    st.mouseUp.fill(false);
    // Makes the mouse delta in GetTouch span the whole frame, however many positions are fed
    // during it.
    st.mouseLast = st.mouse;
    st.scroll = {};
    std::vector<Touch> kept;
    for (Touch t : st.touches) {
        // A finished touch has been readable for its frame and is dropped here. The others turn
        // Stationary until a new event moves them.
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
        kept.push_back(t);
    }
    st.touches = std::move(kept);
}

Vector2 Input::mouseScrollDelta() { return InputShared().scroll; }

// Adds up within a frame: two events of one notch read as 2.
void Input::FeedScroll(Vector2 notches) { InputShared().scroll = InputShared().scroll + notches; }

void Input::FeedKey(KeyCode k, bool down) {
    auto& st = InputShared();
    const size_t i = Idx(k);
    // Only a change of state makes an edge, so repeated down events from a held key don't count as
    // new presses. A press and release in the same frame leave both edges set with held false, so
    // a quick tap isn't lost.
    if (down && !st.held[i]) st.down[i] = true;
    if (!down && st.held[i]) st.up[i] = true;
    st.held[i] = down;
}

void Input::FeedMouseButton(int b, bool down) {
    if (b < 0 || b >= 3) return;
    auto& st = InputShared();
    const size_t i = static_cast<size_t>(b);
    if (down && !st.mouseHeld[i]) st.mouseDown[i] = true;
    if (!down && st.mouseHeld[i]) st.mouseUp[i] = true;
    st.mouseHeld[i] = down;
    st.mouseSeen = true;
}

void Input::FeedMousePosition(Vector2 p) {
    InputShared().mouse = p;
    InputShared().mouseSeen = true;
}

void Input::FeedTouch(int fingerId, Vector2 p, TouchPhase phase) {
    auto& st = InputShared();
    for (Touch& t : st.touches) {
        if (t.fingerId != fingerId) continue;
        t.deltaPosition = p - t.position;
        t.position = p;
        // A touch that began this frame keeps reading as begun until the next frame.
        if (t.phase != TouchPhase::Began || phase == TouchPhase::Ended || phase == TouchPhase::Canceled) t.phase = phase;
        return;
    }
    // An unknown finger starts as Began even if its first event says Moved, so readers see a
    // beginning. Only an ending phase overrides that.
    Touch t;
    t.fingerId = fingerId;
    t.position = p;
    t.phase = TouchPhase::Began;
    st.touches.push_back(t);
    if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) st.touches.back().phase = phase;
}

// Stored raw; PadAxis applies the dead zone and the clamp on reading, so 0.1 reads as 0 and 0.2 as
// 0.2. Other axis numbers are ignored.
void Input::FeedGamepadAxis(int axis, float value) {
    if (axis == 0) InputShared().padX = value;
    if (axis == 1) InputShared().padY = value;
}

void Input::FeedGamepadConnected(bool connected) { InputShared().padConnected = connected; }

void Input::UpdateAxes(float dt) {
    // Keys ease in at sensitivity 3 and snap back through 0 when reversed, like a stick.
    auto& st = InputShared();
    // Moves v towards target by at most 3 * dt without overshooting. With dt 0.1 a held key gives
    // 0.3, 0.6, 0.9, 1; reversing at 0.6 drops to 0 first and gives -0.3 in the same call. With
    // target 0 there is no snap, so a released key eases out.
    auto follow = [dt](float& v, float target) {
        if (target != 0.0f && v * target < 0.0f) v = 0.0f;
        const float step = 3.0f * dt;
        if (v < target)
            v = std::min(target, v + step);
        else if (v > target)
            v = std::max(target, v - step);
    };
    follow(st.smoothH, KeyAxis(true));
    follow(st.smoothV, KeyAxis(false));
}

// Also forgets held keys, so a key still pressed gives a new down edge at its next down event.
void Input::Reset() { InputShared() = InputState{}; }

}  // namespace eng
