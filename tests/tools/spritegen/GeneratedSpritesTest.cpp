// Checks the pictures drawn at build time against the list in tools/spritegen/README.md,
// which is what the rest of the game relies on.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Resources.h"

namespace fs = std::filesystem;

namespace {

// One row of the README table. The path starts with Sprites/ and has no extension, so that .png or
// .json can be added to it.
struct Listed {
    std::string path;
    int width = 0;
    int height = 0;
    // Empty when the cell holds a dash, otherwise left, bottom, right, top in that order.
    std::optional<std::array<int, 4>> border;
    bool tint = false;
};

// A decoded picture with four bytes per pixel, row by row. An empty rgba means that loading
// failed, so callers check it before they use At.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;

    // There is no range check. With a width of 10, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 =
    // 92.
    const unsigned char* At(int x, int y) const { return &rgba[static_cast<std::size_t>((y * width + x) * 4)]; }
};

std::string Trim(const std::string& s) {
    // Backticks are stripped along with spaces because the path cell is written as code. A cell
    // with nothing else in it becomes an empty string.
    const auto a = s.find_first_not_of(" `");
    const auto b = s.find_last_not_of(" `");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// Rows of the README tables: | `path` | WxH | l, b, r, t or - | yes or - | picture |
std::vector<Listed> ReadList() {
    // A file that cannot be opened gives no rows here and no error; the minimum row count in the
    // listing test catches that.
    std::ifstream in(fs::path(OD_SOURCE_RESOURCES) / ".." / "tools" / "spritegen" / "README.md");
    std::vector<Listed> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("| `Sprites/", 0) != 0) continue;
        std::vector<std::string> cells;
        // The leading bar is dropped so that the path becomes cell 0 and not an empty cell before
        // it. The closing bar adds no cell, because getline has nothing left to read after it.
        std::stringstream ss(line.substr(1));
        std::string cell;
        while (std::getline(ss, cell, '|')) cells.push_back(Trim(cell));
        if (cells.size() < 5) {
            ADD_FAILURE() << "bad README row: " << line;
            continue;
        }
        Listed row;
        row.path = cells[0];
        const auto x = cells[1].find('x');
        row.width = std::atoi(cells[1].substr(0, x).c_str());
        row.height = std::atoi(cells[1].substr(x + 1).c_str());
        if (cells[2] != "-") {
            std::array<int, 4> b{};
            std::stringstream bs(cells[2]);
            char comma = 0;
            // Reading "4, 6, 4, 6" skips the spaces and puts each separator in comma, whose value
            // is not looked at. A missing number puts the stream in a failed state, which the next
            // line reports.
            bs >> b[0] >> comma >> b[1] >> comma >> b[2] >> comma >> b[3];
            EXPECT_TRUE(bs) << "bad border in README row: " << line;
            row.border = b;
        }
        row.tint = cells[3] == "yes";
        rows.push_back(row);
    }
    return rows;
}

Picture Load(const fs::path& file) {
    Picture p;
    int channels = 0;
    // Four channels are requested whatever the file holds, so alpha is always byte 3 of a pixel.
    // The pointer frees the decoder's buffer on return, after its pixels have been copied.
    std::unique_ptr<stbi_uc, void (*)(void*)> data(stbi_load(file.c_str(), &p.width, &p.height, &channels, 4),
                                                    stbi_image_free);
    if (data) p.rgba.assign(data.get(), data.get() + static_cast<std::size_t>(p.width * p.height * 4));
    return p;
}

class GeneratedSprites : public ::testing::Test {
protected:
    // The list is read once for the whole suite and shared by its tests, which only get it as
    // const.
    static void SetUpTestSuite() { list_ = new std::vector<Listed>(ReadList()); }
    static void TearDownTestSuite() {
        delete list_;
        list_ = nullptr;
    }

    static const std::vector<Listed>& List() { return *list_; }
    static fs::path Root() { return fs::path(OD_GENERATED_RESOURCES); }

private:
    static std::vector<Listed>* list_;
};

std::vector<Listed>* GeneratedSprites::list_ = nullptr;

TEST_F(GeneratedSprites, ReadmeListsEveryPictureWrittenAndNothingElse) {
    // The lower limit keeps a moved or wrongly read README from making the loops in the other
    // tests pass with nothing to check.
    ASSERT_GT(List().size(), 90u);
    std::set<std::string> listed;
    // A set drops a duplicate without a word, so the result of insert is the only sign that a path
    // is listed twice.
    for (const Listed& row : List()) EXPECT_TRUE(listed.insert(row.path).second) << row.path << " listed twice";

    std::set<std::string> written;
    for (const auto& entry : fs::recursive_directory_iterator(Root() / "Sprites")) {
        if (!entry.is_regular_file()) continue;
        // The path is made relative, loses its extension and gets forward slashes, so that it is
        // spelled as in the README: a file a.png under Sprites becomes Sprites/a.
        const std::string path = fs::relative(entry.path(), Root()).replace_extension().generic_string();
        if (entry.path().extension() == ".png") {
            written.insert(path);
        } else {
            EXPECT_EQ(entry.path().extension(), ".json") << path;
            // A .json file does not count as a picture; it is only valid beside a .png of the same
            // name.
            EXPECT_TRUE(fs::exists(Root() / (path + ".png"))) << path << ".json has no picture";
        }
    }
    EXPECT_EQ(written, listed);
}

TEST_F(GeneratedSprites, EveryListedPictureResolvesWithItsSizeBorderAndColours) {
    for (const Listed& row : List()) {
        SCOPED_TRACE(row.path);
        // The lookup goes through the engine's resource search and not through Root(), so it also
        // proves that a resource name leads to the picture.
        const std::optional<fs::path> file = eng::Resources::Find(row.path + ".png");
        ASSERT_TRUE(file.has_value());
        const Picture p = Load(*file);
        ASSERT_FALSE(p.rgba.empty());
        EXPECT_EQ(p.width, row.width);
        EXPECT_EQ(p.height, row.height);

        const std::optional<fs::path> sidecar = eng::Resources::Find(row.path + ".json");
        // A border must be present in both places or in neither, so a forgotten sidecar fails as
        // well as an unlisted one.
        EXPECT_EQ(sidecar.has_value(), row.border.has_value());
        if (sidecar && row.border) {
            const nlohmann::json json = eng::Resources::ReadJson(row.path);
            ASSERT_TRUE(json.contains("border"));
            const auto border = json.at("border").get<std::array<int, 4>>();
            EXPECT_EQ(border, *row.border);
            const auto [left, bottom, right, top] = border;
            // The comparison is strict: at least one column and one row must remain between the
            // borders to be stretched.
            EXPECT_LT(left + right, p.width);
            EXPECT_LT(bottom + top, p.height);
        }

        if (row.tint) {
            int coloured = 0;
            for (int y = 0; y < p.height; ++y) {
                for (int x = 0; x < p.width; ++x) {
                    const unsigned char* c = p.At(x, y);
                    // Grey pixels have equal channels. A difference of 1 is taken as rounding:
                    // 200, 201, 200 passes and 200, 202, 200 counts. Fully transparent pixels are
                    // ignored, as their colour is not seen.
                    if (c[3] > 0 && (std::abs(c[0] - c[1]) > 1 || std::abs(c[1] - c[2]) > 1)) ++coloured;
                }
            }
            EXPECT_EQ(coloured, 0) << "pixels with colour in a picture the code tints";
        }
    }
}

// Pictures drawn free-standing must fade out before their edges, or a clipped shape shows a
// hard cut line once scaled or filtered.
TEST_F(GeneratedSprites, FreeStandingPicturesAreNotClippedAtTheirEdges) {
    const std::set<std::string> fullBleed{"Sprites/square", "Sprites/vignette"};
    for (const Listed& row : List()) {
        // Pictures with a border, skin textures and the two names above may reach their edges, so
        // they are left out.
        if (row.border || row.path.rfind("Sprites/Skins/", 0) == 0 || fullBleed.count(row.path)) continue;
        SCOPED_TRACE(row.path);
        const Picture p = Load(Root() / (row.path + ".png"));
        ASSERT_FALSE(p.rgba.empty());
        int touching = 0;
        // Each comparison adds 0 or 1. Alpha up to 8 of 255 still counts as faded out. Corners are
        // visited by both loops, which does not matter because the expected total is 0.
        for (int x = 0; x < p.width; ++x) touching += (p.At(x, 0)[3] > 8) + (p.At(x, p.height - 1)[3] > 8);
        for (int y = 0; y < p.height; ++y) touching += (p.At(0, y)[3] > 8) + (p.At(p.width - 1, y)[3] > 8);
        EXPECT_EQ(touching, 0) << "edge pixels covered";
    }
}

// Mean colour difference between column a and column b (or rows, when `rows` is set).
double LineDifference(const Picture& p, int a, int b, bool rows) {
    const int n = rows ? p.width : p.height;
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
        const unsigned char* ca = rows ? p.At(i, a) : p.At(a, i);
        const unsigned char* cb = rows ? p.At(i, b) : p.At(b, i);
        // The three channel differences are added and not averaged, so the result per pixel runs
        // from 0 to 765. Alpha is left out.
        for (int k = 0; k < 3; ++k) sum += std::abs(ca[k] - cb[k]);
    }
    return sum / n;
}

// A texture that tiles has no step where it wraps: the last and first lines differ no more
// than the most different neighbouring lines inside the picture.
TEST_F(GeneratedSprites, SkinTexturesAreOpaqueAndWrapWithoutSeams) {
    int skins = 0;
    for (const Listed& row : List()) {
        if (row.path.rfind("Sprites/Skins/", 0) != 0) continue;
        ++skins;
        SCOPED_TRACE(row.path);
        const Picture p = Load(Root() / (row.path + ".png"));
        ASSERT_FALSE(p.rgba.empty());
        bool opaque = true;
        // Alpha is every fourth byte, starting at index 3.
        for (std::size_t i = 3; i < p.rgba.size(); i += 4) opaque = opaque && p.rgba[i] == 255;
        EXPECT_TRUE(opaque);
        for (bool rows : {false, true}) {
            const int n = rows ? p.height : p.width;
            double inside = 0.0;
            for (int i = 0; i + 1 < n; ++i) inside = std::max(inside, LineDifference(p, i, i + 1, rows));
            // The extra 1.0 is slack for rounding. In an almost even texture the inner differences
            // are close to 0, and a tiny step at the wrap would otherwise fail.
            EXPECT_LE(LineDifference(p, n - 1, 0, rows), inside + 1.0) << (rows ? "rows" : "columns");
        }
    }
    // The exact count proves that the loop met the skins at all; it has to change when a skin is
    // added or removed.
    EXPECT_EQ(skins, 12);
}

}  // namespace
