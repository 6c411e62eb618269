#include "engine/platform/DeviceIdentity.h"

#include <random>

#include "engine/platform/SaveGame.h"

namespace eng {

namespace {
std::string& Cached() {
    static std::string id;
    return id;
}
bool IsHexId(const std::string& s) {
    if (s.size() != 32) return false;
    for (char c : s)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}
std::string MakeId() {
    std::random_device rd;
    static const char* hex = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 32; ++i) id += hex[rd() % 16];
    return id;
}
}  // namespace

std::string DeviceIdentity::deviceUniqueIdentifier() {
    std::string& id = Cached();
    if (id.empty()) id = SaveGame::LoadOrCreateText("device_id", IsHexId, MakeId);
    return id;
}

void DeviceIdentity::Reset() { Cached().clear(); }

}  // namespace eng
