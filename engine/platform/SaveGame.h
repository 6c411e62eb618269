#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace eng {

// Saved records: one UTF-8 JSON file per identifier in the data folder, named exactly by
// the identifier (no extension). Writes go through AtomicFile, so a crash never leaves a
// partial file. With `encode` the text is scrambled with the password (an obfuscation, not
// a protection) and stored as base64.
class SaveGame {
public:
    using Json = nlohmann::json;

    static std::filesystem::path Folder();
    static std::filesystem::path PathOf(const std::string& id);
    // Identifiers are plain file names: letters, digits, '_', '-', '.', not starting with '.'.
    static bool IsValidId(const std::string& id);

    // Writes the compact JSON form; false (and an error line) when it could not be written.
    static bool Save(const std::string& id, const Json& data, bool encode = false, const std::string& password = "");
    // The stored value, or nothing when there is no file or it cannot be read. A file that does
    // not parse is kept aside (KeepAside) and the error line names it and the parse error.
    static std::optional<Json> Load(const std::string& id, bool encode = false, const std::string& password = "");
    // The stored value as it is on disk (not decoded), or nothing when there is no file or it
    // does not parse. Only looks: unlike Load it logs nothing and keeps no file aside.
    static std::optional<Json> Peek(const std::string& id);
    static bool Exists(const std::string& id);
    static bool Delete(const std::string& id);

    // Renames the stored file to "<id>.corrupt-<UTC yyyyMMddTHHmmssZ>" (with "-2", "-3"... when
    // taken) so that the player's data is never silently lost. Returns the new path, empty on failure.
    static std::filesystem::path KeepAside(const std::string& id);

    static std::string Encode(const std::string& text, const std::string& password);
    // False when `data` is not base64.
    static bool Decode(const std::string& data, const std::string& password, std::string& text);
};

}  // namespace eng
