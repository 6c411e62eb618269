/*
 * Keeps a canvas fitted to the screen and turns the objects below it into geometry and a draw
 * order. Enabled canvases sit in one shared list, from which SortedCanvases picks the roots. A
 * change sets a dirty flag on the topmost canvas; Refresh then fits the root, runs the layout
 * passes and walks the hierarchy, in that order, because drawing needs the final rectangles.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace eng {

namespace {
std::vector<Canvas*>& Enabled() {
    static std::vector<Canvas*> list;
    return list;
}

// Rectangles that don't meet give an empty result, not an inverted one: for x ranges 0..10 and
// 20..30, x0 is 20 and x1 is 10, so both edges become 20.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

template <class T>
bool HasEnabled(const GameObject* go) {
    for (auto* c : go->GetComponents<T>())
        if (c->enabled()) return true;
    return false;
}

void DirtyMeshes(GameObject* go) {
    for (auto* g : go->GetComponents<Graphic>()) g->SetVerticesDirty();
    for (const auto& ch : go->children()) DirtyMeshes(ch.get());
}
}  // namespace

bool Canvas::isRootCanvas() const {
    for (const GameObject* p = gameObject()->parent(); p; p = p->parent())
        if (p->GetComponent<Canvas>()) return false;
    return true;
}

// Climbs to the very top and lets each canvas found replace the last, so the topmost wins, even a
// disabled one.
Canvas* Canvas::RootFor(const GameObject* go) {
    Canvas* found = nullptr;
    for (const GameObject* g = go; g; g = g->parent())
        if (auto* c = g->GetComponent<Canvas>()) found = c;
    return found;
}

void Canvas::MarkDirtyFor(const GameObject* go) {
    Canvas* c = RootFor(go);
    // Marks made during a refresh are dropped, so changes the layout itself makes can't ask for
    // another rebuild.
    if (c && !c->refreshing_) c->dirty_ = true;
}

void Canvas::Awake() {
    if (!dynamic_cast<RectTransform*>(transform())) gameObject()->ReplaceTransform(std::make_unique<RectTransform>());
}

void Canvas::OnEnable() {
    auto& list = Enabled();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
    dirty_ = true;
    UISystem::Get().EnsureInLoop();
}

void Canvas::OnDisable() { std::erase(Enabled(), this); }
void Canvas::OnDestroy() { std::erase(Enabled(), this); }

void Canvas::Reflect(Fields& f) {
    UIBehaviour::Reflect(f);
    f("renderMode", renderMode);
    f("sortingOrder", sortingOrder);
}

std::vector<Canvas*> Canvas::SortedCanvases() {
    std::vector<Canvas*> out;
    for (Canvas* c : Enabled())
        if (c->isRootCanvas()) out.push_back(c);
    // Stable, so canvases with equal sortingOrder stay in the order they were enabled, the latest
    // on top.
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

void Canvas::ForceUpdateCanvases() {
    for (Canvas* c : SortedCanvases()) c->Refresh();
}

void Canvas::FitRoot() {
    auto* root = dynamic_cast<RectTransform*>(transform());
    if (!root) return;
    const int w = Screen::width, h = Screen::height;
    auto* scaler = GetComponent<CanvasScaler>();
    const float s = scaler && scaler->enabled() ? scaler->ScaleFor(w, h) : 1.0f;
    if (w == screenW_ && h == screenH_ && s == scaleFactor_ && root->canvasRoot_) return;
    const bool rescaled = s != scaleFactor_;
    screenW_ = w;
    screenH_ = h;
    scaleFactor_ = s;
    root->canvasRoot_ = true;
    // A 1080 by 1920 screen at scale 1.5 gives a root of 720 by 1280 units; centred at (540, 960)
    // and scaled by 1.5, it covers the screen exactly.
    root->rootSize_ = Vector2{static_cast<float>(w) / s, static_cast<float>(h) / s};
    root->pivot_ = Vector2{0.5f, 0.5f};
    root->SetRotation(Quaternion::identity());
    root->SetPosition(Vector3{w * 0.5f, h * 0.5f, 0.0f});
    root->SetLocalScale(Vector3{s, s, 1.0f});
    root->Recalculate();
    // Text is baked per pixel size, so a new scale means new glyphs.
    if (rescaled) DirtyMeshes(gameObject());
    // Set directly, since MarkDirtyFor ignores a canvas that is refreshing.
    dirty_ = true;
}

// Controllers are collected parents first. The Fit passes run backwards, so children are sized
// before their parent; the SetLayout passes run forwards, so a parent is done before the
// controllers inside it.
void Canvas::Layout() {
    std::vector<LayoutController*> controllers;
    auto collect = [&](auto& self, GameObject* go) -> void {
        if (!go->activeInHierarchy()) return;
        for (auto* c : go->GetComponents<LayoutController>())
            if (c->enabled()) controllers.push_back(c);
        for (const auto& ch : go->children()) self(self, ch.get());
    };
    collect(collect, gameObject());
    if (controllers.empty()) return;
    // Widths first: heights of wrapped text depend on them. Inner content sizes settle first.
    for (auto it = controllers.rbegin(); it != controllers.rend(); ++it) (*it)->FitHorizontal();
    for (auto* c : controllers) c->SetLayoutHorizontal();
    for (auto it = controllers.rbegin(); it != controllers.rend(); ++it) (*it)->FitVertical();
    for (auto* c : controllers) c->SetLayoutVertical();
}

void Canvas::Refresh() {
    // Stops a nested call, made during layout or drawing, from clearing the geometry halfway
    // through a rebuild.
    if (refreshing_ || !gameObject()) return;
    refreshing_ = true;
    FitRoot();
    if (dirty_) {
        Layout();
        Rebuild();
        dirty_ = false;
    }
    refreshing_ = false;
}

void Canvas::Rebuild() {
    geometry_.Clear();
    drawOrder_.clear();
    ++rebuildCount_;
    Walk(gameObject(), 1.0f, false, Rect{});
}

// Goes depth first, parents before children, so later siblings land on top. alpha and clip are
// copies, which keeps one branch's changes away from its siblings.
void Canvas::Walk(GameObject* go, float alpha, bool clipped, Rect clip) {
    if (!go->activeInHierarchy()) return;
    for (auto* cg : go->GetComponents<CanvasGroup>()) {
        if (!cg->enabled()) continue;
        // Nested groups at 0.5 and 0.5 give 0.25; with ignoreParentGroups the inner one stays at
        // 0.5.
        alpha = cg->ignoreParentGroups ? cg->alpha : alpha * cg->alpha;
    }
    Mask* mask = go->GetComponent<Mask>();
    const bool masking = (mask && mask->enabled()) || HasEnabled<RectMask2D>(go);
    for (auto* g : go->GetComponents<Graphic>()) {
        if (!g->enabled()) continue;
        // Recorded even when hidden or fully transparent, because EventSystem raycasts over this
        // list, not the geometry.
        drawOrder_.push_back({g, clipped, clip});
        const bool hidden = mask && mask->enabled() && !mask->showMaskGraphic && mask->graphic() == g;
        if (!hidden && alpha > 0.0f) g->Emit(geometry_, alpha, clipped ? &clip : nullptr);
    }
    // Applied after the object's own graphics, so a mask clips its children but not itself.
    if (masking) {
        if (auto* rt = dynamic_cast<RectTransform*>(go->transform())) {
            const Rect r = rt->screenRect();
            clip = clipped ? Intersect(clip, r) : r;
            clipped = true;
        }
    }
    for (const auto& ch : go->children()) Walk(ch.get(), alpha, clipped, clip);
}

}  // namespace eng
