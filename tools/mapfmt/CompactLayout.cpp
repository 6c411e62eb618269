/*
 * Turns a JSON value into text by trying the one-line form first. Write asks Inline for that form
 * and, when it is too wide, opens only the outermost container and calls itself for each entry, so
 * inner values get their own chance to fit.
 */
#include "tools/mapfmt/CompactLayout.h"

namespace mapfmt {
namespace {

using Json = nlohmann::ordered_json;

std::string Inline(const Json& v) {
    if (v.is_object()) {
        std::string s = "{";
        bool first = true;
        for (const auto& [key, item] : v.items()) {
            if (!first) s += ", ";
            first = false;
            s += Json(key).dump() + ": " + Inline(item);
        }
        return s + "}";
    }
    if (v.is_array()) {
        std::string s = "[";
        for (size_t i = 0; i < v.size(); ++i) s += (i ? ", " : "") + Inline(v[i]);
        return s + "]";
    }
    return v.dump(-1, ' ', false, Json::error_handler_t::strict);
}

// `lead` is what already stands on the line before the value (indent and key).
void Write(const Json& v, int indent, size_t lead, std::string& out) {
    const std::string line = Inline(v);
    // Scalars and empty containers have nothing to open, so they are written at any width. The
    // extra 1 reserves room for a trailing comma: after a lead of 19, a value of 100 bytes stays
    // and one of 101 opens.
    if (!v.is_structured() || v.empty() || lead + line.size() + 1 <= static_cast<size_t>(kLineWidth)) {
        out += line;
        return;
    }
    const std::string pad(static_cast<size_t>(indent + 2), ' ');
    const bool object = v.is_object();
    out += object ? "{\n" : "[\n";
    size_t i = 0;
    for (const auto& [key, item] : v.items()) {
        out += pad;
        if (object) out += Json(key).dump() + ": ";
        const size_t keyLead = pad.size() + (object ? Json(key).dump().size() + 2 : 0);
        Write(item, indent + 2, keyLead, out);
        out += ++i < v.size() ? ",\n" : "\n";
    }
    out += std::string(static_cast<size_t>(indent), ' ') + (object ? "}" : "]");
}

}  // namespace

std::string CompactLayout(const Json& value) {
    std::string out;
    Write(value, 0, 0, out);
    return out + "\n";
}

}  // namespace mapfmt
