// The compact layout of maps and hazard prefabs: what goes on one line, what opens up, and that
// the files in the tree are kept in it (so a hand edit is laid out before it is committed).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/mapfmt/CompactLayout.h"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// Each input is parsed and laid out, then checked three ways: the exact text, that parsing it
// gives the value back, and that a second layout gives the same text. Since ordered_json keeps
// keys in sequence, a layout that reordered them would fail too.
TEST(CompactLayoutTest, ShortValuesStayOnTheirLineLongOnesOpenUp) {
    // At 130 letters the name alone is wider than the 120 limit. Its object must therefore open
    // up, while the string itself stays whole on an over-wide line.
    const std::string longName(130, 'a');
    struct Case {
        const char* what;
        std::string in, out;
    };
    const Case cases[] = {
        {"a vector", R"([0.5, -0.25, 38.5])", "[0.5, -0.25, 38.5]\n"},
        {"key order as written", R"({"z": 1, "a": [1, 2, 3]})", "{\"z\": 1, \"a\": [1, 2, 3]}\n"},
        {"empty containers", R"({"children": [], "override": {}})", "{\"children\": [], \"override\": {}}\n"},
        {"an entry too long for the line", "{\"name\": \"" + longName + "\", \"p\": [1, 2]}",
         "{\n  \"name\": \"" + longName + "\",\n  \"p\": [1, 2]\n}\n"},
        {"nested: only the outer level opens",
         R"({"children": [{"name": "Lane0", "transform": {"position": [0.0, -0.5, 5.75], "scale": [4.0, 1, 6.5]}}, {"name": "Lane1", "transform": {"position": [4.0, -0.5, 9.25]}}]})",
         "{\n  \"children\": [\n    {\"name\": \"Lane0\", \"transform\": {\"position\": [0.0, -0.5, 5.75], \"scale\": [4.0, 1, 6.5]}},\n"
         "    {\"name\": \"Lane1\", \"transform\": {\"position\": [4.0, -0.5, 9.25]}}\n  ]\n}\n"},
        {"text with quotes and non-ASCII", R"({"name": "Caf\u00e9 \"Bay\""})", "{\"name\": \"Café \\\"Bay\\\"\"}\n"},
    };
    for (const Case& c : cases) {
        const Json value = Json::parse(c.in);
        const std::string laid = mapfmt::CompactLayout(value);
        EXPECT_EQ(laid, c.out) << c.what;
        EXPECT_EQ(Json::parse(laid), value) << c.what << ": the layout changes no value";
        EXPECT_EQ(mapfmt::CompactLayout(Json::parse(laid)), laid) << c.what << ": laying out twice changes nothing";
    }
}

TEST(CompactLayoutTest, NoLineOfALaidOutMapIsWiderThanTheLimitUnlessItIsOneValue) {
    Json map = Json::parse(R"({"name": "M", "children": []})");
    for (int i = 0; i < 40; ++i)
        map["children"].push_back(Json::parse(R"({"name": "Wall", "transform": {"position": [-2.25, 0.4, 6.25],
            "rotation": [0, 0, 0], "scale": [0.5, 0.8, 6.5]}, "components": [{"type": "MeshFilter", "mesh": "Cube"},
            {"type": "MeshRenderer", "material": {"shader": "Standard", "color": "#FFFFFF", "smoothness": 0.1}}]})"));
    // Each wall should take eight lines: its two braces, name, transform, the opening and closing
    // of components, and one line for each of the two components.
    std::istringstream lines(mapfmt::CompactLayout(map));
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count)
        EXPECT_LE(line.size(), static_cast<size_t>(mapfmt::kLineWidth)) << line;
    // Forty walls at eight lines plus five for the outer object and list make 325, well under the
    // 480 allowed here. One line per number would go past it.
    EXPECT_LT(count, 40 * 12) << "a piece takes a handful of lines, not one per number";
}

TEST(CompactLayoutTest, ShippedMapsAndHazardsAreInTheLayout) {
    const char* root = std::getenv("OD_RESOURCES");
    ASSERT_NE(root, nullptr);
    int files = 0;
    for (const char* folder : {"Maps", "Hazards"}) {
        for (const auto& entry : fs::directory_iterator(fs::path(root) / folder)) {
            if (entry.path().extension() != ".json") continue;
            // Binary mode keeps line endings as they are on disk, so the comparison is byte for
            // byte and a missing final newline also fails.
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            EXPECT_EQ(mapfmt::CompactLayout(Json::parse(text.str())), text.str())
                << entry.path() << " is not in the compact layout: run od-mapfmt on it";
            ++files;
        }
    }
    // Guards against a wrong or nearly empty resource folder, where the loops would compare little
    // or nothing and still pass.
    EXPECT_GT(files, 10);
}

}  // namespace
