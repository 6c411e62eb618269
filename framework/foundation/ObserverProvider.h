#pragma once
#include <map>
#include <string>
#include <vector>

#include "framework/foundation/IObservable.h"
#include "framework/foundation/IObserver.h"

// Scope-keyed publish and subscribe. Observers of the empty scope "" hear every notification.
class ObserverProvider {
public:
    void Subcribe(IObserver* observer, const std::vector<std::string>& scopes);
    void Unsubcribe(IObserver* observer);
    void Notify(IObservable* data, const std::vector<std::string>& scopes);
    std::vector<IObserver*>& GetByScope(const std::string& scope);

private:
    std::map<std::string, std::vector<IObserver*>> observerMaps;
};
