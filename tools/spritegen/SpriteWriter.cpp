/*
 * Saves each canvas as an RGBA PNG below the root folder, then loads the file again to compare its
 * size and channels and to look for a visible pixel. Failed writes and checks become messages in
 * failures_, so one bad picture does not stop the rest, and the caller reads them at the end. The
 * count and the list have no lock, so a writer must not be shared between threads.
 */
#include "tools/spritegen/SpriteWriter.h"

#include <fstream>
#include <system_error>
#include <utility>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace spritegen {

namespace {

// Quicker to write than the default level and barely larger; set once, before any thread writes.
const int kCompressionLevel = stbi_write_png_compression_level = 5;

}  // namespace

SpriteWriter::SpriteWriter(std::filesystem::path root) : root_(std::move(root)) {}

void SpriteWriter::Write(const std::string& name, const Canvas& canvas) {
    WritePicture(name, canvas);
    // A picture that is no longer sliced must not keep a stale border.
    std::error_code ignored;
    // The error_code overload does not throw, and a file that was never there is no error either.
    std::filesystem::remove(root_ / (name + ".json"), ignored);
}

void SpriteWriter::WriteSliced(const std::string& name, const Canvas& canvas, Border border) {
    WritePicture(name, canvas);
    WriteBorder(name, canvas, border);
}

void SpriteWriter::WritePicture(const std::string& name, const Canvas& canvas) {
    const std::filesystem::path path = root_ / (name + ".png");
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    const std::vector<std::uint8_t> rgba = canvas.ToRgba8();
    // The last argument is the row stride in bytes, four per pixel without padding; stbi_write_png
    // returns 0 when it fails.
    if (error || stbi_write_png(path.c_str(), canvas.Width(), canvas.Height(), 4, rgba.data(), canvas.Width() * 4) == 0) {
        failures_.push_back(name + ": cannot write " + path.string());
        return;
    }
    Check(name, canvas);
    // Counts files that were written, even if Check has just added a complaint about one; a failed
    // write returns earlier and is not counted.
    ++written_;
}

void SpriteWriter::WriteBorder(const std::string& name, const Canvas& canvas, const Border& border) {
    const auto [left, bottom, right, top] = border;
    // Opposite borders may meet but not overlap: on a picture 128 wide, 64 and 64 pass while 64
    // and 65 fail.
    if (left < 0 || bottom < 0 || right < 0 || top < 0 || left + right > canvas.Width() ||
        bottom + top > canvas.Height()) {
        failures_.push_back(name + ": the slice border does not fit the picture");
        return;
    }
    const std::filesystem::path path = root_ / (name + ".json");
    std::ofstream out(path, std::ios::binary);
    out << "{\"border\": [" << left << ", " << bottom << ", " << right << ", " << top << "]}\n";
    if (!out) {
        failures_.push_back(name + ": cannot write " + path.string());
    }
}

void SpriteWriter::Check(const std::string& name, const Canvas& canvas) {
    const std::filesystem::path path = root_ / (name + ".png");
    int w = 0;
    int h = 0;
    int channels = 0;
    // Asking for 4 gives four bytes per pixel whatever the file holds, while channels still
    // reports the file's own count, which is why it is tested too.
    stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (pixels == nullptr || w != canvas.Width() || h != canvas.Height() || channels != 4) {
        failures_.push_back(name + ": " + path.string() + " does not read back as a " + std::to_string(canvas.Width()) +
                            "x" + std::to_string(canvas.Height()) + " RGBA picture");
    } else {
        bool covered = false;
        // Starts at byte 3 and moves on by 4 to read alpha alone, and stops at the first pixel
        // that is not fully transparent.
        for (std::size_t i = 3; i < static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4 && !covered; i += 4) {
            covered = pixels[i] != 0;
        }
        if (!covered) {
            failures_.push_back(name + ": the picture is fully transparent");
        }
    }
    stbi_image_free(pixels);
}

}  // namespace spritegen
