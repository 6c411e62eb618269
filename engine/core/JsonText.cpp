/*
 * Scans the raw text for bracket depth in one loop without recursion, and hands it to the nlohmann
 * parser only when that passes. Too deep and malformed text both end in a discarded value, so
 * callers check for that instead of catching parse exceptions.
 */
#include "engine/core/JsonText.h"

namespace eng {

bool JsonText::WithinDepth(std::string_view text, int maxDepth, std::string* why) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;  // the escaped character can't end the string
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With maxDepth 2, "[[1]]" passes, while "[[[1]]]" stops at byte 2, where the depth
            // would become 3.
            if (++depth > maxDepth) {
                if (why)
                    *why = "nested deeper than " + std::to_string(maxDepth) + " levels (at byte " + std::to_string(i) +
                           ")";
                return false;
            }
        } else if (c == ']' || c == '}') {
            // Bracket kinds aren't matched here; the parser rejects "[}".
            --depth;
        }
    }
    return true;
}

nlohmann::json JsonText::Parse(std::string_view text, std::string* why, int maxDepth) {
    if (!WithinDepth(text, maxDepth, why)) return nlohmann::json(nlohmann::json::value_t::discarded);
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {  // parse errors, and numbers out of range
        if (why) *why = e.what();
        return nlohmann::json(nlohmann::json::value_t::discarded);
    }
}

}  // namespace eng
