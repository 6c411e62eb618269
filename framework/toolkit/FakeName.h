#pragma once
#include <string>
#include <vector>

// Made-up player nicknames, drawn from a built-in list.
class FakeName {
public:
    static constexpr int kCount = 1138;

    // The whole list, built on first use.
    static const std::vector<std::string>& nameList();
    // A uniformly chosen entry; the same name may come twice in a row.
    static std::string RandomName();
};
