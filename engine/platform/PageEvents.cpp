#include "engine/platform/PageEvents.h"

#include "engine/core/ContentErrors.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/AudioUnlock.h"
#include "engine/platform/PageState.h"
#include "engine/platform/PageStorage.h"
#include "engine/platform/PlayerPrefs.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

namespace eng {

namespace {

#ifdef __EMSCRIPTEN__
EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    PageEvents::OnHidden(e->hidden != 0);
    return EM_FALSE;
}

class PageBackend final : public Subsystem {
public:
    PageBackend() {
        emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
        AudioUnlock::Install();
        PageEvents::PublishFrame();
        PageState::Publish();
    }
    void EndFrame() override {
        // Every half second is enough to tell a running game from a stuck one.
        if (Time::frameCount % 30 == 0) PageEvents::PublishFrame();
        PageState::Publish();
    }
    void Shutdown() override { emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr); }
};
#endif

}  // namespace

std::unique_ptr<Subsystem> PageEvents::CreateBackend() {
#ifdef __EMSCRIPTEN__
    return std::make_unique<PageBackend>();
#else
    return nullptr;
#endif
}

void PageEvents::OnHidden(bool hidden) {
    Application::SetPaused(hidden);
    PageState::Set("paused", Application::isPaused());
    PageState::Publish();  // a hidden page runs no frames that would
    if (!hidden) return;
    // A hidden page may never come back: the settings are written now, not at a quit that won't come.
    PlayerPrefs::Save();
    PageStorage::Changed();
}

void PageEvents::PublishFrame() {
    PageState::Set("frames", static_cast<double>(Time::frameCount));
    PageState::Set("contentErrors", static_cast<double>(ContentErrors::Count()));
    if (ContentErrors::Count() > 0) PageState::Set("firstContentError", ContentErrors::First());
    PageState::Set("savesKept", PageStorage::persistent());
    PageState::Set("saving", PageStorage::flushing() || PageStorage::queued());
}

}  // namespace eng
