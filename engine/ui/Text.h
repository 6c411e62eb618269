#pragma once
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace eng {

class Font;

enum class FontStyle { Normal, Bold };
template <>
struct EnumNames<FontStyle> {
    static constexpr const char* names[] = {"Normal", "Bold"};
};
enum class HorizontalWrapMode { Wrap, Overflow };
template <>
struct EnumNames<HorizontalWrapMode> {
    static constexpr const char* names[] = {"Wrap", "Overflow"};
};
enum class VerticalWrapMode { Truncate, Overflow };
template <>
struct EnumNames<VerticalWrapMode> {
    static constexpr const char* names[] = {"Truncate", "Overflow"};
};

// A text label in DejaVu Sans: aligned in its rectangle, wrapped at word boundaries, optionally
// shrunk or grown to fit (best fit between resizeTextMinSize and resizeTextMaxSize).
class Text : public Graphic {
public:
    struct Line {
        size_t begin = 0, end = 0;  // code point range
        float width = 0.0f;
    };

    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    float lineSpacing = 1.0f;

    const std::string& text() const { return text_; }
    void SetText(const std::string& t);
    void SetFontSize(int size);
    void SetAlignment(TextAnchor a);

    Font* font() const;
    const Texture* mainTexture() const override;
    float preferredWidth() override;
    float preferredHeight() override;

    // Lines at a size and wrap width (0 = no wrapping), in canvas units.
    std::vector<Line> LayoutLines(float size, float wrapWidth) const;
    // The size used by the last mesh build (best fit changes it) and its lines.
    int resolvedFontSize();
    const std::vector<Line>& lines();

    void Reflect(Fields& f) override;

protected:
    void OnPopulateMesh(UiMesh& m) override;

private:
    bool Fits(float size, const Rect& r) const;
    int ResolveSize(const Rect& r) const;
    int PixelSize(float size) const;
    void Decode();

    std::string text_;
    std::vector<uint32_t> codes_;
    std::vector<Line> lines_;
    int resolvedSize_ = 0;
    mutable const Texture* atlas_ = nullptr;
};

}  // namespace eng
