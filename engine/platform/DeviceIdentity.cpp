/*
 * Finds the installation's id in the cache, then in the data folder, and makes a new one when
 * neither has it.
 */
#include "engine/platform/DeviceIdentity.h"

#include <fstream>
#include <random>

#include "engine/core/Debug.h"
#include "engine/platform/Application.h"

namespace eng {

namespace {
std::string& Cached() {
    static std::string id;
    return id;
}
// Upper-case digits pass too, though new ids are written in lower case.
bool IsHexId(const std::string& s) {
    if (s.size() != 32) return false;
    for (char c : s)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}
}  // namespace

std::string DeviceIdentity::deviceUniqueIdentifier() {
    std::string& id = Cached();
    if (!id.empty()) return id;
    const auto file = Application::persistentDataPath() / "device_id";
    {
        std::ifstream in(file);
        std::string stored;
        // Reading by word drops the trailing newline. A missing or malformed id falls through and
        // is replaced.
        if (in >> stored && IsHexId(stored)) return id = stored;
    }
    std::random_device rd;
    static const char* hex = "0123456789abcdef";
    for (int i = 0; i < 32; ++i) id += hex[rd() % 16];
    std::ofstream out(file, std::ios::trunc);
    out << id << "\n";
    // The id stays cached, so it holds for this run even if the file can't be opened.
    if (!out) Debug::LogWarning("Couldn't keep the device id in " + file.string());
    return id;
}

void DeviceIdentity::Reset() { Cached().clear(); }

}  // namespace eng
