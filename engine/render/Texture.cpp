#include "engine/render/Texture.h"

#include <fstream>
#include <iterator>
#include <memory>

#include "engine/core/ContentError.h"
#include "engine/core/Resources.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb/stb_image.h>

namespace eng {

Texture::Texture(int width, int height) { SetPixels(width, height, std::vector<uint8_t>(static_cast<size_t>(width * height * 4), 0)); }

void Texture::SetPixels(int width, int height, std::vector<uint8_t> rgba) {
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
    pixels_.resize(static_cast<size_t>(width * height * 4));
    ++version_;
}

void Texture::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[static_cast<size_t>((y * width_ + x) * 4)];
    p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
    ++version_;
}

Color32 Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    const uint8_t* p = &pixels_[static_cast<size_t>((y * width_ + x) * 4)];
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
    std::ifstream in(*file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Texture::Decode(bytes, path);
}

}  // namespace eng
