#pragma once
#include <GLES3/gl3.h>

#include <string>
#include <unordered_map>

namespace eng {

// A linked GLSL ES 3.00 program with cached uniform locations.
class GlShader {
public:
    GlShader() = default;
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;
    ~GlShader();

    // Compiles and links; `defines` lines go after the version line. Throws std::runtime_error
    // with the driver's log on failure.
    void Build(const std::string& name, const std::string& vertex, const std::string& fragment, const std::string& defines = "");
    void Use() const;
    GLint Uniform(const char* name);
    GLuint id() const { return program_; }

private:
    std::string name_;
    GLuint program_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace eng
