// SMaterialGL.h - a material of an OpenGL scene: ambient, diffuse and specular colours (RGBA, 0..1),
// shininess (0..128) and a name.
#pragma once

#include <array>
#include <string>

struct SMaterialGL {
  using Rgba = std::array<float, 4>;

  // A material with the given colours; ambient = diffuse = (0.243, 0.616, 0.243, 1), specular
  // (0.23, 0.23, 0.23, 1), shininess 25.6 unless set otherwise.
  SMaterialGL() = default;
  explicit SMaterialGL(std::string name) : m_name(std::move(name)) {}

  // Makes the material OpenGL's current one for `face` (GL_FRONT, GL_BACK or GL_FRONT_AND_BACK; 0:
  // both). A context must be current.
  void Setup(unsigned face = 0) const;

  Rgba m_ambient{0.243f, 0.616f, 0.243f, 1.0f};
  Rgba m_diffuse{0.243f, 0.616f, 0.243f, 1.0f};
  Rgba m_specular{0.23f, 0.23f, 0.23f, 1.0f};
  float m_shininess = 25.6f;
  std::string m_name;
};
