/*
 * Hands out a 32-digit hex id, loaded or created through SaveGame on first use and answered from a
 * cached string afterwards.
 */
#include "engine/platform/DeviceIdentity.h"

#include <cctype>

#include "engine/platform/RandomId.h"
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
}  // namespace

std::string DeviceIdentity::deviceUniqueIdentifier() {
    std::string& id = Cached();
    // An empty cache means nothing is loaded yet, so clearing it makes the next call load again.
    if (id.empty()) id = SaveGame::LoadOrCreateText("device_id", IsHexId, RandomId);
    return id;
}

void DeviceIdentity::Reset() { Cached().clear(); }

}  // namespace eng
