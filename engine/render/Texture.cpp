/*
 * Holds pictures whose pixels may be in memory or just in a file that can be decoded again. While
 * source_ names that file, ReleasePixels may empty the buffer and pixels() refills it on the next
 * read. The writing methods clear source_, through Keep or SetPixels, so an edit can't be dropped
 * and replaced by the file's content.
 */
#include "engine/render/Texture.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "engine/core/ContentError.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb/stb_image.h>

namespace eng {

Texture::Texture(int width, int height) { SetPixels(width, height, std::vector<uint8_t>(static_cast<size_t>(width * height * 4), 0)); }

namespace {
std::vector<uint8_t> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
}  // namespace

const std::vector<uint8_t>& Texture::pixels() const {
    if (pixels_.empty() && !source_.empty() && width_ > 0 && height_ > 0) {
        try {
            // Takes the decoded bytes alone; version_ stays, so a reload doesn't count as a
            // change.
            pixels_ = Decode(ReadFile(source_), source_)->pixels_;
        } catch (const std::exception& e) {
            Debug::LogError(e.what());
        }
        // A file changed or gone since: transparent, at the size the picture had.
        pixels_.resize(static_cast<size_t>(width_ * height_ * 4), 0);
    }
    return pixels_;
}

void Texture::ReleasePixels() const {
    if (source_.empty()) return;
    // The swap gives the memory back; clear() would keep the capacity that cpuBytes() reports.
    std::vector<uint8_t>().swap(pixels_);
}

void Texture::Keep() {
    // Must come first: a released picture can be reloaded just as long as source_ is set.
    pixels();
    source_.clear();
}

std::vector<uint8_t>& Texture::EditPixels() {
    Keep();
    // Counted when the reference is handed out, not when bytes are written through it.
    ++version_;
    return pixels_;
}

void Texture::SetPixels(int width, int height, std::vector<uint8_t> rgba) {
    source_.clear();
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
    pixels_.resize(static_cast<size_t>(width * height * 4));
    ++version_;
}

void Texture::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Keep();
    // Four bytes per pixel, row after row: in a picture 4 wide, (1, 2) starts at byte (2 * 4 + 1)
    // * 4 = 36.
    uint8_t* p = &pixels_[static_cast<size_t>((y * width_ + x) * 4)];
    p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
    ++version_;
}

Color32 Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    const uint8_t* p = &pixels()[static_cast<size_t>((y * width_ + x) * 4)];
    return Color32{p[0], p[1], p[2], p[3]};
}

Texture* Texture::White() {
    static std::unique_ptr<Texture> white = [] {
        auto t = std::make_unique<Texture>(1, 1);
        t->SetPixel(0, 0, Color32{255, 255, 255, 255});
        t->SetName("White");
        return t;
    }();
    return white.get();
}

std::unique_ptr<Texture> Texture::Decode(const std::vector<uint8_t>& bytes, const std::string& name) {
    int w = 0, h = 0, n = 0;
    // stb_image puts the top row first by default, while pixels() promises bottom up. The setting
    // belongs to the calling thread, so it is made on each decode.
    stbi_set_flip_vertically_on_load_thread(1);
    stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n, 4);
    if (!data) throw ContentError(name, "", std::string("not a readable picture: ") + stbi_failure_reason());
    auto t = std::make_unique<Texture>();
    t->SetPixels(w, h, std::vector<uint8_t>(data, data + static_cast<size_t>(w * h * 4)));
    stbi_image_free(data);
    t->SetName(name);
    return t;
}

std::unique_ptr<Object> Texture::LoadAsset(const std::string& path) {
    auto file = Resources::Find(path + ".png");
    if (!file) file = Resources::Find(path + ".jpg");
    if (!file) throw ContentError(path + ".png", "", "picture not found");
    std::unique_ptr<Texture> t = Texture::Decode(ReadFile(*file), path);
    // Set after decoding, because Decode goes through SetPixels, which clears source_.
    t->source_ = file->string();
    return t;
}

}  // namespace eng
