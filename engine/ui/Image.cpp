/*
 * Builds the mesh for a sprite over a rectangle as one quad, up to nine quads, or a partial shape.
 * OnPopulateMesh reads the sprite's UVs, narrows the rectangle if the aspect is to be kept, and
 * hands both to the builder for the image type. The builders cut position and UV by matching
 * amounts, so a partial fill uncovers the picture instead of squeezing it. The setters here mark
 * the mesh dirty; fields written directly do not.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace eng {

namespace {
constexpr float kPi = 3.14159265358979f;

// Where a ray from the centre of the unit square at `degrees` leaves it.
Vector2 SquareEdge(float degrees) {
    const float a = degrees * kPi / 180.0f;
    const Vector2 d{std::cos(a), std::sin(a)};
    // Scales the direction until its larger component reaches 0.5: at 45 degrees both are 0.707, t
    // is 0.707 and the point is the corner (1, 1).
    const float t = 0.5f / std::max(std::abs(d.x), std::abs(d.y));
    return Vector2{0.5f + d.x * t, 0.5f + d.y * t};
}

// Maps a point of the unit square into a rectangle; using the same point for position and UV keeps
// the two in step.
Vector2 Lerp2(const Rect& r, Vector2 f) { return {r.x + r.width * f.x, r.y + r.height * f.y}; }
}  // namespace

void Image::SetSprite(Sprite* s) {
    if (sprite.get() == s) return;
    sprite = s;
    SetVerticesDirty();
}

void Image::SetType(ImageType t) {
    type = t;
    SetVerticesDirty();
}

void Image::SetFillAmount(float amount) {
    // Clamping before the comparison means that 1.3 on a full image causes no rebuild.
    amount = Mathf::Clamp01(amount);
    if (amount == fillAmount) return;
    fillAmount = amount;
    SetVerticesDirty();
}

// Units per sprite pixel: 100 pixels per unit gives 1, 50 gives 2. A missing sprite or a value of
// zero or less counts as 100.
float Image::SpriteUnits() const {
    const Sprite* s = sprite.get();
    const float ppu = s && s->pixelsPerUnit > 0.0f ? s->pixelsPerUnit : 100.0f;
    return 100.0f / ppu;
}

float Image::preferredWidth() {
    const Sprite* s = sprite.get();
    return s ? s->rect.width * SpriteUnits() : 0.0f;
}
float Image::preferredHeight() {
    const Sprite* s = sprite.get();
    return s ? s->rect.height * SpriteUnits() : 0.0f;
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite.get()) return;
    // With both anchors at one point, the size delta is the whole size and not an addition to the
    // parent's span.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(Vector2{preferredWidth(), preferredHeight()});
}

const Texture* Image::mainTexture() const {
    const Sprite* s = sprite.get();
    return s ? s->texture.get() : nullptr;
}

void Image::OnPopulateMesh(UiMesh& m) {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    const Sprite* s = sprite.get();
    const Rect uv = s ? s->uvRect() : Rect{0, 0, 1, 1};
    const Color32 c = UiMesh::ToColor32(color);
    Rect r = rt->rect();
    if (preserveAspect && s && s->rect.width > 0 && s->rect.height > 0 && type != ImageType::Sliced) {
        const float aspect = s->rect.width / s->rect.height;
        const Vector2 pv = rt->pivot();
        // A square sprite in a 200 by 100 rectangle has 2 > 1, so the width drops to 100 and the
        // spare 100 is split by the pivot: 0.5 moves x by 50. The tiny floor avoids dividing by a
        // zero height.
        if (r.width / std::max(r.height, 1e-6f) > aspect) {
            const float w = r.height * aspect;
            r.x += (r.width - w) * pv.x;
            r.width = w;
        } else {
            const float h = r.width / aspect;
            r.y += (r.height - h) * pv.y;
            r.height = h;
        }
    }
    switch (type) {
        case ImageType::Simple: Simple(m, r, uv, c); break;
        case ImageType::Sliced: Sliced(m, r, uv, c); break;
        case ImageType::Filled: Filled(m, r, uv, c); break;
    }
}

void Image::Simple(UiMesh& m, Rect r, Rect uv, Color32 c) const { m.AddQuad(r, uv, c); }

void Image::Sliced(UiMesh& m, Rect r, Rect uv, Color32 c) const {
    const Sprite* s = sprite.get();
    const Texture* tex = s ? s->texture.get() : nullptr;
    if (!s || !tex || (s->border.x <= 0 && s->border.y <= 0 && s->border.z <= 0 && s->border.w <= 0)) {
        Simple(m, r, uv, c);
        return;
    }
    // A larger multiplier makes the drawn borders thinner.
    const float k = SpriteUnits() / std::max(pixelsPerUnitMultiplier, 1e-3f);
    // The border's x, y, z and w are left, bottom, right and top.
    float bl = s->border.x * k, bb = s->border.y * k, br = s->border.z * k, bt = s->border.w * k;
    // A rectangle smaller than its borders shrinks them in proportion.
    if (bl + br > r.width && bl + br > 0) {
        // Borders of 30 and 30 in a width of 40 become 20 each, which leaves the middle column
        // empty.
        const float f = r.width / (bl + br);
        bl *= f;
        br *= f;
    }
    if (bb + bt > r.height && bb + bt > 0) {
        const float f = r.height / (bb + bt);
        bb *= f;
        bt *= f;
    }
    const float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
    const float xs[4] = {r.xMin(), r.xMin() + bl, r.xMax() - br, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + bb, r.yMax() - bt, r.yMax()};
    // The UV cuts use the unscaled border over the texture size, so the same texels fill a border
    // however thick it is drawn.
    const float us[4] = {uv.xMin(), uv.xMin() + s->border.x / tw, uv.xMax() - s->border.z / tw, uv.xMax()};
    const float vs[4] = {uv.yMin(), uv.yMin() + s->border.y / th, uv.yMax() - s->border.w / th, uv.yMax()};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            if (x == 1 && y == 1 && !fillCenter) continue;
            // Columns and rows without extent, such as those of a zero border, add no quad.
            if (xs[x + 1] <= xs[x] || ys[y + 1] <= ys[y]) continue;
            m.AddQuad(Rect::MinMaxRect(xs[x], ys[y], xs[x + 1], ys[y + 1]), Rect::MinMaxRect(us[x], vs[y], us[x + 1], vs[y + 1]), c);
        }
}

void Image::Filled(UiMesh& m, Rect r, Rect uv, Color32 c) const {
    const float a = Mathf::Clamp01(fillAmount);
    if (a <= 0.0f) return;
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
        Rect pr = r, ur = uv;
        const bool fromEnd = fillOrigin == 1;
        if (axis == 0) {
            // From the far end, 0.25 of a 200 wide rectangle starts 50 before xMax, and the UV
            // starts at the same fraction.
            if (fromEnd) pr.x = r.xMax() - r.width * a, ur.x = uv.xMax() - uv.width * a;
            pr.width = r.width * a;
            ur.width = uv.width * a;
        } else {
            if (fromEnd) pr.y = r.yMax() - r.height * a, ur.y = uv.yMax() - uv.height * a;
            pr.height = r.height * a;
            ur.height = uv.height * a;
        }
        m.AddQuad(pr, ur, c);
        return;
    }
    if (a >= 1.0f) {
        m.AddQuad(r, uv, c);
        return;
    }
    // Radial: a fan from the centre over the unit square, swept by angle.
    static const float kStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    const float start = kStart[std::clamp(fillOrigin, 0, 3)];
    // Angles grow anticlockwise with y up, so clockwise is negative.
    const float dir = fillClockwise ? -1.0f : 1.0f;
    const float sweep = a * 360.0f;
    std::vector<Vector2> pts{SquareEdge(start)};
    // Corners of the square sit at 45° + k·90°.
    float corner = fillClockwise ? std::floor((start - 45.0f) / 90.0f) * 90.0f + 45.0f : std::ceil((start - 45.0f) / 90.0f) * 90.0f + 45.0f;
    // A start lying on a corner is already the first point, so the search moves on to the next
    // one.
    if (corner == start) corner += dir * 90.0f;
    // A clockwise quarter from the bottom sweeps 90 from -90: the corner at -135 is 45 away and is
    // added, the one at -225 is 135 away and ends the loop. The strict comparison keeps a sweep
    // ending on a corner from adding it twice.
    while ((corner - start) * dir < sweep) {
        pts.push_back(SquareEdge(corner));
        corner += dir * 90.0f;
    }
    pts.push_back(SquareEdge(start + dir * sweep));
    const uint32_t centre = m.AddVertex(Lerp2(r, {0.5f, 0.5f}), Lerp2(uv, {0.5f, 0.5f}), c);
    uint32_t prev = m.AddVertex(Lerp2(r, pts[0]), Lerp2(uv, pts[0]), c);
    for (size_t i = 1; i < pts.size(); ++i) {
        const uint32_t cur = m.AddVertex(Lerp2(r, pts[i]), Lerp2(uv, pts[i]), c);
        // Neighbouring triangles share the centre and an edge point; their winding follows the
        // sweep, so it flips with fillClockwise.
        m.AddTriangle(centre, prev, cur);
        prev = cur;
    }
}

void Image::Reflect(Fields& f) {
    // The base marks the mesh dirty before the fields below are read, which is enough because the
    // mesh is built only when next asked for.
    Graphic::Reflect(f);
    f("sprite", sprite);
    f("imageType", type);  // "type" names the component in files
    f("fillMethod", fillMethod);
    f("fillOrigin", fillOrigin);
    f("fillAmount", fillAmount);
    f("fillClockwise", fillClockwise);
    f("fillCenter", fillCenter);
    f("preserveAspect", preserveAspect);
    f("pixelsPerUnitMultiplier", pixelsPerUnitMultiplier);
    // Loaded values bypass SetFillAmount, so its range is restored here.
    if (f.reading()) fillAmount = Mathf::Clamp01(fillAmount);
}

}  // namespace eng
