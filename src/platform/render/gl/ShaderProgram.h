#pragma once

#include <string>
#include <unordered_map>

#include "platform/core/Math.h"

namespace tf {

// A linked GLSL program. Sources carry no #version line: build() prefixes the one for the
// context (330 core on the desktop, 300 es on phones), so one source serves both.
class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Compiles and links (again, when built before); defines are lines put before both
    // sources ("#define X 1\n"). On failure returns false with the driver's log in error.
    bool build(const char* name, const char* vertexSource, const char* fragmentSource,
               std::string& error, const std::string& defines = {});
    void use() const;
    unsigned id() const { return program_; }

    int uniform(const char* name);
    void set(const char* name, int v);
    void set(const char* name, float v);
    void set(const char* name, const Vec2& v);
    void set(const char* name, const Vec3& v);
    void set(const char* name, const Vec4& v);
    void set(const char* name, const Color& c) { set(name, Vec4(c.r, c.g, c.b, c.a)); }
    void set(const char* name, const glm::mat3& m);
    void set(const char* name, const Mat4& m);

    // By location, for uniforms set on every draw (look them up once with uniform()).
    static void set(int location, float v);
    static void set(int location, const Vec3& v);
    static void set(int location, const Vec4& v);
    static void set(int location, const Color& c) { set(location, Vec4(c.r, c.g, c.b, c.a)); }
    static void set(int location, const glm::mat3& m);
    static void set(int location, const Mat4& m);

private:
    unsigned program_ = 0;
    std::unordered_map<std::string, int> locations_;
};

} // namespace tf
