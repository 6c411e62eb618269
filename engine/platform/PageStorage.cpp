#include "engine/platform/PageStorage.h"

#include <utility>

#include "engine/core/Debug.h"
#include "engine/platform/MainThread.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng {

#ifdef __EMSCRIPTEN__
extern "C" EMSCRIPTEN_KEEPALIVE void od_page_storage_synced(int ok);

// FS.syncfs(false) copies the in-memory folder into IndexedDB.
EM_JS(void, od_page_storage_sync, (), {
    FS.syncfs(false, function(err) {
        if (err) console.warn("Saving to the browser's storage failed: " + err);
        _od_page_storage_synced(err ? 0 : 1);
    });
});
EM_JS(int, od_page_storage_ok, (), { return Module["odStorageOk"] === false ? 0 : 1; });
#endif

namespace {

struct PageStorageState {
    PageStorage::Sync sync;
    bool persistent = true;
    bool flushing = false;
    bool queued = false;
    int flushes = 0;
    int failures = 0;
    int generation = 0;  // a Reset while a copy runs: its end belongs to the old state
};

#ifdef __EMSCRIPTEN__
// The copy that runs; od_page_storage_synced ends it.
PageStorage::Done& WebPending() {
    static PageStorage::Done d;
    return d;
}
#endif

PageStorage::Sync PlatformSync() {
#ifdef __EMSCRIPTEN__
    return [](PageStorage::Done done) {
        WebPending() = std::move(done);
        od_page_storage_sync();
    };
#else
    return {};
#endif
}

PageStorageState Initial() {
    PageStorageState s;
    s.sync = PlatformSync();
#ifdef __EMSCRIPTEN__
    s.persistent = od_page_storage_ok() != 0;
#endif
    return s;
}

// Only the main thread reaches it (Changed turns the others away), so it needs no lock.
PageStorageState& PageStorageShared() {
    static PageStorageState s = Initial();
    return s;
}

void Start();

void Finished(int generation, bool ok) {
    PageStorageState& s = PageStorageShared();
    if (generation != s.generation) return;
    s.flushing = false;
    if (!ok) {
        // Said once: a full or failing store would otherwise fill the log at every save.
        if (s.failures++ == 0) Debug::LogWarning("Couldn't copy the saves to the browser's storage; trying again at the next save");
    }
    if (s.queued) {
        s.queued = false;
        Start();
    }
}

void Start() {
    PageStorageState& s = PageStorageShared();
    s.flushing = true;
    ++s.flushes;
    const int generation = s.generation;
    // Copy the function: a Done that runs at once may start the next copy through the same state.
    const PageStorage::Sync sync = s.sync;
    sync([generation](bool ok) { Finished(generation, ok); });
}

}  // namespace

#ifdef __EMSCRIPTEN__
extern "C" void od_page_storage_synced(int ok) {
    PageStorage::Done done = std::move(WebPending());
    WebPending() = nullptr;
    if (done) done(ok != 0);
}
#endif

void PageStorage::SetSync(Sync sync) { PageStorageShared().sync = std::move(sync); }
bool PageStorage::persistent() { return PageStorageShared().persistent; }
void PageStorage::SetPersistent(bool persistent) { PageStorageShared().persistent = persistent; }

void PageStorage::Changed() {
    // Worker threads write files too (sound caches, analytics). The browser runs none, and on the
    // desktop there is no copy to make, so their writes have nothing to start.
    if (!MainThread::IsMainThread()) return;
    PageStorageState& s = PageStorageShared();
    if (!s.sync || !s.persistent) return;
    if (s.flushing) {
        s.queued = true;
        return;
    }
    Start();
}

bool PageStorage::flushing() { return PageStorageShared().flushing; }
bool PageStorage::queued() { return PageStorageShared().queued; }
int PageStorage::flushes() { return PageStorageShared().flushes; }
int PageStorage::failures() { return PageStorageShared().failures; }

void PageStorage::Reset() {
    PageStorageState& s = PageStorageShared();
    const int generation = s.generation + 1;
    s = Initial();
    s.generation = generation;
}

}  // namespace eng
