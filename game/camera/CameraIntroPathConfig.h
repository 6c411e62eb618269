#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class CameraIntroPath;

// Several intro paths, authored as child objects.
class CameraIntroPathConfig : public eng::Behaviour {
public:
    std::vector<eng::Ref<CameraIntroPath>> lsPath;

    void AddPath();
    void DeletePath();
    void ClearPath();

    void Reflect(eng::Fields& f) override;
};
