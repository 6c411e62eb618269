#pragma once

// Marks a record that can be handed to observers.
class IObservable {
public:
    virtual ~IObservable() = default;
};
