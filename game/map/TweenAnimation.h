#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

// A tween authored on an object in content: moves, turns or scales the object's local
// transform. It is kept after it completes, so code can restart it by id.
class TweenAnimation : public eng::Behaviour {
public:
    enum class Kind { Move, Rotate, Scale };

    std::string id;
    Kind kind = Kind::Move;
    bool useFrom = false;  // start from `from` instead of the current value
    eng::Vector3 from;
    eng::Vector3 to;
    bool relative = false;  // `to` is an offset from the start value
    float duration = 1.0f;
    float delay = 0.0f;
    eng::Ease ease = eng::Ease::OutQuad;
    int loops = 1;  // -1 for ever
    eng::LoopType loopType = eng::LoopType::Restart;
    bool autoPlay = true;

    // Plays the tween again from its start.
    void DORestart();
    eng::Tween* tween() const { return _tween.get(); }

    // Restarts every tween with this id on the object.
    static int Restart(eng::GameObject* go, const std::string& tweenId);

    void Start() override;
    void OnDestroy() override;
    void Reflect(eng::Fields& f) override;

private:
    void Create();
    eng::Ref<eng::Tween> _tween;
    eng::Vector3 _origin;
    bool _originTaken = false;
};

template <>
struct eng::EnumNames<TweenAnimation::Kind> {
    static constexpr const char* names[] = {"Move", "Rotate", "Scale"};
};
