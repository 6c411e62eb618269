#pragma once

namespace eng {
class Registry;

// Every engine library's components, asset loaders and backends, in the order the backends start.
void RegisterEngine(Registry& registry);

}  // namespace eng
