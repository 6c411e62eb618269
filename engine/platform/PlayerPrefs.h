#pragma once
#include <filesystem>
#include <string>

namespace eng {

// Small typed settings kept between runs: int, float and string values by key, in one
// JSON file of the data folder ("PlayerPrefs.json"). Changes stay in memory until Save(),
// which also runs when the application quits; the file is written crash-safely and gets the
// care of a saved record (SaveGame): kept aside when it does not load, never written over when
// it cannot be read.
// A key holds one value: setting it with another type replaces the old value.
class PlayerPrefs {
public:
    static void SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // Writes the file now; false when it could not be written (the values stay in memory).
    static bool Save();

    static std::filesystem::path FilePath();
    // Forgets the values in memory, unsaved changes included; the next call reads the file again.
    static void Reload();
};

}  // namespace eng
