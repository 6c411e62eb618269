#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Resources.h"
#include "engine/render/Texture.h"
#include "tests/support/EngineTest.h"

namespace {

using eng::Color32;
using eng::Texture;

// A picture from a file gives its CPU pixels up once uploaded and reads them back from the file
// when asked again; one edited in code keeps them, since no file holds its picture.
TEST(TexturePixels, PicturesFromFilesFreeTheirPixelsAndReadThemBack) {
    auto* t = eng::Resources::LoadChecked<Texture>("Sprites/bar_bg");
    const std::vector<uint8_t> decoded = t->pixels();
    ASSERT_EQ(decoded.size(), static_cast<size_t>(t->width() * t->height() * 4));
    const uint32_t version = t->version();

    t->ReleasePixels();
    EXPECT_EQ(t->cpuBytes(), 0u);
    EXPECT_EQ(t->version(), version) << "nothing to upload again";
    EXPECT_EQ(t->pixels(), decoded) << "decoded again from its file";

    t->ReleasePixels();
    t->SetPixel(0, 0, Color32{1, 2, 3, 4});
    t->ReleasePixels();
    EXPECT_GT(t->cpuBytes(), 0u) << "an edited picture keeps its pixels";
    EXPECT_EQ(t->GetPixel(0, 0), (Color32{1, 2, 3, 4}));
    EXPECT_EQ(t->GetPixel(1, 0), (Color32{decoded[4], decoded[5], decoded[6], decoded[7]})) << "the rest as decoded";
    eng::Resources::UnloadAll();
}

}  // namespace
