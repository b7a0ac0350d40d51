// GlFontBitmaps.cpp - glyph bitmaps compiled into display lists.
#include "gl/GlFontBitmaps.h"

#include "ui/GlyphOutline.h"

#include <vector>

bool GlUseFontBitmaps(const LOGFONT& font, char32_t first, int count, GLuint listBase) {
  bool any = false;
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
  for (int i = 0; i < count; ++i) {
    std::vector<std::uint8_t> bits;
    GlyphMetrics m;
    const bool made = GetGlyphBitmap(font, first + static_cast<char32_t>(i), bits, m);
    // OpenGL takes the rows from the bottom.
    const int rowBytes = (m.blackBoxX + 7) / 8;
    std::vector<std::uint8_t> rows(bits.size());
    for (int y = 0; y < m.blackBoxY; ++y)
      for (int b = 0; b < rowBytes; ++b)
        rows[static_cast<std::size_t>(y) * rowBytes + b] = bits[static_cast<std::size_t>(m.blackBoxY - 1 - y) * rowBytes + b];
    glNewList(listBase + static_cast<GLuint>(i), GL_COMPILE);
    if (made) {
      glBitmap(m.blackBoxX, m.blackBoxY, static_cast<GLfloat>(-m.originX), static_cast<GLfloat>(m.blackBoxY - m.originY),
               static_cast<GLfloat>(m.cellIncX), 0.0f, rows.empty() ? nullptr : rows.data());
      any = true;
    }
    glEndList();
  }
  return any;
}
