/*
 * Rewrites copies of strings, leaving the argument untouched.
 */
#include "framework/toolkit/StringExt.h"

#include <cctype>

std::string StringExt::ToTitleCase(const std::string& str) {
    std::string out = str;
    size_t i = 0;
    while (i < out.size()) {
        while (i < out.size() && !std::isalpha(static_cast<unsigned char>(out[i]))) ++i;
        // A word starts at a letter and runs on through digits and apostrophes, so "don't" becomes
        // "Don't", not "Don'T".
        size_t end = i;
        bool allUpper = true;
        while (end < out.size() && (std::isalnum(static_cast<unsigned char>(out[end])) || out[end] == '\'')) {
            if (std::islower(static_cast<unsigned char>(out[end]))) allUpper = false;
            ++end;
        }
        // One lower-case letter is enough to recase the word: "NASA" stays, "iPhone" becomes
        // "Iphone".
        if (end > i && !allUpper) {
            out[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[i])));
            for (size_t k = i + 1; k < end; ++k) out[k] = static_cast<char>(std::tolower(static_cast<unsigned char>(out[k])));
        }
        // No word is left when end equals i; the extra step then ends the loop.
        i = end == i ? i + 1 : end;
    }
    return out;
}

std::string StringExt::RemoveSpace(const std::string& str) {
    std::string out;
    out.reserve(str.size());
    for (char c : str)
        if (c != ' ') out.push_back(c);
    return out;
}
