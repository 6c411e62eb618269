// A component field named "type" is not fed the component's class name.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Registry.h"
#include "engine/core/ContentError.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/PrefabBuilder.h"
#include "tests/support/EngineTest.h"

namespace {
enum class Kind { Small, Large };
}  // namespace
template <>
struct eng::EnumNames<Kind> {
    static constexpr const char* names[] = {"Small", "Large"};
};

namespace {
// Reflects a field under "type", the same key that picks the component class in a prefab node, so
// both meanings meet in one JSON object.
class KindHolder : public eng::Behaviour {
public:
    // The default is not the first enumerator, so a field zeroed to Small would be noticed.
    Kind type = Kind::Large;
    int size = 0;
    void Reflect(eng::Fields& f) override {
        Behaviour::Reflect(f);
        f("type", type);
        f("size", size);
    }
};
}  // namespace
namespace {
class PrefabTypeFieldTest : public EngineTest {
protected:
    static void SetUpTestSuite() { eng::Registry().Component<KindHolder>("KindHolder"); }
};

TEST_F(PrefabTypeFieldTest, TypeKeyNamesTheClassOnly) {
    // "KindHolder" is not a name of Kind, so handing it to the field would be an error. The
    // innermost pairs form one object, and the braces around it make components an array.
    const nlohmann::json node = {{"name", "Holder"}, {"components", {{{"type", "KindHolder"}, {"size", 3}}}}};
    std::unique_ptr<eng::GameObject> go;
    ASSERT_NO_THROW(go = eng::PrefabBuilder::Build(node, "test.json"));
    auto* h = go->GetComponent<KindHolder>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->type, Kind::Large) << "left at its default";
    EXPECT_EQ(h->size, 3);
}
}  // namespace
