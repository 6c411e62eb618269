/*
 * Holds the GLSL ES 3.00 text for drawing meshes, sky, particles and UI, as vertex and fragment
 * pairs whose varyings must agree in name and type. The mesh pair works out ambient light, fog and
 * the shadow coordinate per vertex, and leaves the sun, the shadow lookup and highlights to the
 * pixel. WATER, LIT, SHADOW_CASTER and GRAYSCALE select variants; their defines have to go in
 * after the #version line, which GLSL requires to come first. The wave phases stand in both mesh
 * stages and must change together, or the shading slides off the moving surface.
 */
#include "engine/render/ShaderSources.h"

namespace eng {

// Attribute slots: 0 position, 1 normal, 2 uv; per instance 3..6 model matrix, 7 colour,
// 8 emission (rgb) with the receive-shadows switch in w.
const char* const ShaderSources::meshVertex = R"(#version 300 es
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aEmission;
uniform mat4 uViewProj;
uniform vec4 uUvTransform;  // tiling xy, offset zw
uniform float uTime;
uniform vec3 uCameraPos;
uniform vec4 uFog;              // start, end, on, unused
uniform mat4 uShadowMatrix;
uniform vec3 uLightDir;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientEquator;
uniform vec3 uAmbientGround;
out vec3 vWorld;
out float vFog;
out vec3 vShadowCoord;  // the shadow map's projection is affine: exact when interpolated
out vec3 vAmbient;
out vec3 vNormal;
out vec2 vUv;
flat out vec4 vColor;     // per instance: no interpolation needed
flat out vec4 vEmission;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
#ifdef WATER
    world.y += 0.06 * sin(world.x * 0.9 + uTime * 1.7) + 0.05 * sin(world.z * 1.3 + uTime * 1.3);
#endif
    vWorld = world.xyz;
    // Exact for translate-rotate-scale matrices: divide by the squared axis scales.
    vec3 s2 = vec3(dot(aModel0.xyz, aModel0.xyz), dot(aModel1.xyz, aModel1.xyz), dot(aModel2.xyz, aModel2.xyz));
    vNormal = mat3(model) * (aNormal / max(s2, vec3(1e-8)));
    vec3 n = normalize(vNormal);
    vAmbient = n.y >= 0.0 ? mix(uAmbientEquator, uAmbientSky, n.y) : mix(uAmbientEquator, uAmbientGround, -n.y);
    // Pushed off the surface along the normal, more where the light grazes it.
    float ndl = max(dot(n, -uLightDir), 0.0);
    vShadowCoord = (uShadowMatrix * vec4(world.xyz + n * (0.04 + 0.06 * (1.0 - ndl)), 1.0)).xyz;
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vColor = aColor;
    vEmission = aEmission;
    vFog = uFog.z > 0.5 ? clamp((distance(world.xyz, uCameraPos) - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0) : 0.0;
    gl_Position = uViewProj * world;
}
)";

// Shadow() returns 1 for fully lit, and skips both fetches for surfaces facing away, instances
// that receive no shadow and points outside the map. With one of its two samples blocked at
// strength 0.8, s * 0.5 is 0.5 and the result 0.6. Shoulder() leaves values up to 0.7 alone and
// bends the rest towards 1: 1.0 comes out as 0.7 + 0.3 / 2 = 0.85. Emission is added before the
// shoulder, so glow is compressed too; fog is mixed in after it, so a fully fogged pixel is
// exactly uFogColor. The shadow caster variant writes plain white, as the shadow lookup compares
// depth.
const char* const ShaderSources::meshFragment = R"(#version 300 es
precision highp float;
precision highp sampler2DShadow;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
flat in vec4 vColor;
flat in vec4 vEmission;
in float vFog;
in vec3 vShadowCoord;
in vec3 vAmbient;
uniform sampler2D uTexture;
uniform float uTextured;        // 0: the white texture, skip the fetch
uniform sampler2DShadow uShadowMap;
uniform float uShadowOn;        // 0 without a shadow map
uniform float uShadowStrength;
uniform vec2 uShadowTexel;
uniform vec3 uLightDir;         // the way the light travels
uniform vec3 uLightColor;       // colour times intensity
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec3 uSkyHorizon;
uniform float uSmoothness;
uniform float uTime;
out vec4 fragColor;

#ifdef SHADOW_CASTER
void main() { fragColor = vec4(1.0); }
#else
float Shadow(float ndl) {
    if (uShadowOn < 0.5 || vEmission.w < 0.5 || ndl <= 0.0) return 1.0;
    vec3 c = vShadowCoord;
    if (c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
    // Two bilinear comparisons across the diagonal: a soft edge at half the cost of four.
    vec2 o = uShadowTexel * 0.6;
    float s = texture(uShadowMap, vec3(c.xy + vec2(-o.x, o.y), c.z));
    s += texture(uShadowMap, vec3(c.xy + vec2(o.x, -o.y), c.z));
    return mix(1.0, s * 0.5, uShadowStrength);
}

// Soft shoulder above 0.7 so bright, lit colours don't clip flat (and shadows stay visible).
vec3 Shoulder(vec3 c) {
    vec3 over = max(c - 0.7, 0.0);
    return min(c, vec3(0.7)) + over / (1.0 + over / 0.3);
}

void main() {
    vec4 albedo = vColor;
    if (uTextured > 0.5) albedo *= texture(uTexture, vUv);
#ifdef LIT
    vec3 n = normalize(vNormal);
    vec3 v = normalize(uCameraPos - vWorld);
#ifdef WATER
    // Two crossing wave trains bend the normal; the sky shows at grazing angles.
    vec2 w = vWorld.xz;
    float t = uTime;
    vec2 grad = vec2(0.9 * cos(w.x * 0.9 + t * 1.7), 1.3 * cos(w.y * 1.3 + t * 1.3));
    grad += 0.35 * cos((w.x + w.y) * 2.3 + t * 2.9);
    n = normalize(n + vec3(-grad.x, 0.0, -grad.y) * 0.12);
    float f = 1.0 - max(dot(n, v), 0.0);
    float fresnel = f * f * f;
    albedo.rgb = mix(albedo.rgb, uSkyHorizon, fresnel * 0.6);
    float crest = sin(w.x * 0.9 + t * 1.7) + sin(w.y * 1.3 + t * 1.3);
    albedo.rgb += vec3(0.12) * smoothstep(1.4, 1.9, crest);
#endif
    float ndl = max(dot(n, -uLightDir), 0.0);
    float shadow = Shadow(ndl);
    vec3 color = albedo.rgb * (vAmbient + uLightColor * (ndl * shadow));
    if (uSmoothness > 0.0) {
        // Schlick's stand-in for pow(x, gloss): no exp/log per pixel.
        vec3 h = normalize(v - uLightDir);
        float x = max(dot(n, h), 0.0);
        float gloss = mix(8.0, 96.0, uSmoothness);
        float spec = x / (gloss - gloss * x + x) * uSmoothness * 0.6;
        color += uLightColor * (spec * shadow);
    }
#else
    vec3 color = albedo.rgb;
#endif
    color += vEmission.rgb;
    fragColor = vec4(mix(Shoulder(color), uFogColor, vFog), albedo.a);
}
#endif
)";

// The corners come from gl_VertexID alone, so no vertex buffer is read: vertices 0, 1 and 2 land
// at (-1, -1), (3, -1) and (-1, 3), which encloses the whole clip square. With z equal to w the
// depth is 1.0, so over a buffer cleared to 1.0 a GL_LESS test would reject the sky, while
// GL_LEQUAL lets it fill what nothing nearer has covered.
const char* const ShaderSources::skyVertex = R"(#version 300 es
precision highp float;
uniform mat4 uInvViewProj;
out vec4 vFar;
void main() {
    // One triangle that covers the screen, on the far plane. The far point is interpolated
    // in homogeneous form (exact under linear interpolation) and divided per pixel.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vFar = uInvViewProj * vec4(p, 1.0, 1.0);
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The upper gradient reaches uTop at a height of about 0.71 and the lower one reaches uBottom at
// -1/3. At y = 0.5, up is first 0.7, then 1 - 0.3 * 0.3 = 0.91. The glow adds a wide halo (s to
// the 48th) and a tight disc (s to the 1024th: s64 squared four times). At the 0.9 cutoff the halo
// is only about 0.002 of the light colour, so skipping the rest of the sky leaves no visible edge
// unless the light is very strong.
const char* const ShaderSources::skyFragment = R"(#version 300 es
precision highp float;
in vec4 vFar;
uniform vec3 uCameraPos;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
out vec4 fragColor;
void main() {
    vec3 dir = normalize(vFar.xyz / vFar.w - uCameraPos);
    float y = dir.y;
    // Eased gradients without pow: quick rise off the horizon, slow towards the top.
    float up = clamp(y * 1.4, 0.0, 1.0);
    up = 1.0 - (1.0 - up) * (1.0 - up);
    float down = clamp(-y * 3.0, 0.0, 1.0);
    vec3 c = y >= 0.0 ? mix(uHorizon, uTop, up) : mix(uHorizon, uBottom, down);
    // A soft glow around the sun (powers by squaring).
    float s = max(dot(dir, -uLightDir), 0.0);
    if (s > 0.9) {
        float s2 = s * s, s4 = s2 * s2, s8 = s4 * s4, s16 = s8 * s8, s32 = s16 * s16, s64 = s32 * s32;
        float s1024 = s64 * s64;
        s1024 *= s1024;
        s1024 *= s1024;
        s1024 *= s1024;
        c += uLightColor * (s32 * s16 * 0.35 + s1024 * 0.6);
    }
    fragColor = vec4(c, 1.0);
}
)";

// Per vertex: corner in [-0.5, 0.5]²; per instance: centre and size, colour, rotation.
const char* const ShaderSources::particleVertex = R"(#version 300 es
precision highp float;
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCenterSize;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aRotation;
uniform mat4 uViewProj;
uniform vec3 uCamRight;
uniform vec3 uCamUp;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
    float a = radians(aRotation);
    vec2 c = vec2(cos(a) * aCorner.x - sin(a) * aCorner.y, sin(a) * aCorner.x + cos(a) * aCorner.y);
    vec3 world = aCenterSize.xyz + (uCamRight * c.x + uCamUp * c.y) * aCenterSize.w;
    vUv = aCorner + 0.5;
    vColor = aColor;
    vWorld = world;
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// Fog is worked out per pixel here, with start, end and switch in uFog as for meshes: start 20,
// end 60 and distance 30 give f = 0.25. The 1e-3 floor avoids a division by zero when start and
// end are equal. Additive particles fade to black, which adds nothing to the picture; mixing in
// the fog colour would make distant ones brighten the fog. Alpha is left as it was.
const char* const ShaderSources::particleFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
uniform sampler2D uTexture;
uniform vec3 uCameraPos;
uniform vec4 uFog;
uniform vec3 uFogColor;
uniform float uAdditive;
out vec4 fragColor;
void main() {
    vec4 c = texture(uTexture, vUv) * vColor;
    if (uFog.z > 0.5) {
        float f = clamp((distance(vWorld, uCameraPos) - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0);
        c.rgb = mix(c.rgb, uAdditive > 0.5 ? vec3(0.0) : uFogColor, f);
    }
    fragColor = c;
}
)";

// Positions share the unit of uScreen, with the origin at the bottom left, as y is not flipped. On
// a 720 by 1280 screen, (180, 960) becomes (-0.5, 0.5). Neither side of uScreen may be zero. All
// vertices get the same depth, so depth can't sort overlapping elements; draw order has to.
const char* const ShaderSources::uiVertex = R"(#version 300 es
precision highp float;
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The grey is taken after the texture and vertex colour are multiplied, so a tint loses its hue as
// well. The weights add up to 1: white stays white, and pure red becomes 0.299 grey. Alpha passes
// through unchanged.
const char* const ShaderSources::uiFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform float uTextured;  // 0: plain colour, no fetch
out vec4 fragColor;
void main() {
    vec4 c = vColor;
    if (uTextured > 0.5) c *= texture(uTexture, vUv);
#ifdef GRAYSCALE
    c.rgb = vec3(dot(c.rgb, vec3(0.299, 0.587, 0.114)));
#endif
    fragColor = c;
}
)";

// The UI layer blended over the frame, texel for pixel (it holds premultiplied colour).
const char* const ShaderSources::uiCompositeVertex = R"(#version 300 es
precision highp float;
layout(location = 0) in vec2 aPosition;
uniform vec2 uScreen;
void main() { gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0); }
)";

// gl_FragCoord sits at pixel centres, so 10.5 truncates to texel 10 and no filtering blurs the
// text. The layer must cover the drawn area from the same origin, since a fetch outside the
// texture is undefined. The colour is already multiplied by alpha, so blending needs a source
// factor of GL_ONE; half-transparent white is stored as 0.5 in all four channels, and GL_SRC_ALPHA
// would darken it to 0.25.
const char* const ShaderSources::uiCompositeFragment = R"(#version 300 es
precision mediump float;
uniform mediump sampler2D uLayer;
out vec4 fragColor;
void main() { fragColor = texelFetch(uLayer, ivec2(gl_FragCoord.xy), 0); }
)";

}  // namespace eng
