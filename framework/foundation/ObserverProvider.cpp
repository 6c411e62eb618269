/*
 * Keeps a list of observers per scope and calls them in the order they subscribed. Notify goes
 * through the given scopes and then the empty one, so an observer listed under several of them is
 * called once for each. Observers are held as plain pointers and have to unsubscribe before they
 * are destroyed.
 */
#include "framework/foundation/ObserverProvider.h"

#include <algorithm>

void ObserverProvider::Subcribe(IObserver* observer, const std::vector<std::string>& scopes) {
    // Subscribing without scopes means subscribing to everything.
    const std::vector<std::string> all = scopes.empty() ? std::vector<std::string>{""} : scopes;
    for (const std::string& scope : all) {
        auto& list = GetByScope(scope);
        if (std::find(list.begin(), list.end(), observer) == list.end()) list.push_back(observer);
    }
}

void ObserverProvider::Unsubcribe(IObserver* observer) {
    for (auto& [scope, list] : observerMaps) {
        auto it = std::find(list.begin(), list.end(), observer);
        // One erase per list is enough, since Subcribe doesn't add an observer twice to a scope.
        if (it != list.end()) list.erase(it);
    }
}

void ObserverProvider::Notify(IObservable* data, const std::vector<std::string>& scopes) {
    std::vector<std::string> delivery = scopes;
    if (std::find(delivery.begin(), delivery.end(), "") == delivery.end()) delivery.push_back("");
    for (const std::string& scope : delivery) {
        // A snapshot: observers may subscribe or leave while being told.
        const std::vector<IObserver*> observers = GetByScope(scope);
        for (IObserver* o : observers) {
            const auto& live = GetByScope(scope);
            // An earlier observer may have removed this one, which might no longer exist, so the
            // live list decides.
            if (std::find(live.begin(), live.end(), o) == live.end()) continue;
            // Observers get the caller's scopes, without the "" added for delivery.
            o->OnNotify(data, scopes);
        }
    }
}

std::vector<IObserver*>& ObserverProvider::GetByScope(const std::string& scope) { return observerMaps[scope]; }
