/*
 * Turns vertex and fragment source into a linked GL program and looks up its uniforms. Build
 * passes each source through WithDefines and Compile, links the two shader objects and stores the
 * program that Use and Uniform then work on. A compile or link failure frees that attempt's GL
 * objects and throws with the driver's log, so Build has to succeed before the other two are of
 * use.
 */
#include "engine/render/GlShader.h"

#include <stdexcept>
#include <vector>

namespace eng {

namespace {

GLuint Compile(const std::string& name, GLenum type, const std::string& source) {
    const GLuint s = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // The length GL reports includes the terminating zero; one byte is kept even without a
        // log, so log.data() is still a valid empty string.
        std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1), '\0');
        glGetShaderInfoLog(s, len, nullptr, log.data());
        glDeleteShader(s);
        throw std::runtime_error("shader " + name + (type == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                                 " does not compile: " + log.data());
    }
    return s;
}

// Puts the defines right after the "#version" line.
std::string WithDefines(const std::string& source, const std::string& defines) {
    if (defines.empty()) return source;
    // GLSL requires #version to come first, so "#version 300 es\nbody" with "#define A 1" becomes
    // the version line, the define, then the body.
    const size_t eol = source.find('\n');
    if (eol == std::string::npos) return source + "\n" + defines;
    return source.substr(0, eol + 1) + defines + "\n" + source.substr(eol + 1);
}

}  // namespace

GlShader::~GlShader() {
    if (program_) glDeleteProgram(program_);
}

void GlShader::Build(const std::string& name, const std::string& vertex, const std::string& fragment, const std::string& defines) {
    name_ = name;
    const GLuint vs = Compile(name, GL_VERTEX_SHADER, WithDefines(vertex, defines));
    GLuint fs = 0;
    try {
        fs = Compile(name, GL_FRAGMENT_SHADER, WithDefines(fragment, defines));
    } catch (...) {
        glDeleteShader(vs);
        throw;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // While attached, the shaders are only flagged for deletion; GL frees them together with the
    // program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1), '\0');
        glGetProgramInfoLog(program_, len, nullptr, log.data());
        glDeleteProgram(program_);
        program_ = 0;
        throw std::runtime_error("shader " + name + " does not link: " + log.data());
    }
    uniforms_.clear();
}

void GlShader::Use() const { glUseProgram(program_); }

GLint GlShader::Uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    // A name the program lacks gives -1, which is cached as well; glUniform calls ignore that
    // location.
    const GLint loc = glGetUniformLocation(program_, name);
    uniforms_.emplace(name, loc);
    return loc;
}

}  // namespace eng
