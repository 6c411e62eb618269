/*
 * Resolves a map reference by trying one reading after another: digits as id, then position; other
 * text as map name, then prefab file name. The first match in play order wins.
 */
#include "game/config/MapReference.h"

#include <cctype>

#include "game/config/GameConfig.h"

namespace {

// Lower case without spaces, so "Lava Lane" and "lavalane" compare equal.
std::string Folded(const std::string& s) {
    std::string out;
    for (char c : s)
        if (c != ' ') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool AllDigits(const std::string& s) {
    // Ten digits at most, so stoll below can't overflow.
    if (s.empty() || s.size() > 10) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

const MapConfig* MapReference::Find(const GameConfig& config, const std::string& reference) {
    const auto& maps = config.mapConfigs;
    if (AllDigits(reference)) {
        const long long n = std::stoll(reference);
        for (const MapConfig& m : maps)
            if (m.id == n) return &m;
        // With three maps and no id 2, "2" means maps[1]. A number that fits neither way gives
        // null and is never tried as a name.
        if (n >= 1 && n <= static_cast<long long>(maps.size())) return &maps[static_cast<size_t>(n - 1)];
        return nullptr;
    }
    const std::string wanted = Folded(reference);
    if (wanted.empty()) return nullptr;
    for (const MapConfig& m : maps)
        if (Folded(m.name) == wanted) return &m;
    for (const MapConfig& m : maps) {
        const size_t slash = m.mapPrefab.rfind('/');
        if (Folded(slash == std::string::npos ? m.mapPrefab : m.mapPrefab.substr(slash + 1)) == wanted) return &m;
    }
    return nullptr;
}
