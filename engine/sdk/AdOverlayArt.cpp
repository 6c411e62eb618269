/*
 * Builds the UI nodes of the ad screens and paints their pictures in code. A node is created first
 * with its own RectTransform, and an image or a text is then put on it. Pictures are computed
 * pixel by pixel: shape functions give a signed distance, and Smooth turns it into soft coverage
 * for blending colours or setting alpha. The finished textures belong to the caller.
 */
#include "engine/sdk/AdOverlayArt.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/sdk/AdSimulatorImage.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace eng {

Canvas* AdOverlayArt::MakeCanvas(const std::string& name, int sortingOrder) {
    GameObject* go = GameObject::Create(name);
    go->ReplaceTransform(std::make_unique<RectTransform>());
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    // Halfway between following the screen's width and its height. The reference size is not set
    // here, so the scaler's default applies.
    scaler->matchWidthOrHeight = 0.5f;
    auto* canvas = go->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    Object::DontDestroyOnLoad(go);
    return canvas;
}

// With equal anchors, size is the node's own width and height. With anchors {0, 0} and {1, 1} it
// is added to the parent's size, so {0, 0} fills the parent and {0, -8} makes the node 8 units
// shorter.
RectTransform* AdOverlayArt::Node(const std::string& name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                                  Vector2 pivot, Vector2 pos, Vector2 size) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = static_cast<RectTransform*>(go->ReplaceTransform(std::make_unique<RectTransform>()));
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

Image* AdOverlayArt::AddImage(RectTransform* rt, const char* sprite, Color color) {
    auto* img = rt->gameObject()->AddComponent<Image>();
    if (sprite) {
        Sprite* s = Resources::Load<Sprite>(sprite);
        img->SetSprite(s);
        // One non-zero side is enough for slicing. The null check comes first because the sprite
        // may not have loaded.
        if (s && (s->border.x > 0 || s->border.y > 0 || s->border.z > 0 || s->border.w > 0))
            img->SetType(ImageType::Sliced);
    }
    img->SetColor(color);
    return img;
}

Text* AdOverlayArt::AddText(RectTransform* rt, const std::string& text, int size, Color color, TextAnchor align,
                            bool bold) {
    auto* t = rt->gameObject()->AddComponent<Text>();
    // Labels lie over button faces, so they must let touches through to the face.
    t->raycastTarget = false;
    t->fontStyle = bold ? FontStyle::Bold : FontStyle::Normal;
    t->horizontalOverflow = HorizontalWrapMode::Wrap;
    t->verticalOverflow = VerticalWrapMode::Overflow;
    t->SetFontSize(size);
    t->SetAlignment(align);
    t->SetColor(color);
    t->SetText(text);
    return t;
}

// The match is exact and case-sensitive; other names, the empty one included, get the orange at
// the end.
Color AdOverlayArt::NetworkColor(const std::string& network) {
    if (network == "AdMob") return {0.20f, 0.50f, 0.95f};
    if (network == "AppLovin") return {0.05f, 0.66f, 0.72f};
    if (network == "Vendorads") return {0.56f, 0.33f, 0.92f};
    return {0.95f, 0.45f, 0.20f};
}

namespace {

// Gives 0 up to edge0, 1 from edge1 on, and an S-curve between: Smooth(0, 1, 0.25) is 0.0625 *
// 2.5, about 0.156. The edges must differ, as their difference is the divisor.
float Smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color32 To32(Color c) {
    // Clamping comes before the cast so that out-of-range channels cannot wrap around in 8 bits;
    // 0.5 becomes 127.5 and rounds to 128.
    auto u = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {u(c.r), u(c.g), u(c.b), u(c.a)};
}

// Signed distance to a rounded box centred at the origin (half size h, corner radius r).
float RoundBox(float x, float y, float hx, float hy, float r) {
    // Measured from the box shrunk by r, so that subtracting r at the end rounds the corners. With
    // hx = hy = 10 and r = 2, the point (10, 0) gives qx = 2 and qy = -8, hence 2 + 0 - 2 = 0: on
    // the outline.
    const float qx = std::abs(x) - hx + r, qy = std::abs(y) - hy + r;
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// Signed distance to a five-pointed star of outer radius r (negative inside).
float Star(float x, float y, float r) {
    const float pi = std::numbers::pi_v<float>;
    const float a = std::atan2(x, y);  // 0 points up
    const float seg = 2.0f * pi / 5.0f;
    // Folds the angle into a single fifth, measured from its middle. Adding ten fifths, two full
    // turns, keeps the argument of fmod positive, since atan2 can return down to -pi.
    float t = std::fmod(a + seg * 10.0f, seg) - seg * 0.5f;
    t = std::abs(t);
    // Outline radius: the notch at the middle of each fifth, the tip at its ends.
    const float inner = r * 0.48f;
    const float k = t / (seg * 0.5f);
    // Squaring k keeps the outline near the notch for longer and sharpens the tips: with r = 10, k
    // = 0.5 gives 4.8 + 5.2 * 0.25 = 6.1.
    const float edge = inner + (r - inner) * k * k;
    return std::sqrt(x * x + y * y) - edge;
}

}  // namespace

std::unique_ptr<Texture> AdOverlayArt::Picture(const AdSimulatorImage& image) {
    // Keep the shape of the original but at most 256 pixels wide.
    const int srcW = std::max(1, image.width), srcH = std::max(1, image.height);
    // Limits the longer side to 256 and does not enlarge small pictures: 1200 x 628 becomes 256 x
    // 133, while 128 x 128 stays as it is.
    const float scale = std::min(1.0f, 256.0f / static_cast<float>(std::max(srcW, srcH)));
    const int w = std::max(8, static_cast<int>(static_cast<float>(srcW) * scale));
    const int h = std::max(8, static_cast<int>(static_cast<float>(srcH) * scale));
    auto tex = std::make_unique<Texture>(w, h);
    tex->SetName("AdPicture " + image.name);
    const Color base = image.color;
    const Color light = Mix(base, Color::white(), 0.45f);
    const Color dark = Mix(base, Color::black(), 0.35f);
    // Wide means more than five to four: 256 x 133 passes (256 > 166), 128 x 128 does not (128 >
    // 160 is false).
    const bool wide = w > h * 5 / 4;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(w);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(h);  // 0 at the bottom
            Color c = Mix(dark, light, v);
            if (wide) {
                // Sun, then two rows of hills.
                const float du = (u - 0.72f) * static_cast<float>(w) / static_cast<float>(h), dv = v - 0.68f;
                // du was scaled by the aspect ratio, so the sun is a circle and not an ellipse; it
                // is solid to 0.15 of the height and gone at 0.17.
                const float sun = 1.0f - Smooth(0.15f, 0.17f, std::sqrt(du * du + dv * dv));
                c = Mix(c, Color(1.0f, 0.97f, 0.8f), sun);
                const float hill1 = 0.38f + 0.12f * std::sin(u * 7.0f + 0.6f);
                const float hill2 = 0.22f + 0.10f * std::sin(u * 11.0f + 2.1f);
                // Each hill fills everything below its sine outline. The lower one is blended
                // second, so that it stands in front.
                c = Mix(c, Mix(base, Color(0.15f, 0.55f, 0.3f), 0.6f), 1.0f - Smooth(hill1 - 0.01f, hill1 + 0.01f, v));
                c = Mix(c, Mix(base, Color(0.1f, 0.4f, 0.25f), 0.7f), 1.0f - Smooth(hill2 - 0.01f, hill2 + 0.01f, v));
            } else {
                // A light rounded tile with a dot: an app icon.
                const float px = (u - 0.5f) * 2.0f, py = (v - 0.5f) * 2.0f;
                const float d = std::sqrt(px * px + py * py);
                c = Mix(c, Color::white(), (1.0f - Smooth(0.40f, 0.44f, d)) * 0.9f);
                c = Mix(c, base, 1.0f - Smooth(0.20f, 0.24f, d));
            }
            // Rounded corners.
            const float hx = static_cast<float>(w) * 0.5f, hy = static_cast<float>(h) * 0.5f;
            const float sd = RoundBox(static_cast<float>(x) + 0.5f - hx, static_cast<float>(y) + 0.5f - hy, hx, hy,
                                      static_cast<float>(std::min(w, h)) * 0.12f);
            // Overwrites the blended alpha, so the image colour's own alpha has no effect.
            // Coverage drops from 1 to 0 over the last pixel inside the outline.
            c.a = 1.0f - Smooth(-1.0f, 0.0f, sd);
            tex->SetPixel(x, y, To32(c));
        }
    }
    return tex;
}

// Both versions share one 240 x 48 layout and differ only in colour, so a lit strip cut off
// part-way lines up with an unlit one beneath it.
std::unique_ptr<Texture> AdOverlayArt::StarStrip(bool lit) {
    constexpr int kCell = 48, kStars = 5;
    auto tex = std::make_unique<Texture>(kCell * kStars, kCell);
    tex->SetName(lit ? "AdStarsOn" : "AdStarsOff");
    const Color top = lit ? Color(1.0f, 0.86f, 0.25f) : Color(0.80f, 0.82f, 0.86f);
    const Color bottom = lit ? Color(1.0f, 0.62f, 0.10f) : Color(0.70f, 0.72f, 0.77f);
    // One star, drawn once and set in every cell.
    for (int y = 0; y < kCell; ++y) {
        for (int x = 0; x < kCell; ++x) {
            const float cx = static_cast<float>(x) + 0.5f - kCell * 0.5f;
            // The extra 1 sets the star one pixel below the middle of its cell.
            const float cy = static_cast<float>(y) + 0.5f - kCell * 0.5f + 1.0f;
            const float d = Star(cx, cy, kCell * 0.46f);
            Color c = Mix(bottom, top, static_cast<float>(y) / kCell);
            c.a = 1.0f - Smooth(-1.0f, 0.5f, d);
            for (int star = 0; star < kStars; ++star) tex->SetPixel(star * kCell + x, y, To32(c));
        }
    }
    return tex;
}

}  // namespace eng
