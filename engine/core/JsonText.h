#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace eng {

// Parsing JSON that comes from outside the program (saves, scripts, inboxes, downloads,
// content). nlohmann's values copy and print themselves recursively, so a document nested
// a few hundred thousand levels deep would overflow the stack later on; the nesting is
// checked before parsing and anything deeper than the limit is refused.
class JsonText {
public:
    // Far deeper than anything the game writes or reads; far shallower than the stack allows.
    static constexpr int kMaxDepth = 256;

    // False (with why) when brackets outside strings nest deeper than maxDepth.
    static bool WithinDepth(std::string_view text, int maxDepth = kMaxDepth, std::string* why = nullptr);
    // The parsed value, or a discarded value (with why) for bad JSON or too deep a nesting.
    static nlohmann::json Parse(std::string_view text, std::string* why = nullptr, int maxDepth = kMaxDepth);
};

}  // namespace eng
