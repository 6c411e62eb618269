#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

namespace eng {

// Saves the frame as a PNG.
class ScreenshotWriter {
public:
    // Reads the current framebuffer (bottom-up RGBA rows, alpha forced opaque).
    static std::vector<uint8_t> ReadPixels(int width, int height);
    // Writes bottom-up RGBA rows as a PNG (top row first in the file); creates the folder.
    // False, with an error line, when the file can't be written.
    static bool WritePng(const std::filesystem::path& file, int width, int height, const std::vector<uint8_t>& bottomUpRgba);
    static bool Capture(const std::filesystem::path& file, int width, int height);
    // "screenshot-YYYYMMDD-HHMMSS.png" in the data folder, numbered if taken twice a second.
    static std::filesystem::path NextFileName(const std::filesystem::path& folder);
};

}  // namespace eng
