#pragma once
// Shared set-up of the fuzz targets: a private data folder and a silent log.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdlib.h>
#include <string>

#include "engine/core/Debug.h"
#include "engine/platform/Application.h"

namespace fuzz {

// A data folder of its own for this process, made once.
inline const std::filesystem::path& DataDir() {
    static const std::filesystem::path dir = [] {
        std::string tmpl = (std::filesystem::temp_directory_path() / "od-fuzz-XXXXXX").string();
        return std::filesystem::path(mkdtemp(tmpl.data()));
    }();
    return dir;
}

// Points the game at the folder and silences the log (every rejected input logs a line).
inline void UseDataDir() {
    eng::Application::SetPersistentDataPath(DataDir());
    eng::Debug::SetSink([](eng::LogType, const std::string&) {});
}

inline void WriteFile(const std::filesystem::path& file, const uint8_t* data, size_t size) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace fuzz
