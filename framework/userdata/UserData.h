#pragma once
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "framework/foundation/IObservable.h"
#include "framework/foundation/IObserver.h"
#include "framework/foundation/ObserverProvider.h"

// Base of every persisted record. A record is stored under its identifier (its class name)
// by LocalData and tells its observers about changes by scope.
class UserData : public IObservable {
public:
    // Set by operations that don't write at once; never reset (never persisted).
    bool dirty = false;
    ObserverProvider provider;

    ~UserData() override = default;

    // The record's identifier and file name: the simple name of its class.
    virtual const char* Identifier() const = 0;
    // The persisted fields.
    virtual void Reflect(eng::Fields& f) = 0;
    // First-run contents of a record created fresh.
    virtual void OnInit() {}
    // After the record was read or created: indexes and reconciling with the configuration.
    virtual void OnLoad() {}

    void Save();
    // Registers and at once calls the observer with the same scopes.
    void Subcribe(IObserver* observer, const std::vector<std::string>& scopes = {});
    void Unsubcribe(IObserver* observer);
    void Notify(const std::vector<std::string>& scopes);
    // Writes first, then notifies.
    void SaveAndNotify(const std::vector<std::string>& scopes);
};
