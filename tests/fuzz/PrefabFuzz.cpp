// Prefab content as a broken or hostile file holds it: building refuses it with a content
// error or builds it, and a clone of what was built is as sound as the original.
#include "engine/core/GameObject.h"
#include "engine/core/JsonText.h"
#include "engine/core/PrefabBuilder.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::UseDataDir();
    const nlohmann::json node = eng::JsonText::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (node.is_discarded()) return 0;
    try {
        std::unique_ptr<eng::GameObject> built = eng::PrefabBuilder::Build(node, "Fuzz.json");
        if (built) (void)eng::PrefabBuilder::Clone(*built);
    } catch (const std::exception&) {
        // Bad content is reported to the loader's caller, as the game does.
    }
    eng::PrefabBuilder::ClearCache();
    return 0;
}
