#pragma once
#include <string>

#include "engine/core/Fields.h"

// Base of every configuration record: an id drawn once when the entry is authored
// (stored with the asset afterwards) and a name.
class BaseData {
public:
    int id = 0;
    std::string name;

    BaseData() = default;
    // Authoring: a fresh id.
    explicit BaseData(std::string name);
    virtual ~BaseData() = default;

    virtual void Reflect(eng::Fields& f) {
        f("id", id);
        f("name", name);
    }

    // A uniform draw in 0 .. 2147483646.
    static int NewId();
};
