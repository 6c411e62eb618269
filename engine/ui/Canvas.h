#pragma once
#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/math/Rect.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/UIBehaviour.h"

namespace eng {

class Graphic;
class GameObject;

enum class RenderMode { ScreenSpaceOverlay };
template <>
struct EnumNames<RenderMode> {
    static constexpr const char* names[] = {"ScreenSpaceOverlay"};
};

// A screen-space overlay: its rectangle covers the screen (divided by the scale factor) and
// everything below it is drawn over the 3D view, canvases by sortingOrder. The geometry is
// rebuilt only after something under it changed.
class Canvas : public UIBehaviour {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;

    // Canvas units to screen pixels (set by a CanvasScaler; 1 without one).
    float scaleFactor() const { return scaleFactor_; }
    bool isRootCanvas() const;

    // Something under this canvas changed: lay out and rebuild before the next draw or raycast.
    void MarkDirty() { dirty_ = true; }
    bool isDirty() const { return dirty_; }
    // Fits the root to the screen, lays out and rebuilds the geometry when needed.
    void Refresh();
    // Brings every canvas up to date now.
    static void ForceUpdateCanvases();

    // What the last rebuild drew (screen pixels) and the graphics in drawing order with their clips.
    struct DrawnGraphic {
        Graphic* graphic;
        bool clipped;
        Rect clip;
    };
    const UiDrawList& geometry() const { return geometry_; }
    const std::vector<DrawnGraphic>& drawOrder() const { return drawOrder_; }
    // How many times the geometry was rebuilt (for checks that idle canvases cost nothing).
    int rebuildCount() const { return rebuildCount_; }

    // Enabled root canvases, back to front.
    static std::vector<Canvas*> SortedCanvases();
    static Canvas* RootFor(const GameObject* go);
    static void MarkDirtyFor(const GameObject* go);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Reflect(Fields& f) override;

private:
    void FitRoot();
    void Layout();
    void Rebuild();
    void Walk(GameObject* go, float alpha, bool clipped, Rect clip);

    float scaleFactor_ = 1.0f;
    int screenW_ = -1;
    int screenH_ = -1;
    bool dirty_ = true;
    bool refreshing_ = false;
    int rebuildCount_ = 0;
    UiDrawList geometry_;
    std::vector<DrawnGraphic> drawOrder_;
};

}  // namespace eng
