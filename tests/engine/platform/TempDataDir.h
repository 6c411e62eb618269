#pragma once
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/platform/Application.h"

// A fresh data folder for one test; removed afterwards.
class TempDataDir {
public:
    TempDataDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "od-save-XXXXXX").string();
        path_ = mkdtemp(tmpl.data());
        Use();
    }
    // Points the game's data folder here (again, after a reset of every global forgot it).
    void Use() const { eng::Application::SetPersistentDataPath(path_); }
    ~TempDataDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
        eng::Application::SetPersistentDataPath({});
    }
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};
