#pragma once
#include <string>
#include <vector>

#include "engine/core/ScriptableObject.h"
#include "engine/math/Vector3.h"

namespace eng {

class Fields;

// A procedural clip for a rig of primitives: offsets of named bones over time.
// resources/Animations/Clips/<Name>.json:
//   { "length": 1.2, "loop": true,
//     "curves": [ {"bone": "Armature/Hips/Spine/ArmL", "property": "rotation", "keys": [[0, 0, 0, -20], [0.6, 0, 0, 40], ...]} ],
//     "events": [ {"time": 0.9, "function": "AnimAttackDone", "string": "Attack"} ] }
// Keys are [time, x, y, z]. Rotation is Euler degrees added to the bone's rest rotation,
// position is added to its rest position, scale multiplies its rest scale. The bone ""
// is the animator's own object (root motion).
class AnimationClip : public ScriptableObject {
public:
    enum class Property { Rotation, Position, Scale };

    struct Curve {
        std::string bone;
        std::string property = "rotation";
        std::vector<std::vector<float>> keys;
        // Eased between keys (zero tangents) unless set to false.
        bool smooth = true;
        Property kind = Property::Rotation;

        void Reflect(Fields& f);
        Vector3 Sample(float t) const;
        Vector3 Neutral() const;
    };

    struct Event {
        float time = 0.0f;
        std::string function;
        std::string stringParameter;
        int intParameter = 0;
        float floatParameter = 0.0f;
        // Which one of the three parameters the receiver gets (none when empty).
        enum class Arg { None, String, Int, Float } arg = Arg::None;

        void Reflect(Fields& f);
    };

    float length = 1.0f;
    bool loop = true;
    std::vector<Curve> curves;
    std::vector<Event> events;

    void Reflect(Fields& f) override;
    void OnLoaded() override;
    // Throws ContentError on bad keys, properties, times or lengths.
    void Validate(const std::string& file);
};

}  // namespace eng
