#pragma once
#include <string>

#include "engine/render/Material.h"

// A character's look: name, model templates, skin and its own copy of the body material.
class CharacterData {
public:
    std::string userName = "Player";
    std::string avatar;         // picture path; not set in this game
    std::string skin;           // picture path of the body texture
    std::string modelPrefab;    // template used in maps
    std::string modelUIPrefab;  // template used on menu stages
    eng::Material material;

    CharacterData() = default;
    // Looks the model and skin up in the game configuration; the last two are ignored.
    CharacterData(std::string userName, int modelId, int skinId, int inGamePoint, int rank);

    // A material asset (resources/<path>.json with the material's fields); empty gives the default.
    static eng::Material LoadMaterial(const std::string& path);
};
