#pragma once
#include <string>

namespace eng {

// 128 random bits as 32 lowercase hex digits, from a generator seeded once per process: ids that
// must not repeat across runs (a device, an analytics event).
std::string RandomId();

}  // namespace eng
