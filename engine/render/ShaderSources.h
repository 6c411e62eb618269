#pragma once

namespace eng {

// The GLSL ES 3.00 sources of the built-in programs.
class ShaderSources {
public:
    // Meshes: defines LIT (lit surfaces), WATER (animated water), SHADOW_CASTER (depth only).
    static const char* const meshVertex;
    static const char* const meshFragment;
    static const char* const skyVertex;
    static const char* const skyFragment;
    static const char* const particleVertex;
    static const char* const particleFragment;
    // UI: define GRAYSCALE for "UI/Grayscale".
    static const char* const uiVertex;
    static const char* const uiFragment;
    // The cached UI layer over the frame.
    static const char* const uiCompositeVertex;
    static const char* const uiCompositeFragment;
};

}  // namespace eng
