#pragma once
#include <GLES3/gl3.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/GlShader.h"
#include "engine/render/GpuResources.h"

namespace eng {

class Camera;
class Light;
class ShadowMap;
class SceneTarget;
class ParticleRenderer;
class UiRenderer;
class UiLayer;
class Texture;

// Draws one frame of the scene into the window's framebuffer: the shadow map, then for
// every enabled camera (by depth, in its viewport) the opaque meshes (instanced where mesh
// and material repeat), the sky, the transparent meshes back to front and the particles;
// then the UI over everything, from a layer redrawn only where the UI changed. Meshes with a
// coarse version draw it where they cover few pixels, and always into the shadow map.
// Needs a current GLES 3.0 context.
class FrameRenderer {
public:
    struct Stats {
        int drawCalls = 0;
        int instances = 0;
        int triangles = 0;        // of the meshes in the camera passes
        int shadowTriangles = 0;  // of the meshes drawn into the shadow map
        int shadowCasters = 0;
        int particles = 0;
        int uiBatches = 0;      // drawn into the UI layer this frame (0 when it was kept)
        bool uiRedrawn = false;
        int64_t uiPixels = 0;   // window pixels the UI layer is blended over
    };

    FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;
    ~FrameRenderer();

    // Renders at `width`×`height` pixels (the drawable size): Draw, then Present.
    void Render(int width, int height);
    // Everything but the window's own pixels: the shadow map, the UI layer and the 3D view
    // (into the scaled target, or straight into the window at full scale).
    void Draw(int width, int height);
    // Puts the drawn frame into the window: the scaled view blitted over it, the UI layer
    // blended on top. It may wait for the frame's drawing, so a caller that has other work
    // can do that first.
    void Present();
    // The last Draw went into the scaled target: the window holds nothing of it until Present.
    bool drewOffscreen() const { return offscreen_; }
    const Stats& stats() const { return stats_; }

    // Shadows can be switched off (benchmarks, slow machines).
    bool shadowsEnabled = true;
    // The 3D view is drawn at this fraction of the drawable size into an offscreen target and
    // scaled over the window (linear filtering); the UI is always drawn at full size.
    // 1 draws straight into the window. Kept within [kMinRenderScale, 1].
    float renderScale = 1.0f;
    static constexpr float kMinRenderScale = 0.25f;
    // A mesh with a coarse version draws it when its bounding sphere's radius on screen is
    // below this many pixels of the 3D view (half the segments are then within a pixel).
    static constexpr float kCoarseBelowPixels = 32.0f;
    // The scale for a renderer that shades pixels on the CPU, 1 for a real GPU.
    static float DefaultRenderScale(const char* glRenderer);
    // Side of the shadow map in texels (it follows the render scale).
    int shadowMapSize() const;
    // What the UI layer last drew again, in window pixels.
    const Rect& uiDamage() const;
    // Size of the last frame's 3D view in pixels.
    int sceneWidth() const { return sceneWidth_; }
    int sceneHeight() const { return sceneHeight_; }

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
        const GpuResources::MeshBuffers* mesh = nullptr;  // what the pass at hand draws: fine or coarse
        const GpuResources::MeshBuffers* fine = nullptr;
        const GpuResources::MeshBuffers* coarse = nullptr;  // null: the mesh has no coarse version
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
    // `scaleX`, `scaleY`: the scene target's size over the drawable size.
    void RenderCamera(const Camera& cam, float scaleX, float scaleY);
    // The first camera fills the view and paints every pixel of it (sky or colour).
    bool CamerasCoverView() const;
    void DrawSky(const Camera& cam, const Matrix4x4& viewProj);
    // Draws `order` (indices into items_) as runs of identical mesh and material.
    // Adds the triangles drawn to `triangles`.
    void DrawRuns(const std::vector<uint32_t>& order, ProgramUniforms* forceProgram, int& triangles);
    void SetFrameUniforms(ProgramUniforms& p, const Matrix4x4& viewProj, Vector3 cameraPos);
    void UploadInstances(const std::vector<uint32_t>& order);
    // The state an instanced run shares, as one key: the opaque sort orders by it (then by
    // depth) and the run test asks for equal keys, so a run always comes out whole. With
    // `groundLast` it also puts ground-like draws after the rest of their program; the run
    // test leaves that out, so the last draw before the ground may still join its run.
    static auto StateKey(const DrawItem& d, bool groundLast);
    static bool SameRun(const DrawItem& a, const DrawItem& b);

    std::unique_ptr<GpuResources> gpu_;
    std::unique_ptr<ShadowMap> shadowMap_;
    std::unique_ptr<SceneTarget> sceneTarget_;
    std::unique_ptr<ParticleRenderer> particles_;
    std::unique_ptr<UiRenderer> ui_;
    std::unique_ptr<UiLayer> uiLayer_;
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
    int sceneWidth_ = 0;
    int sceneHeight_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool offscreen_ = false;
};

}  // namespace eng
