/*
 * Draws a frame in two steps: Draw gathers the meshes into items and renders the shadows, the UI
 * layer and then the cameras by rising depth; Present brings the result to the window and puts the
 * UI on top. The passes share items_ and order_: they sort indices instead of items, rewrite
 * sortDepth and the chosen mesh, and let DrawRuns turn neighbours of equal state into instanced
 * calls. Shadows must come before the cameras, as SetFrameUniforms reads their matrix and ready
 * flag. Present relies on the sizes and the offscreen flag left by the latest Draw.
 */
#include "engine/render/FrameRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <tuple>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneTarget.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/ShadowMap.h"
#include "engine/render/Texture.h"
#include "engine/render/UiDrawList.h"
#include "engine/render/UiLayer.h"
#include "engine/render/UiRenderer.h"

namespace eng {

namespace {

// The six planes of a clip matrix (GL convention), normals pointing inwards.
struct Frustum {
    Vector4 planes[6];
    // A visible point has -w <= x <= w, and the same for y and z, so row 3 plus or minus another
    // row gives a plane whose value is not negative inside. For the left plane, x + w >= 0 is the
    // point's dot product with r3 + r0.
    explicit Frustum(const Matrix4x4& m) {
        const Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
        const Vector4 p[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
        for (int i = 0; i < 6; ++i) {
            // Unit normals make the plane value a true distance, which Sees can compare with a
            // radius. A zero normal stays as it is to avoid dividing by zero.
            const float len = std::sqrt(p[i].x * p[i].x + p[i].y * p[i].y + p[i].z * p[i].z);
            planes[i] = len > 0.0f ? p[i] * (1.0f / len) : p[i];
        }
    }
    // A sphere is dropped when it lies wholly behind one plane. Near a corner of the frustum a
    // sphere outside can still pass, which costs a draw but loses nothing visible.
    bool Sees(Vector3 c, float r) const {
        for (const Vector4& p : planes)
            if (p.x * c.x + p.y * c.y + p.z * c.z + p.w < -r) return false;
        return true;
    }
};

void SetColor3(GLint loc, const Color& c, float k = 1.0f) { glUniform3f(loc, c.r * k, c.g * k, c.b * k); }

// Items this big (ground, water, track) are drawn after the others of their program, so the
// pixels covered by what stands on them fail the depth test instead of being shaded twice.
constexpr float kLargeRadius = 20.0f;
// Texels of the shadow map's side at full render scale: clearing and filling it is a good
// part of a software frame.
constexpr int kShadowMapSize = 1024;
// Software rasterisers spend most of a frame shading pixels: fewer of them, scaled up.
constexpr float kSoftwareRenderScale = 0.5f;

// Layers outside 0 to 31 have no bit and count as visible, which also keeps the shift in range.
// Mask 5 shows layers 0 and 2 but not 1.
bool LayerVisible(int mask, int layer) { return layer < 0 || layer > 31 || (mask & (1 << layer)) != 0; }

}  // namespace

void FrameRenderer::ProgramUniforms::Resolve() {
    viewProj = shader.Uniform("uViewProj");
    uvTransform = shader.Uniform("uUvTransform");
    time = shader.Uniform("uTime");
    texture = shader.Uniform("uTexture");
    shadowMap = shader.Uniform("uShadowMap");
    shadowMatrix = shader.Uniform("uShadowMatrix");
    shadowOn = shader.Uniform("uShadowOn");
    shadowStrength = shader.Uniform("uShadowStrength");
    shadowTexel = shader.Uniform("uShadowTexel");
    lightDir = shader.Uniform("uLightDir");
    lightColor = shader.Uniform("uLightColor");
    ambientSky = shader.Uniform("uAmbientSky");
    ambientEquator = shader.Uniform("uAmbientEquator");
    ambientGround = shader.Uniform("uAmbientGround");
    cameraPos = shader.Uniform("uCameraPos");
    fog = shader.Uniform("uFog");
    fogColor = shader.Uniform("uFogColor");
    skyHorizon = shader.Uniform("uSkyHorizon");
    smoothness = shader.Uniform("uSmoothness");
    textured = shader.Uniform("uTextured");
}

// Needs a current GL context. The mesh programs and the shadow caster share one pair of sources
// and differ by the defines passed in. Uniform locations belong to a linked program, so Resolve
// has to follow Build.
FrameRenderer::FrameRenderer() : gpu_(std::make_unique<GpuResources>()) {
    programs_[static_cast<int>(Program::Lit)].shader.Build("Standard", ShaderSources::meshVertex, ShaderSources::meshFragment,
                                                            "#define LIT 1");
    programs_[static_cast<int>(Program::Unlit)].shader.Build("Unlit", ShaderSources::meshVertex, ShaderSources::meshFragment);
    programs_[static_cast<int>(Program::Water)].shader.Build("Water", ShaderSources::meshVertex, ShaderSources::meshFragment,
                                                              "#define LIT 1\n#define WATER 1");
    shadowCaster_.shader.Build("ShadowCaster", ShaderSources::meshVertex, ShaderSources::meshFragment, "#define SHADOW_CASTER 1");
    for (auto& p : programs_) p.Resolve();
    shadowCaster_.Resolve();
    sky_.Build("Sky", ShaderSources::skyVertex, ShaderSources::skyFragment);
    skyInvViewProj_ = sky_.Uniform("uInvViewProj");
    skyCameraPos_ = sky_.Uniform("uCameraPos");
    skyTop_ = sky_.Uniform("uTop");
    skyHorizon_ = sky_.Uniform("uHorizon");
    skyBottom_ = sky_.Uniform("uBottom");
    skyLightDir_ = sky_.Uniform("uLightDir");
    skyLightColor_ = sky_.Uniform("uLightColor");
    glGenVertexArrays(1, &emptyVao_);
    glGenBuffers(1, &instanceBuffer_);
    whiteTexture_ = gpu_->Get(*Texture::White());
    shadowMap_ = std::make_unique<ShadowMap>(kShadowMapSize);
    sceneTarget_ = std::make_unique<SceneTarget>();
    particles_ = std::make_unique<ParticleRenderer>();
    ui_ = std::make_unique<UiRenderer>();
    uiLayer_ = std::make_unique<UiLayer>();
}

FrameRenderer::~FrameRenderer() {
    glDeleteVertexArrays(1, &emptyVao_);
    glDeleteBuffers(1, &instanceBuffer_);
}

float FrameRenderer::DefaultRenderScale(const char* glRenderer) {
    if (!glRenderer) return 1.0f;
    const std::string r = glRenderer;
    for (const char* soft : {"llvmpipe", "softpipe", "SwiftShader"})
        if (r.find(soft) != std::string::npos) return kSoftwareRenderScale;
    return 1.0f;
}

int FrameRenderer::shadowMapSize() const { return shadowMap_->size(); }
const Rect& FrameRenderer::uiDamage() const { return uiLayer_->lastDamage(); }

const Texture* FrameRenderer::TextureFor(const std::string& path) {
    if (path.empty()) return nullptr;
    auto it = textures_.find(path);
    if (it != textures_.end()) return it->second;
    const Texture* t = Resources::Load<Texture>(path);  // logs once when missing
    // A failed load is stored as null too, so a missing path is looked up once and not on every
    // frame.
    textures_.emplace(path, t);
    return t;
}

// Rebuilds the items from scratch, so an index into them is good only until the next call.
// Renderers without a mesh or GPU buffers yield no item.
void FrameRenderer::Collect() {
    items_.clear();
    for (MeshRenderer* r : MeshRenderer::allRenderers()) {
        const MeshFilter* mf = r->GetComponent<MeshFilter>();
        const Mesh* mesh = mf ? mf->sharedMesh() : nullptr;
        if (!mesh) continue;
        const GpuResources::MeshBuffers* buffers = gpu_->Get(*mesh);
        if (!buffers) continue;
        const Material& mat = r->material;
        DrawItem& d = items_.emplace_back();
        d.mesh = d.fine = buffers;
        d.coarse = mesh->coarse ? gpu_->Get(*mesh->coarse) : nullptr;
        d.program = mat.shader == "Water" ? Program::Water : mat.lit() ? Program::Lit : Program::Unlit;
        const Texture* tex = TextureFor(mat.texture);
        d.texture = tex ? gpu_->Get(*tex) : whiteTexture_;
        d.uvTransform = Vector4{mat.tiling.x, mat.tiling.y, mat.offset.x, mat.offset.y};
        d.smoothness = mat.smoothness;
        d.transparent = mat.transparent;
        d.castShadows = r->castShadows && !mat.transparent;
        d.layer = r->gameObject()->layer;
        const Matrix4x4& m = r->transform()->localToWorldMatrix();
        std::copy(std::begin(m.m), std::end(m.m), d.instance.model);
        d.instance.color[0] = mat.color.r, d.instance.color[1] = mat.color.g;
        d.instance.color[2] = mat.color.b, d.instance.color[3] = mat.color.a;
        d.instance.emission[0] = mat.emission.r, d.instance.emission[1] = mat.emission.g;
        // The fourth emission slot carries the receive-shadows flag, so items that differ in it
        // can still share an instanced call.
        d.instance.emission[2] = mat.emission.b, d.instance.emission[3] = r->receiveShadows ? 1.0f : 0.0f;
        const Bounds b = mesh->bounds();
        const Vector3 s = m.lossyScale();
        d.centre = m.MultiplyPoint3x4(b.center);
        // Half the box diagonal times the largest axis scale, so the sphere holds the box however
        // it is turned: extents (1, 2, 2) have length 3, and a scale of (1, 1, 2) makes the radius
        // 6.
        d.radius = b.extents.magnitude() * std::max({s.x, s.y, s.z});
        d.large = d.radius > kLargeRadius;
    }
}

void FrameRenderer::Render(int width, int height) {
    Draw(width, height);
    Present();
}

// Looks at the first camera in draw order alone, so cameras_ has to be sorted by then. A rect of
// (0, 0, 1, 1) with SolidColor covers the view; the same rect with Depth does not, because it
// leaves the old colour in place.
bool FrameRenderer::CamerasCoverView() const {
    if (cameras_.empty()) return false;
    const Camera& first = *cameras_.front();
    const Rect& r = first.rect;
    const bool paints = first.clearFlags == CameraClearFlags::Skybox || first.clearFlags == CameraClearFlags::SolidColor;
    return paints && r.x <= 0.0f && r.y <= 0.0f && r.x + r.width >= 1.0f && r.y + r.height >= 1.0f;
}

// Leaves the 3D image in the scene target or the window's own framebuffer, while the UI waits in
// its layer until Present.
void FrameRenderer::Draw(int width, int height) {
    stats_ = Stats{};
    // The first directional light shades the scene.
    light_ = Lighting{};
    for (const Light* l : Light::allLights()) {
        if (l->type != LightType::Directional) continue;
        light_.dir = l->transform()->forward();
        light_.color = l->color * l->intensity;
        light_.shadows = l->shadows != LightShadows::None && l->shadowStrength > 0.0f;
        light_.shadowStrength = std::clamp(l->shadowStrength, 0.0f, 1.0f);
        break;
    }
    Collect();

    cameras_.assign(Camera::allCameras().begin(), Camera::allCameras().end());
    // Equal depths keep the order of enabling. Sorting a copy leaves the camera list itself alone,
    // whose first entry Camera::main falls back on.
    std::stable_sort(cameras_.begin(), cameras_.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });

    // The shadow map keeps about the 3D view's density of pixels: a view drawn at half size
    // gets a map of half the side (a quarter of the texels to clear and fill).
    const float scale = std::clamp(renderScale, kMinRenderScale, 1.0f);
    const int shadowSize = scale > 0.5f ? kShadowMapSize : kShadowMapSize / 2;
    if (shadowMap_->size() != shadowSize) shadowMap_ = std::make_unique<ShadowMap>(shadowSize);
    const Camera* focus = Camera::main();
    RenderShadows(focus);

    // The UI before the 3D: the window's own pixels are then drawn in one go, which a tiling
    // GPU does without storing and reloading them.
    const UiDrawList& ui = UiDrawList::Build();
    stats_.uiRedrawn = uiLayer_->Update(ui, width, height, *ui_, *gpu_);
    if (stats_.uiRedrawn) stats_.uiBatches = static_cast<int>(ui.batches.size());
    stats_.drawCalls += stats_.uiBatches;

    width_ = width, height_ = height;
    sceneWidth_ = width, sceneHeight_ = height;
    offscreen_ = false;
    if (scale < 1.0f && !cameras_.empty()) {
        const int sw = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale)));
        const int sh = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)));
        // Both sides have to shrink and the target has to bind, else the window is drawn directly.
        // At scale 0.5 a 1280 x 720 window gives 640 x 360, while a side of 1 rounds back to 1 and
        // stays direct.
        offscreen_ = sw < width && sh < height && sceneTarget_->Bind(sw, sh);
        if (offscreen_) sceneWidth_ = sw, sceneHeight_ = sh;
    }
    if (!offscreen_) glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, sceneWidth_, sceneHeight_);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // What no camera paints is black. A view the first camera paints whole needs no clear of
    // its own (the camera clears its depth), and nothing of the last frame has to be loaded.
    if (CamerasCoverView()) {
        // A framebuffer object names its buffers as attachments, the window's default framebuffer
        // as GL_COLOR and GL_DEPTH; using the wrong set is a GL error.
        const GLenum target[2] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT}, window[2] = {GL_COLOR, GL_DEPTH};
        glInvalidateFramebuffer(GL_FRAMEBUFFER, 2, offscreen_ ? target : window);
    } else {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // Camera rects come in full-size pixels; these factors bring them to the scene's size. They
    // use the rounded sizes, so a rect over the whole view still ends at the target's edge.
    const float sx = static_cast<float>(sceneWidth_) / static_cast<float>(std::max(width, 1));
    const float sy = static_cast<float>(sceneHeight_) / static_cast<float>(std::max(height, 1));
    for (const Camera* cam : cameras_) RenderCamera(*cam, sx, sy);
    // The target's depth is done with; only its colour goes on to the window.
    if (offscreen_) {
        const GLenum depth = GL_DEPTH_ATTACHMENT;
        glInvalidateFramebuffer(GL_FRAMEBUFFER, 1, &depth);
    }
}

// Has to follow a Draw: it uses that call's sizes, offscreen flag and UI list, and adds to its
// stats.
void FrameRenderer::Present() {
    if (offscreen_)
        sceneTarget_->BlitToWindow(width_, height_);
    else
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width_, height_);
    if (uiLayer_->ready()) {
        uiLayer_->Composite();
        stats_.uiPixels = uiLayer_->coveredPixels();
        stats_.drawCalls += stats_.uiPixels > 0;
    } else {
        ui_->Draw(UiDrawList::Current(), width_, height_, *gpu_);
    }
    // Nothing reads the window's depth after this.
    const GLenum depth = GL_DEPTH;
    glInvalidateFramebuffer(GL_FRAMEBUFFER, 1, &depth);
}

// Fills the shadow map as seen from the light and sets shadowReady_ only when something was drawn.
// On an early return the flag stays false, and SetFrameUniforms then sends 0 as uShadowOn.
void FrameRenderer::RenderShadows(const Camera* focus) {
    shadowReady_ = false;
    if (!shadowsEnabled || !light_.shadows || !focus) return;
    shadowMap_->Fit(*focus, light_.dir, RenderSettings::look.shadowDistance);
    // Culling goes by the light's volume, not the camera's: an item behind the viewer can still
    // throw its shadow into view.
    const Frustum frustum(shadowMap_->lightViewProj());
    order_.clear();
    for (uint32_t i = 0; i < items_.size(); ++i) {
        const DrawItem& d = items_[i];
        if (d.castShadows && LayerVisible(focus->cullingMask, d.layer) && frustum.Sees(d.centre, d.radius)) order_.push_back(i);
    }
    // Ground-like casters last and, inside a run, nearest the light first: what stands on the
    // ground hides it from the light, and hidden texels fail the depth test before any work.
    for (uint32_t i : order_) {
        DrawItem& d = items_[i];
        d.sortDepth = Vector3::Dot(d.centre, light_.dir);
        d.mesh = d.coarse ? d.coarse : d.fine;  // shadows are soft: the outline's corners don't show
    }
    std::sort(order_.begin(), order_.end(), [this](uint32_t ia, uint32_t ib) {
        const DrawItem& a = items_[ia];
        const DrawItem& b = items_[ib];
        if (a.large != b.large) return b.large;
        // Equal meshes have to be neighbours, since this pass starts a new instanced call at each
        // change of mesh.
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        return a.sortDepth < b.sortDepth;
    });
    stats_.shadowCasters = static_cast<int>(order_.size());
    if (order_.empty()) return;  // nothing casts: skip clearing the map at all
    shadowMap_->BeginPass();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth a little away from the light, so that lit surfaces don't shadow
    // themselves through rounding.
    glPolygonOffset(1.5f, 3.0f);
    shadowCaster_.shader.Use();
    glUniformMatrix4fv(shadowCaster_.viewProj, 1, GL_FALSE, shadowMap_->lightViewProj().data());
    glUniform4f(shadowCaster_.uvTransform, 1, 1, 0, 0);
    DrawRuns(order_, &shadowCaster_, stats_.shadowTriangles);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    shadowMatrix_ = shadowMap_->textureMatrix();
    shadowReady_ = true;
}

// Leaves p's program in use; the values stay with that program until set again. Texture units are
// fixed: 0 for the item's texture, 1 for the shadow map, which RenderCamera binds.
void FrameRenderer::SetFrameUniforms(ProgramUniforms& p, const Matrix4x4& viewProj, Vector3 cameraPos) {
    const EnvironmentLook& look = RenderSettings::look;
    p.shader.Use();
    glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, viewProj.data());
    glUniform1f(p.time, static_cast<float>(Time::time));
    glUniform1i(p.texture, 0);
    glUniform1i(p.shadowMap, 1);
    glUniformMatrix4fv(p.shadowMatrix, 1, GL_FALSE, shadowMatrix_.data());
    glUniform1f(p.shadowOn, shadowReady_ ? 1.0f : 0.0f);
    glUniform1f(p.shadowStrength, light_.shadowStrength);
    const float texel = 1.0f / static_cast<float>(shadowMap_->size());
    glUniform2f(p.shadowTexel, texel, texel);
    glUniform3f(p.lightDir, light_.dir.x, light_.dir.y, light_.dir.z);
    SetColor3(p.lightColor, light_.color);
    SetColor3(p.ambientSky, look.ambientSkyColor, look.ambientIntensity);
    SetColor3(p.ambientEquator, look.ambientEquatorColor, look.ambientIntensity);
    SetColor3(p.ambientGround, look.ambientGroundColor, look.ambientIntensity);
    glUniform3f(p.cameraPos, cameraPos.x, cameraPos.y, cameraPos.z);
    glUniform4f(p.fog, look.fogStartDistance, look.fogEndDistance, look.fog ? 1.0f : 0.0f, 0.0f);
    SetColor3(p.fogColor, look.fogColor);
    SetColor3(p.skyHorizon, look.skyHorizonColor);
}

// Items with equal keys can share one instanced call. The program leads, so that it changes as
// rarely as possible; with groundLast the large items follow the small ones of the same program.
// Colour and emission are absent because they travel with each instance. SameRun passes false, so
// size alone doesn't split a run.
auto FrameRenderer::StateKey(const DrawItem& d, bool groundLast) {
    const Vector4& uv = d.uvTransform;
    return std::make_tuple(d.program, groundLast && d.large, d.mesh, d.texture, d.smoothness, uv.x, uv.y, uv.z, uv.w);
}

bool FrameRenderer::SameRun(const DrawItem& a, const DrawItem& b) { return StateKey(a, false) == StateKey(b, false); }

void FrameRenderer::UploadInstances(const std::vector<uint32_t>& order) {
    instanceScratch_.clear();
    for (uint32_t i : order) instanceScratch_.push_back(items_[i].instance);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const size_t bytes = instanceScratch_.size() * sizeof(InstanceData);
    if (bytes > instanceCapacity_) {
        // Grows to at least double, so a slowly growing scene rarely reallocates: with 1000 bytes
        // held, a need for 1200 gives 2000. The old contents are lost, which is fine as the whole
        // list is uploaded next.
        instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_DYNAMIC_DRAW);
    }
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instanceScratch_.data());
}

// Draws the items in the given order, one instanced call for each stretch of compatible
// neighbours, and never reorders them. With forceProgram the caller has that program in use with
// its uniforms set, and only a change of mesh ends a stretch. The count is added to triangles, so
// several views add up.
void FrameRenderer::DrawRuns(const std::vector<uint32_t>& order, ProgramUniforms* forceProgram, int& triangles) {
    if (order.empty()) return;
    UploadInstances(order);
    const ProgramUniforms* bound = forceProgram;
    size_t i = 0;
    while (i < order.size()) {
        const DrawItem& first = items_[order[i]];
        // j ends one past the run: meshes A, A, B give calls over [0, 2) and [2, 3).
        size_t j = i + 1;
        while (j < order.size() && (forceProgram ? items_[order[j]].mesh == first.mesh : SameRun(first, items_[order[j]]))) ++j;
        if (!forceProgram) {
            ProgramUniforms& p = programs_[static_cast<int>(first.program)];
            if (&p != bound) {
                p.shader.Use();
                bound = &p;
            }
            glUniform4f(p.uvTransform, first.uvTransform.x, first.uvTransform.y, first.uvTransform.z, first.uvTransform.w);
            glUniform1f(p.smoothness, first.smoothness);
            glUniform1f(p.textured, first.texture != whiteTexture_ ? 1.0f : 0.0f);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, first.texture);
        }
        glBindVertexArray(first.mesh->vao);
        // The pointers below take the buffer bound at this moment. The run's start goes into their
        // offsets, since the draw call has no base instance: a run beginning at position 5 skips 5
        // records.
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        const size_t base = i * sizeof(InstanceData);
        const GLsizei stride = sizeof(InstanceData);
        // A matrix takes four attribute slots of four floats, here 3 to 6, at byte offsets 0, 16,
        // 32 and 48, which relies on model being first in InstanceData. Divisor 1 advances per
        // instance rather than per vertex.
        for (GLuint a = 0; a < 4; ++a) {
            glEnableVertexAttribArray(3 + a);
            glVertexAttribPointer(3 + a, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(base + a * 4 * sizeof(float)));
            glVertexAttribDivisor(3 + a, 1);
        }
        glEnableVertexAttribArray(7);
        glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(base + offsetof(InstanceData, color)));
        glVertexAttribDivisor(7, 1);
        glEnableVertexAttribArray(8);
        glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + offsetof(InstanceData, emission)));
        glVertexAttribDivisor(8, 1);
        glDrawElementsInstanced(GL_TRIANGLES, first.mesh->indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(j - i));
        ++stats_.drawCalls;
        stats_.instances += static_cast<int>(j - i);
        triangles += first.mesh->indexCount / 3 * static_cast<int>(j - i);
        i = j;
    }
    glBindVertexArray(0);
}

// Draws one camera inside its own rectangle: opaque items, sky, transparent items, then particles.
// The blended ones come last because they need the finished background.
void FrameRenderer::RenderCamera(const Camera& cam, float scaleX, float scaleY) {
    const Rect pr = cam.pixelRect();
    const GLint vx = static_cast<GLint>(std::lround(pr.x * scaleX)), vy = static_cast<GLint>(std::lround(pr.y * scaleY));
    const GLsizei vw = static_cast<GLsizei>(std::lround(pr.width * scaleX)),
                  vh = static_cast<GLsizei>(std::lround(pr.height * scaleY));
    if (vw <= 0 || vh <= 0) return;
    glViewport(vx, vy, vw, vh);
    // The viewport does not limit glClear but the scissor does, so a camera clears its own
    // rectangle alone.
    glEnable(GL_SCISSOR_TEST);
    glScissor(vx, vy, vw, vh);
    glDepthMask(GL_TRUE);
    switch (cam.clearFlags) {
        case CameraClearFlags::Skybox:
            // Colour needs no clear: DrawSky later fills what the opaque items leave open.
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::SolidColor:
            glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }

    const Matrix4x4 view = cam.worldToCameraMatrix();
    const Matrix4x4 viewProj = cam.projectionMatrix() * view;
    const Vector3 camPos = cam.transform()->position();
    const Vector3 camFwd = cam.transform()->forward();
    const Frustum frustum(viewProj);

    for (auto& p : programs_) SetFrameUniforms(p, viewProj, camPos);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap_->depthTexture());
    glActiveTexture(GL_TEXTURE0);

    // Pixels of the view per unit of size at unit depth (perspective) or anywhere (orthographic).
    const float halfHeight = 0.5f * static_cast<float>(vh);
    // With 1080 pixels and 60 degrees this is 540 / 0.577, about 935: a radius of 1 at depth 10
    // spans some 94 pixels.
    const float pixelsPerUnit = cam.orthographic ? halfHeight / std::max(cam.orthographicSize, 1e-4f)
                                                 : halfHeight / std::tan(cam.fieldOfView * 0.5f * 0.017453292f);

    // Opaque: grouped into runs, nearest first inside a run.
    order_.clear();
    for (uint32_t i = 0; i < items_.size(); ++i) {
        DrawItem& d = items_[i];
        if (!LayerVisible(cam.cullingMask, d.layer) || !frustum.Sees(d.centre, d.radius)) continue;
        // Set before transparent items are filtered out, because their sort below reads it too.
        d.sortDepth = Vector3::Dot(d.centre - camPos, camFwd);
        // The shadow pass may have left the coarse mesh chosen.
        d.mesh = d.fine;
        if (d.coarse) {
            const float depth = cam.orthographic ? 1.0f : d.sortDepth;
            // Compares the radius in pixels with the limit, multiplied out by depth so that
            // nothing is divided. In perspective the first test keeps full detail for items behind
            // the camera or close around it.
            if (depth > d.radius && d.radius * pixelsPerUnit < kCoarseBelowPixels * depth) d.mesh = d.coarse;
        }
        if (!d.transparent) order_.push_back(i);
    }
    // State comes first and depth only breaks ties, so nearest-first holds inside a run and not
    // across the whole view.
    std::sort(order_.begin(), order_.end(), [this](uint32_t ia, uint32_t ib) {
        const DrawItem& a = items_[ia];
        const DrawItem& b = items_[ib];
        return std::tuple_cat(StateKey(a, true), std::tie(a.sortDepth)) <
               std::tuple_cat(StateKey(b, true), std::tie(b.sortDepth));
    });
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    DrawRuns(order_, nullptr, stats_.triangles);

    if (cam.clearFlags == CameraClearFlags::Skybox) DrawSky(cam, viewProj);

    // Transparent: back to front, one run per stretch of equal neighbours.
    order_.clear();
    for (uint32_t i = 0; i < items_.size(); ++i) {
        const DrawItem& d = items_[i];
        if (d.transparent && LayerVisible(cam.cullingMask, d.layer) && frustum.Sees(d.centre, d.radius)) order_.push_back(i);
    }
    // The farthest goes first, as blending needs what lies behind already drawn. Grouping by state
    // would break that order, so runs form here only where neighbours happen to match.
    std::stable_sort(order_.begin(), order_.end(),
                     [this](uint32_t a, uint32_t b) { return items_[a].sortDepth > items_[b].sortDepth; });
    if (!order_.empty()) {
        glEnable(GL_BLEND);
        // Alpha has its own factors so that it adds up as coverage: 0.5 over 0.5 gives 0.75, where
        // the colour factors would give 0.5.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent items are still tested against the opaque depth but write none, so they do
        // not hide what is blended later.
        glDepthMask(GL_FALSE);
        for (auto& p : programs_) SetFrameUniforms(p, viewProj, camPos);
        DrawRuns(order_, nullptr, stats_.triangles);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }

    ParticleRenderer::Frame pf;
    pf.viewProj = viewProj;
    pf.cameraPos = camPos;
    pf.cameraRight = cam.transform()->right();
    pf.cameraUp = cam.transform()->up();
    pf.cameraForward = camFwd;
    pf.cullingMask = cam.cullingMask;
    const EnvironmentLook& look = RenderSettings::look;
    pf.fog = Vector4{look.fogStartDistance, look.fogEndDistance, look.fog ? 1.0f : 0.0f, 0.0f};
    pf.fogColor = look.fogColor;
    const ParticleRenderer::Counts pc = particles_->Draw(pf, *this);
    stats_.drawCalls += pc.drawCalls;
    stats_.particles += pc.particles;
    glDisable(GL_SCISSOR_TEST);
}

// Fills the pixels the opaque items left open with a single triangle. Expects depth testing to be
// on, and turns culling and depth writes back on for the passes after it.
void FrameRenderer::DrawSky(const Camera& cam, const Matrix4x4& viewProj) {
    const EnvironmentLook& look = RenderSettings::look;
    sky_.Use();
    const Matrix4x4 inv = viewProj.inverse();
    glUniformMatrix4fv(skyInvViewProj_, 1, GL_FALSE, inv.data());
    const Vector3 p = cam.transform()->position();
    glUniform3f(skyCameraPos_, p.x, p.y, p.z);
    SetColor3(skyTop_, look.skyTopColor);
    SetColor3(skyHorizon_, look.skyHorizonColor);
    SetColor3(skyBottom_, look.skyBottomColor);
    glUniform3f(skyLightDir_, light_.dir.x, light_.dir.y, light_.dir.z);
    SetColor3(skyLightColor_, light_.color);
    glDepthMask(GL_FALSE);
    // Less-or-equal lets a fragment at the far plane, depth 1, pass over a cleared buffer; plain
    // less would reject it.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    ++stats_.drawCalls;
}

}  // namespace eng
