/*
 * Writes small JSON prefabs and settings to a temporary folder, loads them through eng::Resources
 * or eng::PrefabBuilder, and checks the objects that come out. Linker holds one field of each kind
 * the loader has to fill, and its Reflect ties those fields to the JSON keys. The fixture points
 * the resource roots at the temporary folder before a test and puts the old ones back afterwards.
 * Loaded prefabs and assets are cached by path, so the caches are emptied whenever the files
 * behind them change or go.
 */
#include <filesystem>
#include <fstream>

#include "engine/core/Behaviour.h"
#include "engine/core/Registry.h"
#include "engine/core/ContentError.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/PrefabBuilder.h"
#include "engine/core/Resources.h"
#include "engine/core/ScriptableObject.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineTest.h"

namespace fs = std::filesystem;

namespace {

enum class Mode { Loop, PingPong };
}  // namespace
// A specialization of an eng template can't sit in the unnamed namespace, which is why that is
// closed above and opened again below.
template <>
struct eng::EnumNames<Mode> {
    // The position is the enumerator's value, so the order must follow Mode: "PingPong" at index 1
    // is read as Mode::PingPong.
    static constexpr const char* names[] = {"Loop", "PingPong"};
};

namespace {

// A plain struct is read as a nested object through its own Reflect, and errors inside it extend
// the path, as in components[0].tuning.speed.
struct Tuning {
    float speed = 1.0f;
    std::vector<int> steps;
    void Reflect(eng::Fields& f) {
        f("speed", speed);
        f("steps", steps);
    }
};

class TestSettings : public eng::ScriptableObject {
public:
    int lives = 0;
    void Reflect(eng::Fields& f) override { f("lives", lives); }
};

class Linker : public eng::Behaviour {
public:
    // target and peer point inside the prefab and must be redirected in each copy; settings points
    // at an asset and must not be.
    eng::Ref<eng::Transform> target;
    eng::Ref<Linker> peer;
    eng::Ref<TestSettings> settings;
    Mode mode = Mode::Loop;
    Tuning tuning;
    // JSON keys are strings, so "20" in the file becomes the int key 20 here.
    std::map<int, std::string> labels;
    // Left out of Reflect, so it counts just the Awake calls of this one instance.
    int awakened = 0;
    void Awake() override { ++awakened; }
    void Reflect(eng::Fields& f) override {
        eng::Behaviour::Reflect(f);
        f("target", target);
        f("peer", peer);
        f("settings", settings);
        f("mode", mode);
        f("tuning", tuning);
        f("labels", labels);
    }
};
class PrefabTest : public EngineTest {
protected:
    // Has to come before a prefab naming "Linker" is built, since an unregistered type is refused
    // as unknown.
    static void SetUpTestSuite() { eng::Registry().Component<Linker>("Linker"); }
    void SetUp() override {
        EngineTest::SetUp();
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        dir_ = fs::temp_directory_path() / ("od-prefab-" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "T");
        savedRoots_ = eng::Resources::Roots();
        eng::Resources::SetRoots({dir_});
        Write("T/Settings.json", R"({"lives": 3})");
        // In a ref, the part before # is a path and the part after it a component type.
        // "Arm/Tip#Transform" goes down from the root to a child, while "/#Linker" leads from Tip
        // back up to the root.
        Write("T/Hazard.json", R"({
            "name": "Hazard",
            "components": [{"type": "Linker", "target": {"ref": "Arm/Tip#Transform"}, "mode": "PingPong",
                            "settings": {"asset": "T/Settings"}, "tuning": {"speed": 6, "steps": [1, 2]},
                            "labels": {"1": "one", "20": "twenty"}}],
            "children": [{"name": "Arm", "transform": {"position": [0, 1, 0]},
                          "children": [{"name": "Tip", "components": [{"type": "Linker", "peer": {"ref": "/#Linker"}}]}]}]
        })");
    }
    void TearDown() override {
        // Objects built from this test's files go first, then the roots are restored and the
        // folder is deleted.
        eng::PrefabBuilder::ClearCache();
        eng::Resources::UnloadAll();
        eng::Resources::SetRoots(savedRoots_);
        fs::remove_all(dir_);
        EngineTest::TearDown();
    }
    // The temporary stream closes at the end of the statement, so the whole text is on disk before
    // a loader reads it.
    void Write(const std::string& rel, const std::string& text) { std::ofstream(dir_ / rel) << text; }

    fs::path dir_;
    std::vector<fs::path> savedRoots_;
};

TEST_F(PrefabTest, InstantiateRemapsInternalRefsAndKeepsAssetRefs) {
    eng::GameObject* prefab = eng::Resources::LoadChecked<eng::GameObject>("T/Hazard");
    auto* original = prefab->GetComponent<Linker>();
    ASSERT_NE(original, nullptr);
    EXPECT_EQ(original->awakened, 0) << "prefab assets take no part in the lifecycle";
    EXPECT_EQ(original->mode, Mode::PingPong);
    EXPECT_EQ(original->tuning.steps, (std::vector<int>{1, 2}));
    EXPECT_EQ(original->labels.at(20), "twenty");

    eng::GameObject* copy = eng::Instantiate(prefab);
    EXPECT_EQ(copy->name(), "Hazard(Clone)");
    auto* linker = copy->GetComponent<Linker>();
    EXPECT_EQ(linker->awakened, 1);
    EXPECT_EQ(linker->target.get(), copy->FindChildByPath("Arm/Tip")->transform()) << "points into the copy";
    auto* tip = copy->FindChildByPath("Arm/Tip")->GetComponent<Linker>();
    // A peer still pointing at the prefab's own Linker would fail here.
    EXPECT_EQ(tip->peer.get(), linker);
    ASSERT_TRUE(linker->settings);
    EXPECT_EQ(linker->settings.get(), original->settings.get()) << "assets are shared, not copied";
    EXPECT_EQ(linker->settings->lives, 3);
    EXPECT_FLOAT_EQ(linker->tuning.speed, 6.0f);
    EXPECT_FLOAT_EQ(copy->FindChildByPath("Arm")->transform()->localPosition().y, 1.0f);
}

TEST_F(PrefabTest, NestedPrefabWithOverrides) {
    // Overrides find components by type and children by name, and change just the keys they give:
    // Arm moves from y = 1 to y = 4, while target keeps its ref.
    Write("T/Course.json", R"({
        "name": "Course",
        "children": [{"prefab": "T/Hazard", "name": "Fast", "transform": {"position": [5, 0, 0]},
                      "override": {"components": {"Linker": {"mode": "Loop"}},
                                   "children": {"Arm": {"transform": {"position": [0, 4, 0]}}}}}]
    })");
    eng::GameObject* course = eng::Instantiate(eng::Resources::LoadChecked<eng::GameObject>("T/Course"));
    eng::GameObject* fast = course->FindChildByPath("Fast");
    ASSERT_NE(fast, nullptr);
    EXPECT_EQ(fast->GetComponent<Linker>()->mode, Mode::Loop);
    EXPECT_FLOAT_EQ(fast->FindChildByPath("Arm")->transform()->localPosition().y, 4.0f);
    EXPECT_FLOAT_EQ(fast->transform()->position().x, 5.0f);
    // The ref has been through two copies, nested into Course and then instantiated, and must end
    // inside this Fast.
    EXPECT_EQ(fast->GetComponent<Linker>()->target.get(), fast->FindChildByPath("Arm/Tip")->transform());
}

TEST_F(PrefabTest, BadContentNamesFilePathAndExpectation) {
    struct Case {
        const char* json;
        const char* wants;
    };
    const Case cases[] = {
        {R"({"components": [{"type": "Linker", "mode": "Sideways"}]})", "components[0].mode: expected one of Loop, PingPong"},
        {R"({"components": [{"type": "Nope"}]})", "unknown component type \"Nope\""},
        {R"({"components": [{"type": "Linker", "target": {"ref": "Missing"}}]})", "components[0].target"},
        {R"({"components": [{"type": "Linker", "tuning": {"speed": "fast"}}]})", "components[0].tuning.speed: expected a number"},
        {R"({"children": [{"prefab": "T/Absent"}]})", "children[0].prefab"},
        {R"({"components": [)", "Bad.json"},
    };
    for (const Case& c : cases) {
        Write("T/Bad.json", c.json);
        // Every case reuses the path T/Bad, so without this a cached result could stand in for the
        // new text.
        eng::PrefabBuilder::ClearCache();
        try {
            eng::PrefabBuilder::LoadPrefab("T/Bad");
            // Reached only when the load did not throw.
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const eng::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.wants), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("T/Bad"), std::string::npos) << e.what();
        }
    }
}

TEST_F(PrefabTest, ConfigurationAssetsAreCachedAndUnloadable) {
    TestSettings* a = eng::Resources::Load<TestSettings>("T/Settings");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(eng::Resources::Load<TestSettings>("T/Settings"), a);
    eng::Ref<TestSettings> ref = a;
    eng::Resources::UnloadAsset(a);
    // The Ref turns false once its asset is unloaded, although nothing assigned to it.
    EXPECT_FALSE(ref);
    // A missing asset gives null and a log line here, whereas LoadPrefab throws on bad content.
    EXPECT_EQ(eng::Resources::Load<TestSettings>("T/Missing"), nullptr);
    EXPECT_TRUE(Logged("T/Missing"));
}

}  // namespace
