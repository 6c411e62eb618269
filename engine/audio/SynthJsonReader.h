#pragma once
#include <nlohmann/json.hpp>

#include <initializer_list>
#include <set>
#include <string>
#include <vector>

namespace eng {

// Reads one value of a recipe. Every failure throws ContentError naming the source file,
// the JSON path (a JSON pointer such as /instruments/lead/env/attack) and what was expected.
// Objects are strict: Finish() rejects keys that were never read ("comment" is always allowed).
class SynthJsonReader {
public:
    SynthJsonReader(const nlohmann::json& value, std::string source, std::string path);

    const nlohmann::json& Value() const { return *value_; }
    const std::string& Path() const { return path_; }
    const std::string& Source() const { return source_; }
    [[noreturn]] void Fail(const std::string& expected) const;

    bool Has(const std::string& key) const;
    SynthJsonReader Child(const std::string& key);
    double Number(const std::string& key, double fallback, double min, double max);
    double RequiredNumber(const std::string& key, double min, double max);
    int Integer(const std::string& key, int fallback, int min, int max);
    bool Bool(const std::string& key, bool fallback);
    std::string String(const std::string& key, const std::string& fallback);
    std::string RequiredString(const std::string& key);
    // The index of the key's value among the options; the fallback index when absent.
    size_t Choice(const std::string& key, size_t fallback, std::initializer_list<const char*> options);
    // The members of an object or the elements of an array value, in order.
    std::vector<std::pair<std::string, SynthJsonReader>> Members();
    std::vector<SynthJsonReader> Elements();

    void ExpectObject() const;
    std::string AsString() const;
    double AsNumber(double min, double max) const;
    void Finish() const;

private:
    const nlohmann::json* value_;
    std::string source_;
    std::string path_;
    std::set<std::string> read_;
};

}  // namespace eng
