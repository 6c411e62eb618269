/*
 * Runs the linked-in microbenchmarks, with the physics components registered before any of them
 * starts.
 */
#include <benchmark/benchmark.h>

#include "engine/core/Registry.h"
#include "engine/physics/RegisterPhysics.h"

int main(int argc, char** argv) {
    // The benchmark worlds clone prefabs of physics components.
    eng::Registry registry;
    eng::RegisterPhysics(registry);
    benchmark::Initialize(&argc, argv);
    // Initialize has taken the flags it knows out of argv, so whatever is left is a mistake and
    // ends the run.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
