#pragma once
#include <string>

#include "engine/core/Fields.h"
#include "framework/features/AssetRef.h"
#include "framework/features/BigNumber.h"

class CurrencyConfig;
class IObserver;

// One balance of the player; never below 0 after an addition.
class Currency {
public:
    int id = 0;
    std::string name;
    double value = 0.0;

    Currency() = default;
    explicit Currency(const CurrencyConfig& config);
    virtual ~Currency() = default;

    void Reflect(eng::Fields& f) {
        f("id", id);
        f("name", name);
        f("value", value);
    }

    // The configuration with this id, or null when it is no longer configured.
    CurrencyConfig* Config() const;
    SpriteRef Icon() const;
    std::string Name() const;

    virtual double Value() const { return value; }
    virtual double LastValue() const { return lastValue; }
    virtual double DiffFromLastValue() const { return value - lastValue; }
    // Spending is adding a negative amount.
    virtual void AddValue(double addedValue, bool saveAndNotify);
    virtual void AddValue(const BigNumber& addedValue, bool saveAndNotify);
    virtual std::string ValueString() const;

    void Subscibe(IObserver* observer);
    void Unsubcribe(IObserver* observer);
    void Notify();
    // Notifies, then writes the currency record.
    void SaveAndNotiy();

protected:
    double lastValue = 0.0;
};
