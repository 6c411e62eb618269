#pragma once
#include <string>

#include "engine/core/Fields.h"
#include "engine/core/ScriptableObject.h"

// Settings of the record store, read from resources/LocalDataSettings.json.
class LocalDataSettings : public eng::ScriptableObject {
public:
    // Handed to the save-game facility with every read and write; only used when encoding is on.
    std::string password;

    void Reflect(eng::Fields& f) override { f("password", password); }
};
