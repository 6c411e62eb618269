#pragma once
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace eng {

// Saved records: one UTF-8 JSON file per identifier in the data folder, named exactly by
// the identifier (no extension). Writes go through AtomicFile, so a crash never leaves a
// partial file. With `encode` the text is scrambled with the password (an obfuscation, not
// a protection) and stored as base64.
//
// Nothing the player had is destroyed: a file that does not load is kept aside, something that
// is not a regular file (a link, a FIFO, a folder) is moved aside unread, and a file that exists
// but cannot be read is left exactly as it is and never written over for the rest of the run.
class SaveGame {
public:
    using Json = nlohmann::json;

    static std::filesystem::path Folder();
    static std::filesystem::path PathOf(const std::string& id);
    // Identifiers are plain file names: letters, digits, '_', '-', '.', not starting with '.'.
    static bool IsValidId(const std::string& id);

    // Writes the compact JSON form; false (and an error line) when it could not be written, or
    // when the stored file is one that could not be read (then quietly: that was said once).
    static bool Save(const std::string& id, const Json& data, bool encode = false, const std::string& password = "");
    // The stored value, or nothing when there is no file or it cannot be read. A file that does
    // not load (bad text, bad encoding, a number out of range...) or is not a regular file is kept
    // aside (KeepAside) and the error line names it and the reason.
    static std::optional<Json> Load(const std::string& id, bool encode = false, const std::string& password = "");
    // The stored value as it is on disk (not decoded), or nothing when there is no file or it
    // does not parse. Only looks: unlike Load it logs nothing and keeps no file aside.
    static std::optional<Json> Peek(const std::string& id);
    static bool Exists(const std::string& id);
    // Removes the stored file durably; true when it is gone.
    static bool Delete(const std::string& id);

    // Renames the stored file to "<id>.corrupt-<UTC yyyyMMddTHHmmssZ>" (with "-2", "-3"... when
    // taken) so that the player's data is never silently lost. Returns the new path, empty on failure.
    static std::filesystem::path KeepAside(const std::string& id);

    // A small text value in a file of its own (an identifier, a token): the stored text when
    // `valid` accepts it; otherwise `make` makes a new one, written atomically and readable by the
    // owner only. A stored value that is not valid is kept aside first; one that cannot be read
    // is left alone and the new value lives for this run only.
    static std::string LoadOrCreateText(const std::string& id, const std::function<bool(const std::string&)>& valid,
                                        const std::function<std::string()>& make);

    // Whether `id` may be written: false once its file was found but could not be read.
    static bool IsWritable(const std::string& id);
    // True once a stored file could not be read or a write failed: the game plays on, but what
    // the player does now may not be kept. The UI asks this to tell the player once.
    static bool ProgressCannotBeSaved();
    // Forgets the files found unreadable and the flag above (tests; a new data folder).
    static void Reset();

    static std::string Encode(const std::string& text, const std::string& password);
    // False when `data` is not base64.
    static bool Decode(const std::string& data, const std::string& password, std::string& text);
};

}  // namespace eng
