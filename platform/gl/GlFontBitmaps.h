// GlFontBitmaps.h - display lists that draw the characters of a font as bitmaps at the raster
// position, each moving the raster position on by the character's advance.
#pragma once

#include "ui/CDC.h"

#include <GL/gl.h>

// Makes lists listBase .. listBase + count - 1 for the characters first .. first + count - 1 (Unicode
// code points) of `font` (GlyphOutline.h says how it is found). A character no installed font has
// gets an empty list. The context must be current. False when no list could be given a glyph.
bool GlUseFontBitmaps(const LOGFONT& font, char32_t first, int count, GLuint listBase);
