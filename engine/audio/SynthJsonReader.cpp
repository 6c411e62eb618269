/*
 * Checks and converts recipe values while tracking where in the document each one sits. A reader
 * wraps one JSON value; Child steps into a key, records it as read and returns a reader with a
 * longer path, and the typed getters go through Child for keys that are present. Finish compares
 * the object's keys with that record, so call it last, on the same reader that did the reading.
 * Readers hold a pointer to the JSON, so the document must outlive them.
 */
#include "engine/audio/SynthJsonReader.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/ContentError.h"

namespace eng {
namespace {
std::string Describe(double v) {
    std::string s = std::to_string(v);
    // std::to_string writes six decimals: 0.500000 becomes 0.5, and 20.000000 becomes "20." and
    // then 20. The point stops the stripping, so zeros before it survive.
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

std::string Shown(const nlohmann::json& v) {
    std::string s = v.dump();
    // Keeps error messages short: a dump over 40 characters is cut to 37 plus three dots.
    if (s.size() > 40) s = s.substr(0, 37) + "...";
    return s;
}

// In a JSON pointer '/' separates keys and '~' starts an escape, so a key "a/b" is shown as "a~1b"
// and stays one step of the path.
std::string EscapeKey(const std::string& key) {
    std::string out;
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}
}  // namespace

SynthJsonReader::SynthJsonReader(const nlohmann::json& value, std::string source, std::string path)
    : value_(&value), source_(std::move(source)), path_(std::move(path)) {}

void SynthJsonReader::Fail(const std::string& expected) const {
    throw ContentError(source_, path_.empty() ? "/" : path_, "expected " + expected + ", got " + Shown(*value_));
}

void SynthJsonReader::ExpectObject() const {
    if (!value_->is_object()) Fail("an object");
}

// Doesn't record the key as read: one that is tested here but never fetched is still rejected by
// Finish.
bool SynthJsonReader::Has(const std::string& key) const {
    ExpectObject();
    return value_->contains(key);
}

SynthJsonReader SynthJsonReader::Child(const std::string& key) {
    ExpectObject();
    // Recorded in this reader alone. The child starts with an empty record and needs its own
    // Finish.
    read_.insert(key);
    const std::string path = path_ + "/" + EscapeKey(key);
    auto it = value_->find(key);
    if (it == value_->end()) {
        throw ContentError(source_, path, "expected a value, the key is missing");
    }
    return SynthJsonReader(*it, source_, path);
}

double SynthJsonReader::AsNumber(double min, double max) const {
    const std::string range = "a number in [" + Describe(min) + ", " + Describe(max) + "]";
    if (!value_->is_number()) Fail(range);
    const double v = value_->get<double>();
    // Both bounds are inclusive.
    if (!std::isfinite(v) || v < min || v > max) Fail(range);
    return v;
}

std::string SynthJsonReader::AsString() const {
    if (!value_->is_string()) Fail("a string");
    return value_->get<std::string>();
}

// The fallback is returned without a range check, so it may lie outside [min, max] to mark an
// absent key. An explicit null counts as present and fails as not a number.
double SynthJsonReader::Number(const std::string& key, double fallback, double min, double max) {
    if (!Has(key)) return fallback;
    return Child(key).AsNumber(min, max);
}

double SynthJsonReader::RequiredNumber(const std::string& key, double min, double max) {
    return Child(key).AsNumber(min, max);
}

int SynthJsonReader::Integer(const std::string& key, int fallback, int min, int max) {
    if (!Has(key)) return fallback;
    SynthJsonReader child = Child(key);
    // A value written as 4.0 is stored as a floating-point number and refused here, even though it
    // is whole.
    if (!child.Value().is_number_integer()) {
        child.Fail("an integer in [" + std::to_string(min) + ", " + std::to_string(max) + "]");
    }
    // The range check comes before the cast, so the value is known to fit an int.
    return static_cast<int>(child.AsNumber(min, max));
}

bool SynthJsonReader::Bool(const std::string& key, bool fallback) {
    if (!Has(key)) return fallback;
    SynthJsonReader child = Child(key);
    if (!child.Value().is_boolean()) child.Fail("true or false");
    return child.Value().get<bool>();
}

std::string SynthJsonReader::String(const std::string& key, const std::string& fallback) {
    if (!Has(key)) return fallback;
    return Child(key).AsString();
}

std::string SynthJsonReader::RequiredString(const std::string& key) { return Child(key).AsString(); }

size_t SynthJsonReader::Choice(const std::string& key, size_t fallback, std::initializer_list<const char*> options) {
    if (!Has(key)) return fallback;
    SynthJsonReader child = Child(key);
    const std::string value = child.Value().is_string() ? child.AsString() : std::string();
    std::string list;
    size_t index = 0;
    for (const char* option : options) {
        if (value == option) return index;
        // The list grows during the search, so it is complete just when no option matched and Fail
        // needs it.
        list += (index ? ", " : "") + std::string("\"") + option + "\"";
        ++index;
    }
    child.Fail("one of " + list);
}

std::vector<std::pair<std::string, SynthJsonReader>> SynthJsonReader::Members() {
    ExpectObject();
    std::vector<std::pair<std::string, SynthJsonReader>> out;
    for (auto it = value_->begin(); it != value_->end(); ++it) {
        if (it.key() == "comment") continue;
        // Going through Child marks the member as read, so Finish on this reader won't object to
        // names the recipe makes up. nlohmann::json sorts object keys, so members come in key
        // order, not in the order written.
        out.emplace_back(it.key(), Child(it.key()));
    }
    return out;
}

std::vector<SynthJsonReader> SynthJsonReader::Elements() {
    if (!value_->is_array()) Fail("an array");
    std::vector<SynthJsonReader> out;
    for (size_t i = 0; i < value_->size(); ++i) {
        // The index becomes a path step, such as /events/0 for the first event. Elements are
        // separate readers, each with its own record of keys.
        out.emplace_back((*value_)[i], source_, path_ + "/" + std::to_string(i));
    }
    return out;
}

void SynthJsonReader::Finish() const {
    // Other values have no keys to check. For objects this covers one level; nested objects are
    // checked by their own readers.
    if (!value_->is_object()) return;
    for (auto it = value_->begin(); it != value_->end(); ++it) {
        if (it.key() == "comment" || read_.count(it.key())) continue;
        throw ContentError(source_, path_ + "/" + EscapeKey(it.key()), "expected no such key (unknown setting)");
    }
}

}  // namespace eng
