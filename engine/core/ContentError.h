#pragma once
#include <stdexcept>
#include <string>

namespace eng {

// Bad content: names the file, the JSON path and what was expected.
class ContentError : public std::runtime_error {
public:
    ContentError(const std::string& file, const std::string& jsonPath, const std::string& expected)
        : std::runtime_error(file + ": " + (jsonPath.empty() ? "<root>" : jsonPath) + ": " + expected),
          file_(file),
          path_(jsonPath) {}
    const std::string& file() const { return file_; }
    const std::string& jsonPath() const { return path_; }

private:
    std::string file_;
    std::string path_;
};

}  // namespace eng
