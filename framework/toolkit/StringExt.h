#pragma once
#include <string>

class StringExt {
public:
    // Each word's first letter upper case and the rest lower case; words written all
    // in capitals are kept as they are (acronyms).
    static std::string ToTitleCase(const std::string& str);
    // Removes every U+0020 space.
    static std::string RemoveSpace(const std::string& str);
};
