#include "engine/platform/PageState.h"

#include <nlohmann/json.hpp>

#include "engine/core/GlobalState.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng {

namespace {

#ifdef __EMSCRIPTEN__
// The page sees a parsed copy: data only, never code.
EM_JS(void, od_page_state_publish, (const char* json), {
    window["obstacleDash"] = Object.freeze(JSON.parse(UTF8ToString(json)));
});
#endif

bool g_changed = false;

nlohmann::json& State() {
    static nlohmann::json s = [] {
        GlobalState::Enrol("PageState", &PageState::Reset, GlobalState::Engine);
        return nlohmann::json::object();
    }();
    return s;
}

template <typename T>
void Put(const std::string& key, const T& value) {
    nlohmann::json& s = State();
    if (s.contains(key) && s[key] == value) return;
    s[key] = value;
    g_changed = true;
}

}  // namespace

void PageState::Set(const std::string& key, const std::string& text) { Put(key, text); }
void PageState::Set(const std::string& key, double number) { Put(key, number); }
void PageState::Set(const std::string& key, bool flag) { Put(key, flag); }

void PageState::Publish() {
    if (!g_changed) return;
    g_changed = false;
#ifdef __EMSCRIPTEN__
    od_page_state_publish(Json().c_str());
#endif
}

// Text that is not UTF-8 (a name read from a damaged file) is replaced, never thrown on.
std::string PageState::Json() { return State().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }

void PageState::Reset() {
    State() = nlohmann::json::object();
    g_changed = false;
}

}  // namespace eng
