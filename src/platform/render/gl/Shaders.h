#pragma once

namespace tf::shaders {

// GLSL sources without a #version line (ShaderProgram adds it). They use only what GLSL ES
// 3.00 has: explicit float literals, no implicit int-to-float conversion, no double.
extern const char* const meshVertex;
extern const char* const meshFragment;
extern const char* const shadowVertex;
extern const char* const shadowFragment;
extern const char* const skyVertex;
extern const char* const skyFragment;
extern const char* const particleVertex;
extern const char* const particleFragment;
extern const char* const vignetteFragment;
extern const char* const smoothFragment;
extern const char* const imageCopyFragment;
extern const char* const upscaleFragment;
extern const char* const overlayVertex;
extern const char* const overlayFragment;

} // namespace tf::shaders
