#pragma once
#include <string>

namespace eng {

// The 32 named layers of scene objects. Unnamed layers have empty names.
class LayerMask {
public:
    static int NameToLayer(const std::string& name);  // -1 when unknown
    static std::string LayerToName(int layer);
    static void SetLayerName(int layer, const std::string& name);
    static int GetMask(std::initializer_list<const char*> names);
};

}  // namespace eng
