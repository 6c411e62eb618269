#pragma once
#include <string>

#include "framework/features/BaseData.h"

// One map of the play list; the template is a prefab resource path ("Maps/Map1").
class MapConfig : public BaseData {
public:
    std::string mapPrefab;
    std::string mapImg;
    bool useRandom = false;  // may be picked at random after the last map

    using BaseData::BaseData;
    void Reflect(eng::Fields& f) override {
        BaseData::Reflect(f);
        f("mapPrefab", mapPrefab);
        f("mapImg", mapImg);
        f("useRandom", useRandom);
    }
};
