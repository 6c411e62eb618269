#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/spritegen/Canvas.h"

namespace spritegen {

// Writes pictures as PNG under the output folder, with the slice settings beside them, and
// checks each one on the way out: the file must read back with the right size and the picture
// must not be empty.
class SpriteWriter {
public:
    // Left, bottom, right, top, in pixels.
    using Border = std::array<int, 4>;

    explicit SpriteWriter(std::filesystem::path root);

    // `name` is the resource path without extension, e.g. "Sprites/UI/circle".
    void Write(const std::string& name, const Canvas& canvas);
    // Also writes <name>.json with the nine-slice border: {"border": [left, bottom, right, top]}.
    void WriteSliced(const std::string& name, const Canvas& canvas, Border border);

    int Written() const { return written_; }
    const std::vector<std::string>& Failures() const { return failures_; }

private:
    void WritePicture(const std::string& name, const Canvas& canvas);
    void WriteBorder(const std::string& name, const Canvas& canvas, const Border& border);
    void Check(const std::string& name, const Canvas& canvas);

    std::filesystem::path root_;
    int written_ = 0;
    std::vector<std::string> failures_;
};

}  // namespace spritegen
