#include <gtest/gtest.h>

// Built once per layer (OD_TEST_LAYER: 0 none, 1 engine, 2 framework, 3 game): a test program
// registers the components, loaders and backends of the layer it links, and nothing more.
#if OD_TEST_LAYER >= 1
#include "engine/RegisterEngine.h"
#include "engine/core/Registry.h"
#endif
#if OD_TEST_LAYER >= 2
#include "framework/RegisterFrameworkComponents.h"
#endif
#if OD_TEST_LAYER >= 3
#include "game/RegisterGameComponents.h"
#endif

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
#if OD_TEST_LAYER >= 1
    eng::Registry registry;
    eng::RegisterEngine(registry);
#endif
#if OD_TEST_LAYER >= 2
    RegisterFrameworkComponents(registry);
#endif
#if OD_TEST_LAYER >= 3
    RegisterGameComponents(registry);
#endif
    return RUN_ALL_TESTS();
}
