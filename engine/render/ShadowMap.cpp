/*
 * Keeps a depth texture drawn from the light's side and the matrices for filling and sampling it.
 * Fit comes first and stores the light's view-projection; BeginPass then binds and clears the
 * target for the casters, and textureMatrix turns the same projection into lookup coordinates.
 * BeginPass leaves its framebuffer and viewport set, so the scene pass must set its own.
 */
#include "engine/render/ShadowMap.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace eng {

ShadowMap::ShadowMap(int size) : size_(size) {
    glGenTextures(1, &depth_);
    glBindTexture(GL_TEXTURE_2D, depth_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size_, size_, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With comparison on, a lookup returns the share of texels at or beyond the given depth, as
    // the mesh shader's sampler2DShadow needs.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    const GLenum none = GL_NONE;
    // There is no colour attachment, so colour output and reading are turned off.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

ShadowMap::~ShadowMap() {
    glDeleteFramebuffers(1, &fbo_);
    glDeleteTextures(1, &depth_);
}

void ShadowMap::Fit(const Camera& camera, Vector3 lightDir, float distance) {
    // A sphere around the view slice [near, distance]: its size doesn't change as the camera
    // turns, so the texel grid stays put.
    const Transform* t = camera.transform();
    const float farD = std::min(distance, camera.farClipPlane);
    const float nearD = camera.nearClipPlane;
    float radius;
    Vector3 centre;
    if (camera.orthographic) {
        const float h = camera.orthographicSize, w = h * camera.aspect();
        const float depth = (farD - nearD) * 0.5f;
        centre = t->position() + t->forward() * (nearD + depth);
        radius = std::sqrt(w * w + h * h + depth * depth);
    } else {
        const float tanY = std::tan(camera.fieldOfView * 0.5f * 0.017453292f);
        const float tanX = tanY * camera.aspect();
        const float k2 = tanX * tanX + tanY * tanY;
        // The centre along the view axis that is equally far from the near and far corners.
        const float z = std::clamp(0.5f * (farD + nearD) * (1.0f + k2), nearD, farD);
        centre = t->position() + t->forward() * z;
        const float dn = std::sqrt((z - nearD) * (z - nearD) + nearD * nearD * k2);
        const float df = std::sqrt((farD - z) * (farD - z) + farD * farD * k2);
        // The two are equal unless z was clamped. With near 1, far 9 and k2 = 0.5, z is 7.5 and
        // both distances are about 6.54.
        radius = std::max(dn, df);
    }
    // Rounding up hides tiny float differences that would otherwise change the texel size between
    // frames.
    radius = std::ceil(radius);
    Vector3 dir = lightDir.normalized();
    if (dir.sqrMagnitude() < 1e-6f) dir = Vector3{0, -1, 0};
    // A nearly vertical light would be parallel to the usual up vector and leave the rotation
    // undefined, so Z takes over.
    const Vector3 up = std::abs(dir.y) > 0.99f ? Vector3{0, 0, 1} : Vector3{0, 1, 0};
    const Quaternion rot = Quaternion::LookRotation(dir, up);
    // Snap the centre to the texel grid in light space.
    const float texel = 2.0f * radius / static_cast<float>(size_);
    const Quaternion inv = Quaternion::Inverse(rot);
    Vector3 ls = inv * centre;
    // With radius 64 and size 2048 a texel is 0.0625, so x = 10.1 becomes 10.0625. Shadow edges
    // then don't shimmer as the camera moves. Depth isn't part of the grid and stays unsnapped.
    ls.x = std::floor(ls.x / texel) * texel;
    ls.y = std::floor(ls.y / texel) * texel;
    centre = rot * ls;
    const float back = radius + 60.0f;  // casters behind the box (tall things, far hills)
    const Vector3 eye = centre - dir * back;
    // The flip gives points ahead of the eye a negative z, the GL view convention.
    const Matrix4x4 view = Matrix4x4::Scale({1, 1, -1}) * Matrix4x4::TRS(eye, rot, Vector3{1, 1, 1}).inverse();
    // The depth range ends at the sphere's far side: radius 7 puts the eye 67 behind the centre
    // and the far plane at 74.
    viewProj_ = Matrix4x4::Ortho(-radius, radius, -radius, radius, 0.0f, back + radius) * view;
}

void ShadowMap::BeginPass() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, size_, size_);
    glDisable(GL_SCISSOR_TEST);
    // The clear below obeys the depth mask, which an earlier pass may have turned off.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
}

Matrix4x4 ShadowMap::textureMatrix() const {
    // Clip [-1, 1] to texture [0, 1].
    Matrix4x4 bias = Matrix4x4::Scale({0.5f, 0.5f, 0.5f});
    // Depth is shifted as well, because the lookup compares it with stored values from 0 to 1.
    bias(0, 3) = bias(1, 3) = bias(2, 3) = 0.5f;
    return bias * viewProj_;
}

}  // namespace eng
