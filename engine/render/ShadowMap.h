#pragma once
#include <GLES3/gl3.h>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace eng {

class Camera;

// The directional light's depth map: an orthographic box around the part of the view
// closest to the camera, snapped to whole texels so shadows don't crawl as the camera moves.
class ShadowMap {
public:
    explicit ShadowMap(int size = 2048);
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;
    ~ShadowMap();

    // Places the box for `camera` and a light travelling along `lightDir`.
    void Fit(const Camera& camera, Vector3 lightDir, float distance);
    // Binds the depth target and clears it.
    void BeginPass() const;

    const Matrix4x4& lightViewProj() const { return viewProj_; }
    // World to shadow-map texture coordinates (xy in [0, 1], depth in z).
    Matrix4x4 textureMatrix() const;
    GLuint depthTexture() const { return depth_; }
    int size() const { return size_; }

private:
    int size_;
    GLuint fbo_ = 0;
    GLuint depth_ = 0;
    Matrix4x4 viewProj_ = Matrix4x4::identity();
};

}  // namespace eng
