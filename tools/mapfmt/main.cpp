// Keeps maps and hazard prefabs in their compact layout (see CompactLayout.h).
//   od-mapfmt FILE...          rewrites each file in the layout
//   od-mapfmt --check FILE...  lists the files that are not in it; exit 1 if any
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/mapfmt/CompactLayout.h"

int main(int argc, char** argv) {
    bool check = false;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--check")
            check = true;
        else
            files.push_back(a);
    }
    if (files.empty()) {
        std::cerr << "usage: od-mapfmt [--check] FILE...\n";
        return 2;
    }
    int unformatted = 0;
    for (const std::string& file : files) {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            std::cerr << file << ": cannot be read\n";
            return 2;
        }
        std::stringstream text;
        text << in.rdbuf();
        nlohmann::ordered_json value;
        try {
            value = nlohmann::ordered_json::parse(text.str());
        } catch (const nlohmann::json::exception& e) {
            std::cerr << file << ": " << e.what() << "\n";
            return 2;
        }
        const std::string laid = mapfmt::CompactLayout(value);
        if (laid == text.str()) continue;
        if (check) {
            std::cout << file << ": not in the compact layout (run od-mapfmt on it)\n";
            ++unformatted;
            continue;
        }
        std::ofstream(file, std::ios::binary | std::ios::trunc) << laid;
    }
    return unformatted ? 1 : 0;
}
