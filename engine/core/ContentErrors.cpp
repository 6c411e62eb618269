#include "engine/core/ContentErrors.h"

#include <mutex>

#include "engine/core/Debug.h"

namespace eng {

namespace {
struct State {
    std::mutex lock;
    size_t count = 0;
    std::string first;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

void ContentErrors::Report(const std::string& message) {
    {
        std::lock_guard<std::mutex> hold(S().lock);
        if (S().count++ == 0) S().first = message;
    }
    Debug::LogError(message);
}

size_t ContentErrors::Count() {
    std::lock_guard<std::mutex> hold(S().lock);
    return S().count;
}

const std::string& ContentErrors::First() { return S().first; }

void ContentErrors::Reset() {
    std::lock_guard<std::mutex> hold(S().lock);
    S().count = 0;
    S().first.clear();
}

}  // namespace eng
