/*
 * Draws two 64-bit numbers from one process-wide generator and prints them side by side as a
 * single hex id.
 */
#include "engine/platform/RandomId.h"

#include <cstdio>
#include <random>

namespace eng {

std::string RandomId() {
    static std::mt19937_64 gen = [] {
        std::random_device rd;
        std::seed_seq seq{rd(), rd(), rd(), rd(), rd(), rd(), rd(), rd()};
        return std::mt19937_64(seq);
    }();
    // 32 digits and the terminating null.
    char buf[33];
    std::snprintf(buf, sizeof buf, "%016llx%016llx", static_cast<unsigned long long>(gen()),
                  static_cast<unsigned long long>(gen()));
    return buf;
}

}  // namespace eng
