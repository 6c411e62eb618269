/*
 * Keeps the list of enabled lights and names the fields and enum values that content uses. The
 * enable and disable hooks add and remove the light, so the list runs in order of enabling and
 * owns nothing.
 */
#include "engine/render/Light.h"

#include <algorithm>

#include "engine/core/Fields.h"

namespace eng {

template <>
struct EnumNames<LightType> {
    static constexpr const char* names[] = {"Directional", "Point", "Spot"};
};
template <>
struct EnumNames<LightShadows> {
    static constexpr const char* names[] = {"None", "Hard", "Soft"};
};

namespace {
std::vector<Light*>& Lights() {
    static std::vector<Light*> list;
    return list;
}
}  // namespace

const std::vector<Light*>& Light::allLights() { return Lights(); }
void Light::OnEngineEnable() { Lights().push_back(this); }
// Without this the list would keep a pointer to a light that may be destroyed.
void Light::OnEngineDisable() { std::erase(Lights(), this); }

void Light::Reflect(Fields& f) {
    Behaviour::Reflect(f);
    f("lightType", type);  // "type" names the component in content
    f("color", color);
    f("intensity", intensity);
    f("range", range);
    f("spotAngle", spotAngle);
    f("shadows", shadows);
    f("shadowStrength", shadowStrength);
}

}  // namespace eng
