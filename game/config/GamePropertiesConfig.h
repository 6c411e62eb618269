/*
 * Adds a single integer to the BaseData record; Reflect handles the base fields first.
 */
#pragma once
#include "framework/features/BaseData.h"

// A named integer property.
class GamePropertiesConfig : public BaseData {
public:
    int value = 0;

    using BaseData::BaseData;
    void Reflect(eng::Fields& f) override {
        BaseData::Reflect(f);
        f("value", value);
    }
};
