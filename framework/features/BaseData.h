#pragma once
#include <string>
#include <vector>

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

    // The first record of a list with that id (or name), or null. Lookups are linear; the first match wins.
    template <class T>
    static T* FindById(std::vector<T>& list, int id) {
        for (auto& e : list)
            if (e.id == id) return &e;
        return nullptr;
    }
    template <class T>
    static T* FindByName(std::vector<T>& list, const std::string& name) {
        for (auto& e : list)
            if (e.name == name) return &e;
        return nullptr;
    }
};
