// SMaterialGL.cpp - the material handed to OpenGL's fixed-function lighting.
#include "draftkernel/SMaterialGL.h"

#include "gl/GlContext.h"

#include <algorithm>

void SMaterialGL::Setup(unsigned face) const {
  const GLenum f = face == 0 ? GL_FRONT_AND_BACK : static_cast<GLenum>(face);
  glMaterialfv(f, GL_AMBIENT, m_ambient.data());
  glMaterialfv(f, GL_DIFFUSE, m_diffuse.data());
  glMaterialfv(f, GL_SPECULAR, m_specular.data());
  glMaterialf(f, GL_SHININESS, std::clamp(m_shininess, 0.0f, 128.0f));
}
