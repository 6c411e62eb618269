#pragma once
#include <string>
#include <vector>

class IObservable;

// Receives the changes of the scopes it subscribed for.
class IObserver {
public:
    virtual ~IObserver() = default;
    virtual void OnNotify(IObservable* data, const std::vector<std::string>& scopes) = 0;
};
