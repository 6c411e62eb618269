/*
 * Gathers the particles of the enabled systems that pass the camera's layer mask into one instance
 * buffer, then draws them as blended quads. Draw collects and sorts the systems, fills the buffer
 * in that order, and walks the same order again to find each system's slice. Textures are resolved
 * through the FrameRenderer passed in. The set of looks already drawn lasts across frames, so each
 * look is warmed up once.
 */
#include "engine/render/ParticleRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/Texture.h"

namespace eng {

ParticleRenderer::ParticleRenderer() {
    shader_.Build("Particles", ShaderSources::particleVertex, ShaderSources::particleFragment);
    viewProj_ = shader_.Uniform("uViewProj");
    camRight_ = shader_.Uniform("uCamRight");
    camUp_ = shader_.Uniform("uCamUp");
    texture_ = shader_.Uniform("uTexture");
    cameraPos_ = shader_.Uniform("uCameraPos");
    fog_ = shader_.Uniform("uFog");
    fogColor_ = shader_.Uniform("uFogColor");
    additive_ = shader_.Uniform("uAdditive");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &quad_);
    glGenBuffers(1, &instances_);
    glBindVertexArray(vao_);
    // Two triangles as a strip, counter-clockwise on screen.
    const float corners[8] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
    glBindBuffer(GL_ARRAY_BUFFER, quad_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // Attribute 0 keeps divisor 0 and steps per vertex; attributes 1 to 3 are set in Draw and step
    // per instance.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindVertexArray(0);
}

// Needs the GL context the objects were made in to be current.
ParticleRenderer::~ParticleRenderer() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &quad_);
    glDeleteBuffers(1, &instances_);
}

ParticleRenderer::Counts ParticleRenderer::Draw(const Frame& f, FrameRenderer& renderer) {
    Counts counts;
    order_.clear();
    unprepared_.clear();
    for (ParticleSystem* ps : ParticleSystem::allSystems()) {
        const int layer = ps->gameObject()->layer;
        // A layer outside 0 to 31 has no bit in the mask and is drawn regardless; the range test
        // also keeps the shift valid.
        if (layer >= 0 && layer < 32 && !(f.cullingMask & (1 << layer))) continue;
        const Texture* tex = renderer.TextureFor(ps->texture);
        const Look look{renderer.gpu().Get(tex ? *tex : *Texture::White()), ps->additive};
        if (!prepared_.count(look) && std::find(unprepared_.begin(), unprepared_.end(), look) == unprepared_.end())
            unprepared_.push_back(look);
        // Comes after the look is noted, so that an idle system still gets its warm-up.
        if (ps->particleCount() == 0) continue;
        // Depth is the distance of the system's origin along the view direction. Particles within
        // a system are not sorted.
        order_.emplace_back(Vector3::Dot(ps->transform()->position() - f.cameraPos, f.cameraForward), ps);
    }
    if (order_.empty() && unprepared_.empty()) return counts;
    // Farthest first, as blending needs. Stable, so systems at equal depth keep their enable order
    // and don't flicker.
    std::stable_sort(order_.begin(), order_.end(), [](const auto& a, const auto& b) { return a.first > b.first; });

    // One upload for the frame; each system draws its slice.
    scratch_.clear();
    for (const auto& [depth, ps] : order_) {
        const bool local = ps->simulationSpace == SimulationSpace::Local;
        const Matrix4x4& m = ps->transform()->localToWorldMatrix();
        for (const ParticleSystem::Particle& p : ps->particles()) {
            // Local particles follow the emitter's current matrix; world ones were placed at
            // birth. Only the position is transformed, so the emitter's scale leaves the size
            // alone.
            const Vector3 w = local ? m.MultiplyPoint3x4(p.position) : p.position;
            scratch_.push_back(Instance{{w.x, w.y, w.z, p.size}, {p.color.r, p.color.g, p.color.b, p.color.a}, p.rotation});
        }
    }
    // The index just past the real particles, where the warm-up instance goes.
    const size_t emptyInstance = scratch_.size();
    if (!unprepared_.empty()) scratch_.push_back(Instance{});  // size 0: covers no pixel
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    const size_t bytes = scratch_.size() * sizeof(Instance);
    // The buffer only grows, at least doubling to make reallocation rare. An Instance is 36 bytes:
    // going from 100 particles (3600 bytes) to 110 (3960) allocates 7200.
    if (bytes > capacity_) {
        capacity_ = std::max(bytes, capacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), scratch_.data());

    shader_.Use();
    glUniformMatrix4fv(viewProj_, 1, GL_FALSE, f.viewProj.data());
    glUniform3f(camRight_, f.cameraRight.x, f.cameraRight.y, f.cameraRight.z);
    glUniform3f(camUp_, f.cameraUp.x, f.cameraUp.y, f.cameraUp.z);
    glUniform3f(cameraPos_, f.cameraPos.x, f.cameraPos.y, f.cameraPos.z);
    glUniform4f(fog_, f.fog.x, f.fog.y, f.fog.z, f.fog.w);
    glUniform3f(fogColor_, f.fogColor.r, f.fogColor.g, f.fogColor.b);
    glUniform1i(texture_, 0);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    // Particles are hidden by nearer solid geometry but write no depth, so they don't cut holes in
    // one another.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    const GLsizei stride = sizeof(Instance);
    const auto draw = [&](Look look, size_t first, size_t n) {
        glBindTexture(GL_TEXTURE_2D, look.texture);
        // Additive adds light and leaves the target's alpha as it was; the other blend covers what
        // is behind and accumulates alpha.
        if (look.additive)
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUniform1f(additive_, look.additive ? 1.0f : 0.0f);
        // The slice is chosen by moving the attribute pointers, as GLES 3.0 has no base-instance
        // draw. With first = 100 the base is byte 3600, colour starts at 3616 and rotation at
        // 3632.
        const size_t base = first * sizeof(Instance);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(base));
        glVertexAttribDivisor(1, 1);
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(base + 4 * sizeof(float)));
        glVertexAttribDivisor(2, 1);
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(base + 8 * sizeof(float)));
        glVertexAttribDivisor(3, 1);
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(n));
    };
    size_t first = 0;
    for (const auto& [depth, ps] : order_) {
        const size_t n = ps->particles().size();
        const Texture* tex = renderer.TextureFor(ps->texture);
        draw(Look{renderer.gpu().Get(tex ? *tex : *Texture::White()), ps->additive}, first, n);
        ++counts.drawCalls;
        counts.particles += static_cast<int>(n);
        // Must advance in the order scratch_ was filled, or systems would draw each other's
        // particles.
        first += n;
    }
    // A software rasteriser compiles a shader for each texture and blend it meets, which
    // takes a good part of a frame: an idle system (an effect waiting for its moment) gets
    // that done now with a particle of size 0, not on the frame it bursts.
    for (const Look& look : unprepared_) {
        draw(look, emptyInstance, 1);
        prepared_.insert(look);
    }
    // Leaves blending off, and depth writes and culling on, for whatever draws next.
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    return counts;
}

}  // namespace eng
