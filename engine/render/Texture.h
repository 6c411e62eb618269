#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color32.h"

namespace eng {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat };

// An RGBA8 picture; the renderer uploads it (again after each change). Loaded by resource path
// from "<path>.png": such a picture gives its pixels up once the renderer has them, and decodes
// its file again if they are asked for later. Pictures made or edited in code keep theirs.
class Texture : public Object {
public:
    Texture() = default;
    Texture(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    // Rows from the bottom up, 4 bytes per pixel.
    const std::vector<uint8_t>& pixels() const;
    void SetPixels(int width, int height, std::vector<uint8_t> rgba);
    void SetPixel(int x, int y, Color32 c);
    // The pixels to write in place; counts as a change.
    std::vector<uint8_t>& EditPixels();
    Color32 GetPixel(int x, int y) const;
    // Bumped by every change, so the renderer knows to upload again.
    uint32_t version() const { return version_; }

    FilterMode filterMode = FilterMode::Bilinear;
    WrapMode wrapMode = WrapMode::Clamp;
    bool mipmaps = false;

    // A 1×1 white picture (untextured quads and materials).
    static Texture* White();
    // Decodes a PNG (or any format stb_image reads); throws ContentError on failure.
    // Resources loader: the .png or .jpg of that path.
    static std::unique_ptr<Object> LoadAsset(const std::string& path);
    static std::unique_ptr<Texture> Decode(const std::vector<uint8_t>& bytes, const std::string& name);

    // The renderer has uploaded the pixels: a picture from a file frees them.
    void ReleasePixels() const;
    // Bytes of pixels held on the CPU now.
    size_t cpuBytes() const { return pixels_.capacity(); }

    // Renderer-side handle (owned by the renderer).
    mutable uint32_t gpuHandle = 0;
    mutable uint32_t gpuVersion = 0;

private:
    int width_ = 0;
    int height_ = 0;
    void Keep();

    mutable std::vector<uint8_t> pixels_;
    std::string source_;  // the file it was decoded from; empty once edited
    uint32_t version_ = 1;
};

}  // namespace eng
