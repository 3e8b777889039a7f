/*
 * Compiles GLSL sources into a linked program and uploads its uniforms. build() sends both stages
 * through compile(), links them and keeps the program only on success. Setters by name go through
 * uniform(), which remembers locations, while those by location skip the lookup. All of them write
 * to the program currently in use, so use() comes first, and a GL context must be current
 * throughout, including at destruction.
 */
#include "platform/render/gl/ShaderProgram.h"

#include <vector>

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

namespace tf {

namespace {

const char* preamble()
{
    // The precision lines are needed because ES fragment shaders have no default precision for
    // float.
    return epoxy_is_desktop_gl()
               ? "#version 330 core\n"
               : "#version 300 es\nprecision highp float;\nprecision highp int;\n";
}

GLuint compile(GLenum kind, const char* source, const std::string& defines, std::string& log)
{
    const GLuint s = glCreateShader(kind);
    // GL joins the strings in this order: #version has to come first, and the defines must precede
    // the source whose #if lines test them.
    const char* parts[] = {preamble(), defines.c_str(), source};
    glShaderSource(s, 3, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // At least one zeroed character, so text.data() is a valid empty string when the driver
        // has no log.
        std::vector<char> text(static_cast<std::size_t>(std::max(len, 1)));
        glGetShaderInfoLog(s, len, nullptr, text.data());
        log = text.data();
        glDeleteShader(s);
        return 0;
    }
    return s;
}

} // namespace

ShaderProgram::~ShaderProgram()
{
    if (program_) {
        glDeleteProgram(program_);
    }
}

bool ShaderProgram::build(const char* name, const char* vertexSource, const char* fragmentSource,
                          std::string& error, const std::string& defines)
{
    if (program_) {
        glDeleteProgram(program_);
        program_ = 0;
        // Locations belong to one linked program and may differ after a rebuild.
        locations_.clear();
    }
    std::string log;
    const GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, defines, log);
    if (!vs) {
        error = std::string("shader ") + name + " (vertex): " + log;
        return false;
    }
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, defines, log);
    if (!fs) {
        glDeleteShader(vs);
        error = std::string("shader ") + name + " (fragment): " + log;
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // Attached shaders are only marked for deletion and go away with the program, so this covers
    // both a good and a failed link.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char text[2048] = {};
        glGetProgramInfoLog(program_, sizeof text, nullptr, text);
        error = std::string("shader ") + name + " (link): " + text;
        glDeleteProgram(program_);
        program_ = 0;
        return false;
    }
    return true;
}

void ShaderProgram::use() const
{
    glUseProgram(program_);
}

int ShaderProgram::uniform(const char* name)
{
    auto it = locations_.find(name);
    if (it == locations_.end()) {
        // A name the program lacks is remembered as -1, which glUniform calls silently ignore.
        it = locations_.emplace(name, glGetUniformLocation(program_, name)).first;
    }
    return it->second;
}

void ShaderProgram::set(const char* name, int v)
{
    glUniform1i(uniform(name), v);
}

void ShaderProgram::set(const char* name, float v)
{
    glUniform1f(uniform(name), v);
}

void ShaderProgram::set(const char* name, const Vec2& v)
{
    glUniform2fv(uniform(name), 1, glm::value_ptr(v));
}

void ShaderProgram::set(const char* name, const Vec3& v)
{
    glUniform3fv(uniform(name), 1, glm::value_ptr(v));
}

void ShaderProgram::set(const char* name, const Vec4& v)
{
    glUniform4fv(uniform(name), 1, glm::value_ptr(v));
}

void ShaderProgram::set(const char* name, const glm::mat3& m)
{
    glUniformMatrix3fv(uniform(name), 1, GL_FALSE, glm::value_ptr(m));
}

void ShaderProgram::set(const char* name, const Mat4& m)
{
    glUniformMatrix4fv(uniform(name), 1, GL_FALSE, glm::value_ptr(m));
}

void ShaderProgram::set(int location, float v)
{
    glUniform1f(location, v);
}

void ShaderProgram::set(int location, const Vec3& v)
{
    glUniform3fv(location, 1, glm::value_ptr(v));
}

void ShaderProgram::set(int location, const Vec4& v)
{
    glUniform4fv(location, 1, glm::value_ptr(v));
}

void ShaderProgram::set(int location, const glm::mat3& m)
{
    glUniformMatrix3fv(location, 1, GL_FALSE, glm::value_ptr(m));
}

void ShaderProgram::set(int location, const Mat4& m)
{
    glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(m));
}

} // namespace tf
