/*
 * Keeps one process-wide tally of content errors: Report counts a message, remembers it if it is
 * the first since Reset, and then logs it.
 */
#include "engine/core/ContentErrors.h"

#include <mutex>

#include "engine/core/Debug.h"

namespace eng {

namespace {
struct ContentErrorsState {
    std::mutex lock;
    size_t count = 0;
    std::string first;
};
// Built on first use, so a report made during static initialisation still finds its state ready.
ContentErrorsState& ContentErrorsShared() {
    static ContentErrorsState s;
    return s;
}
}  // namespace

void ContentErrors::Report(const std::string& message) {
    {
        // The inner block releases the lock before logging, so logging code that calls back into
        // this class can't deadlock on the non-recursive mutex.
        std::lock_guard<std::mutex> hold(ContentErrorsShared().lock);
        if (ContentErrorsShared().count++ == 0) ContentErrorsShared().first = message;
    }
    Debug::LogError(message);
}

size_t ContentErrors::Count() {
    std::lock_guard<std::mutex> hold(ContentErrorsShared().lock);
    return ContentErrorsShared().count;
}

const std::string& ContentErrors::First() { return ContentErrorsShared().first; }

void ContentErrors::Reset() {
    std::lock_guard<std::mutex> hold(ContentErrorsShared().lock);
    ContentErrorsShared().count = 0;
    ContentErrorsShared().first.clear();
}

}  // namespace eng
