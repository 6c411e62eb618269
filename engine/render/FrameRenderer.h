#pragma once
#include <GLES3/gl3.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/GlShader.h"
#include "engine/render/GpuResources.h"

namespace eng {

class Camera;
class Light;
class ShadowMap;
class ParticleRenderer;
class UiRenderer;
class Texture;

// Draws one frame of the scene into the current GL framebuffer: the shadow map, then for
// every enabled camera (by depth, in its viewport) the opaque meshes (instanced where mesh
// and material repeat), the sky, the transparent meshes back to front and the particles;
// then the UI draw list over everything. Needs a current GLES 3.0 context.
class FrameRenderer {
public:
    struct Stats {
        int drawCalls = 0;
        int instances = 0;
        int shadowCasters = 0;
        int particles = 0;
        int uiBatches = 0;
    };

    FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;
    ~FrameRenderer();

    // Renders at `width`×`height` pixels (the drawable size).
    void Render(int width, int height);
    const Stats& stats() const { return stats_; }

    // Shadows can be switched off (benchmarks, slow machines).
    bool shadowsEnabled = true;
    float shadowDistance = 40.0f;

    // The texture of a resource path, looked up once (missing pictures are remembered as such).
    const Texture* TextureFor(const std::string& path);
    GpuResources& gpu() { return *gpu_; }

private:
    enum class Program { Lit, Unlit, Water, Count };

    struct InstanceData {
        float model[16];
        float color[4];
        float emission[4];  // w: receives shadows
    };
    struct DrawItem {
        const GpuResources::MeshBuffers* mesh = nullptr;
        Program program = Program::Lit;
        GLuint texture = 0;
        Vector4 uvTransform;
        float smoothness = 0.2f;
        bool transparent = false;
        bool castShadows = true;
        int layer = 0;
        Vector3 centre;  // world bounding sphere
        float radius = 0.0f;
        float sortDepth = 0.0f;
        bool large = false;  // ground-like: drawn after what stands on it
        InstanceData instance{};
    };
    struct ProgramUniforms {
        GlShader shader;
        GLint viewProj = -1, uvTransform = -1, time = -1, texture = -1, shadowMap = -1, shadowMatrix = -1, shadowOn = -1,
              shadowStrength = -1, shadowTexel = -1, lightDir = -1, lightColor = -1, ambientSky = -1, ambientEquator = -1,
              ambientGround = -1, cameraPos = -1, fog = -1, fogColor = -1, skyHorizon = -1, smoothness = -1, textured = -1;
        void Resolve();
    };
    struct Lighting {
        Vector3 dir{0, -1, 0};
        Color color = Color::black();
        float shadowStrength = 0.0f;
        bool shadows = false;
    };

    void Collect();
    void RenderShadows(const Camera* focus);
    void RenderCamera(const Camera& cam);
    void DrawSky(const Camera& cam, const Matrix4x4& viewProj);
    // Draws `order` (indices into items_) as runs of identical mesh and material.
    void DrawRuns(const std::vector<uint32_t>& order, ProgramUniforms* forceProgram);
    void SetFrameUniforms(ProgramUniforms& p, const Matrix4x4& viewProj, Vector3 cameraPos);
    void UploadInstances(const std::vector<uint32_t>& order);
    static bool SameRun(const DrawItem& a, const DrawItem& b);

    std::unique_ptr<GpuResources> gpu_;
    std::unique_ptr<ShadowMap> shadowMap_;
    std::unique_ptr<ParticleRenderer> particles_;
    std::unique_ptr<UiRenderer> ui_;
    ProgramUniforms programs_[static_cast<int>(Program::Count)];
    ProgramUniforms shadowCaster_;
    GlShader sky_;
    GLint skyInvViewProj_ = -1, skyCameraPos_ = -1, skyTop_ = -1, skyHorizon_ = -1, skyBottom_ = -1, skyLightDir_ = -1,
          skyLightColor_ = -1;
    GLuint emptyVao_ = 0;
    GLuint instanceBuffer_ = 0;
    size_t instanceCapacity_ = 0;
    GLuint whiteTexture_ = 0;

    std::vector<DrawItem> items_;
    std::vector<uint32_t> order_;
    std::vector<InstanceData> instanceScratch_;
    std::vector<Camera*> cameras_;
    std::unordered_map<std::string, const Texture*> textures_;
    Lighting light_;
    bool shadowReady_ = false;
    Matrix4x4 shadowMatrix_ = Matrix4x4::identity();
    Stats stats_;
};

}  // namespace eng
