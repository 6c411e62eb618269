/*
 * Reads the current framebuffer back and saves it as a PNG. Capture joins the two halves,
 * ReadPixels and WritePng, which agree on tightly packed bottom-up RGBA rows; a failed write is
 * logged and returned as false. NextFileName finds a name that isn't taken yet.
 */
#include "engine/render/ScreenshotWriter.h"

#include <GLES3/gl3.h>

#include <cstdio>
#include <ctime>
#include <string>
#include <system_error>

#include "engine/core/Debug.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace eng {

std::vector<uint8_t> ScreenshotWriter::ReadPixels(int width, int height) {
    std::vector<uint8_t> px(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // Rows come without padding, which the buffer's size counts on.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    // Alpha is every fourth byte from index 3. Values left by blending would make the PNG partly
    // transparent.
    for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
    return px;
}

bool ScreenshotWriter::WritePng(const std::filesystem::path& file, int width, int height, const std::vector<uint8_t>& rgba) {
    // Guards the encoder against reading past the buffer: a 2 by 2 picture needs 16 bytes.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        Debug::LogError("Screenshot " + file.string() + ": no picture to write");
        return false;
    }
    std::error_code ec;
    // A folder that can't be made shows up as a failed write below.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // GL rows run bottom-up; the file wants the top row first.
    stbi_flip_vertically_on_write(1);
    if (!stbi_write_png(file.string().c_str(), width, height, 4, rgba.data(), width * 4)) {
        Debug::LogError("Screenshot " + file.string() + ": can't write the file");
        return false;
    }
    return true;
}

bool ScreenshotWriter::Capture(const std::filesystem::path& file, int width, int height) {
    const bool ok = WritePng(file, width, height, ReadPixels(width, height));
    if (ok) Debug::Log("Screenshot saved: " + file.string());
    return ok;
}

std::filesystem::path ScreenshotWriter::NextFileName(const std::filesystem::path& folder) {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof(stamp), "%Y%m%d-%H%M%S", &tm);
    std::filesystem::path p = folder / ("screenshot-" + std::string(stamp) + ".png");
    // Within one second the names run plain, then "-2", "-3" and so on until one is free.
    for (int n = 2; std::filesystem::exists(p); ++n) p = folder / ("screenshot-" + std::string(stamp) + "-" + std::to_string(n) + ".png");
    return p;
}

}  // namespace eng
