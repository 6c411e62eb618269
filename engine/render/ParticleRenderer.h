#pragma once
#include <GLES3/gl3.h>

#include <set>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/GlShader.h"

namespace eng {

class FrameRenderer;
class ParticleSystem;

// Draws every enabled particle system as camera-facing quads, one instanced draw per
// system, systems back to front. Systems with nothing to show yet still get their texture
// and blend drawn once (invisibly), so the first burst costs no more than any other frame.
class ParticleRenderer {
public:
    struct Frame {
        Matrix4x4 viewProj;
        Vector3 cameraPos, cameraRight, cameraUp, cameraForward;
        int cullingMask = -1;
        Vector4 fog;  // start, end, on
        Color fogColor;
    };
    struct Counts {
        int drawCalls = 0;
        int particles = 0;
    };

    ParticleRenderer();
    ParticleRenderer(const ParticleRenderer&) = delete;
    ParticleRenderer& operator=(const ParticleRenderer&) = delete;
    ~ParticleRenderer();

    Counts Draw(const Frame& frame, FrameRenderer& renderer);

private:
    struct Instance {
        float centerSize[4];
        float color[4];
        float rotation;
    };
    // A texture and blend the particle shader has drawn with.
    struct Look {
        GLuint texture = 0;
        bool additive = false;
        bool operator<(const Look& o) const { return texture != o.texture ? texture < o.texture : additive < o.additive; }
        bool operator==(const Look& o) const { return texture == o.texture && additive == o.additive; }
    };
    GlShader shader_;
    GLint viewProj_ = -1, camRight_ = -1, camUp_ = -1, texture_ = -1, cameraPos_ = -1, fog_ = -1, fogColor_ = -1, additive_ = -1;
    GLuint vao_ = 0, quad_ = 0, instances_ = 0;
    size_t capacity_ = 0;
    std::vector<Instance> scratch_;
    std::vector<std::pair<float, ParticleSystem*>> order_;
    std::set<Look> prepared_;
    std::vector<Look> unprepared_;
};

}  // namespace eng
