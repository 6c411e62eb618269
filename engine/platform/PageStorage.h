#pragma once
#include <functional>

namespace eng {

// The data folder's backing store in the browser. The page keeps the folder in memory and
// copies it to IndexedDB on request (PageStorage.pre.js mounts it and reads it in before the
// game starts). Every crash-safe write calls Changed(); the copy runs at most once at a time,
// and writes made while one runs are covered by one more copy when it ends.
// On the desktop there is no copy to make: the files are durable once written.
class PageStorage {
public:
    // Ends a copy: true when the store has everything that was written before it started.
    using Done = std::function<void(bool ok)>;
    // Starts a copy of the folder into the store and calls Done when it ends (later, or at once).
    using Sync = std::function<void(Done)>;

    // The copy in use; the browser build starts with IndexedDB's, the desktop with none.
    static void SetSync(Sync sync);
    // False when the browser gave the page no lasting storage (private mode, blocked storage):
    // the game plays on memory and nothing outlives the page.
    static bool persistent();
    static void SetPersistent(bool persistent);

    // A file of the data folder was written, replaced or removed. Calls from threads other than
    // the main one are ignored.
    static void Changed();
    // A copy is running / another one is due after it.
    static bool flushing();
    static bool queued();
    // Copies started so far, and how many of them failed.
    static int flushes();
    static int failures();

    // Back to the start: the platform's copy, persistent, nothing running (tests).
    static void Reset();
};

}  // namespace eng
