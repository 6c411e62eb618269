/*
 * Maps the settings file to fields and checks them after loading. The first bad value ends the
 * check with a ContentError naming its path; Physics::EnsureSettings relies on layer numbers and
 * pairs having passed.
 */
#include "engine/physics/PhysicsSettings.h"

#include "engine/core/ContentError.h"
#include "engine/core/Fields.h"
#include "engine/core/LayerMask.h"

namespace eng {

void PhysicsSettings::Reflect(Fields& f) {
    f("gravity", gravity);
    f("fixedTimestep", fixedTimestep);
    f("layers", layers);
    f("ignoreCollisions", ignoreCollisions);
    f("contactOffset", contactOffset);
}

void PhysicsSettings::OnLoaded() {
    const std::string file = "PhysicsSettings";
    // Written as a negated range so that NaN fails too.
    if (!(fixedTimestep > 0.0f && fixedTimestep <= 0.5f))
        throw ContentError(file, "fixedTimestep", "expected a step between 0 and 0.5 seconds");
    if (!(contactOffset >= 0.0f && contactOffset < 1.0f))
        throw ContentError(file, "contactOffset", "expected a small distance >= 0");
    for (const auto& [layer, name] : layers)
        if (layer < 0 || layer > 31 || name.empty())
            throw ContentError(file, "layers." + std::to_string(layer), "expected a layer number 0-31 with a name");
    // Names of this file count when checking the pairs below.
    auto known = [this](const std::string& n) {
        // These names reach LayerMask only when EnsureSettings applies the loaded settings, so the
        // lookup below could miss them.
        for (const auto& [l, name] : layers)
            if (name == n) return true;
        return LayerMask::NameToLayer(n) >= 0;
    };
    for (size_t i = 0; i < ignoreCollisions.size(); ++i) {
        const auto& pair = ignoreCollisions[i];
        // Indices count from 0: the second pair is reported as ignoreCollisions[1].
        const std::string path = "ignoreCollisions[" + std::to_string(i) + "]";
        if (pair.size() != 2) throw ContentError(file, path, "expected a pair of layer names");
        for (const auto& n : pair)
            if (!known(n)) throw ContentError(file, path, "unknown layer \"" + n + "\"");
    }
}

}  // namespace eng
