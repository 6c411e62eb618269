#pragma once
#include <nlohmann/json.hpp>
#include <string>

// The layout maps and hazard prefabs are kept in, so a course reads (and diffs) one piece at a
// time: a value that fits on its line stays on it (every vector, most components, a whole
// transform); anything longer opens one entry per line. Key order is kept as written.
namespace mapfmt {

constexpr int kLineWidth = 120;

std::string CompactLayout(const nlohmann::ordered_json& value);

}  // namespace mapfmt
