#pragma once
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/TextAnchor.h"

namespace eng {

class Canvas;
class Image;
class RectTransform;
class Sprite;
class Text;
class Texture;
class Transform;
struct AdSimulatorImage;

// Building blocks of the ad screens: UI nodes, and pictures for the simulated ads.
class AdOverlayArt {
public:
    // A root canvas scaled from 720x1280 that survives scene loads.
    static Canvas* MakeCanvas(const std::string& name, int sortingOrder);
    static RectTransform* Node(const std::string& name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                               Vector2 pivot, Vector2 pos, Vector2 size);
    // An image of a sprite by resource path (null: plain colour); sliced when the sprite has a border.
    static Image* AddImage(RectTransform* rt, const char* sprite, Color color);
    static Text* AddText(RectTransform* rt, const std::string& text, int size, Color color, TextAnchor align,
                         bool bold = false);

    // The brand colour of an ad network.
    static Color NetworkColor(const std::string& network);

    // A picture for a simulated ad image: a soft gradient of its colour with a simple motif
    // (a rounded tile for square pictures, hills under a sun for wide ones).
    static std::unique_ptr<Texture> Picture(const AdSimulatorImage& image);
    // Five stars in a row, lit or unlit, for a rating bar filled part-way.
    static std::unique_ptr<Texture> StarStrip(bool lit);
};

}  // namespace eng
