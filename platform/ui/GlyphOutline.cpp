// GlyphOutline.cpp - glyph outlines and bitmaps through fontconfig and FreeType.
#include "ui/GlyphOutline.h"

#include "ui/GlyphContourBuilder.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

namespace {

// FreeType's library handle is not safe for concurrent use: one at a time.
std::mutex g_ftMutex;

class FaceHandle {
public:
  FaceHandle() { m_ok = FT_Init_FreeType(&m_lib) == 0; }
  ~FaceHandle() {
    if (m_face)
      FT_Done_Face(m_face);
    if (m_ok)
      FT_Done_FreeType(m_lib);
  }
  FaceHandle(const FaceHandle&) = delete;
  FaceHandle& operator=(const FaceHandle&) = delete;

  // The installed font that best matches the LOGFONT and holds `ch`, sized to its height.
  bool Open(const LOGFONT& lf, char32_t ch) {
    if (!m_ok)
      return false;
    FcPattern* pattern = FcPatternCreate();
    if (!lf.lfFaceName.empty())
      FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(lf.lfFaceName.c_str()));
    FcCharSet* charset = FcCharSetCreate();
    FcCharSetAddChar(charset, static_cast<FcChar32>(ch));
    FcPatternAddCharSet(pattern, FC_CHARSET, charset);
    FcPatternAddInteger(pattern, FC_WEIGHT, lf.lfWeight >= 600 ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, lf.lfItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcCharSetDestroy(charset);
    FcPatternDestroy(pattern);
    if (!match)
      return false;
    FcChar8* file = nullptr;
    int index = 0;
    std::string path;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
      path = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FcPatternDestroy(match);
    if (path.empty() || FT_New_Face(m_lib, path.c_str(), index, &m_face) != 0) {
      m_face = nullptr;
      return false;
    }
    if (FT_Get_Char_Index(m_face, static_cast<FT_ULong>(ch)) == 0 && ch != U' ')
      return false;
    const int height = lf.lfHeight == 0 ? 12 : std::abs(lf.lfHeight);
    if (lf.lfHeight > 0 && m_face->units_per_EM > 0 && m_face->height > 0) {
      // A cell height: the character height is its share of the font's line height.
      const long pixels = static_cast<long>(height) * m_face->units_per_EM / m_face->height;
      return FT_Set_Pixel_Sizes(m_face, 0, static_cast<FT_UInt>(pixels < 1 ? 1 : pixels)) == 0;
    }
    return FT_Set_Pixel_Sizes(m_face, 0, static_cast<FT_UInt>(height)) == 0;
  }
  FT_Face Face() const { return m_face; }

private:
  FT_Library m_lib = nullptr;
  FT_Face m_face = nullptr;
  bool m_ok = false;
};

GlyphPoint Fixed(const FT_Vector& v) { return {static_cast<GlyphFixed>(v.x * 1024), static_cast<GlyphFixed>(v.y * 1024)}; }

int MoveTo(const FT_Vector* to, void* user) {
  static_cast<GlyphContourBuilder*>(user)->MoveTo(Fixed(*to));
  return 0;
}

int LineTo(const FT_Vector* to, void* user) {
  static_cast<GlyphContourBuilder*>(user)->LineTo(Fixed(*to));
  return 0;
}

int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
  static_cast<GlyphContourBuilder*>(user)->ConicTo(Fixed(*control), Fixed(*to));
  return 0;
}

int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
  static_cast<GlyphContourBuilder*>(user)->CubicTo(Fixed(*c1), Fixed(*c2), Fixed(*to));
  return 0;
}

void FillMetrics(FT_GlyphSlot g, GlyphMetrics& m) {
  m.blackBoxX = static_cast<int>(g->metrics.width >> 6);
  m.blackBoxY = static_cast<int>(g->metrics.height >> 6);
  m.originX = static_cast<int>(g->metrics.horiBearingX >> 6);
  m.originY = static_cast<int>(g->metrics.horiBearingY >> 6);
  m.cellIncX = static_cast<int>((g->advance.x + 32) >> 6);
  m.cellIncY = 0;
}

// The outline of `ch` in `font`, read from the font (g_ftMutex held).
bool ReadGlyphOutline(const LOGFONT& font, char32_t ch, std::vector<GlyphContour>& contours, GlyphMetrics* metrics) {
  contours.clear();
  FaceHandle face;
  if (!face.Open(font, ch))
    return false;
  if (FT_Load_Char(face.Face(), static_cast<FT_ULong>(ch), FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) != 0)
    return false;
  FT_GlyphSlot g = face.Face()->glyph;
  if (g->format != FT_GLYPH_FORMAT_OUTLINE)
    return false;
  GlyphContourBuilder collector(contours);
  FT_Outline_Funcs funcs{};
  funcs.move_to = MoveTo;
  funcs.line_to = LineTo;
  funcs.conic_to = ConicTo;
  funcs.cubic_to = CubicTo;
  if (FT_Outline_Decompose(&g->outline, &funcs, &collector) != 0) {
    contours.clear();
    return false;
  }
  if (metrics)
    FillMetrics(g, *metrics);
  return true;
}

// Outlines asked for before, by what of the font shapes them and the character: a view labels
// thousands of rooms with the same few characters, and finding and opening the font for each costs
// a hundred times the outline. At most kKeptOutlines are kept (then the kept ones are let go).
struct GlyphKey {
  std::string face;
  int height = 0;
  bool bold = false;
  bool italic = false;
  char32_t ch = 0;
  auto operator<=>(const GlyphKey&) const = default;
};
struct KeptOutline {
  bool ok = false;
  std::vector<GlyphContour> contours;
  GlyphMetrics metrics;
};
constexpr std::size_t kKeptOutlines = 8192;

std::map<GlyphKey, KeptOutline>& KeptOutlines() {
  static auto* kept = new std::map<GlyphKey, KeptOutline>;
  return *kept;
}

} // namespace

bool GetGlyphOutline(const LOGFONT& font, char32_t ch, std::vector<GlyphContour>& contours, GlyphMetrics* metrics) {
  std::lock_guard<std::mutex> lock(g_ftMutex);
  auto& kept = KeptOutlines();
  GlyphKey key{font.lfFaceName, font.lfHeight, font.lfWeight >= 600, font.lfItalic != 0, ch};
  auto at = kept.find(key);
  if (at == kept.end()) {
    if (kept.size() >= kKeptOutlines)
      kept.clear();
    KeptOutline outline;
    outline.ok = ReadGlyphOutline(font, ch, outline.contours, &outline.metrics);
    at = kept.emplace(std::move(key), std::move(outline)).first;
  }
  contours = at->second.contours;
  if (metrics && at->second.ok)
    *metrics = at->second.metrics;
  return at->second.ok;
}

bool GetGlyphBitmap(const LOGFONT& font, char32_t ch, std::vector<std::uint8_t>& bits, GlyphMetrics& metrics) {
  std::lock_guard<std::mutex> lock(g_ftMutex);
  bits.clear();
  FaceHandle face;
  if (!face.Open(font, ch))
    return false;
  if (FT_Load_Char(face.Face(), static_cast<FT_ULong>(ch), FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_NO_HINTING) != 0)
    return false;
  FT_GlyphSlot g = face.Face()->glyph;
  if (g->bitmap.pixel_mode != FT_PIXEL_MODE_MONO && g->bitmap.rows > 0)
    return false;
  metrics = GlyphMetrics{};
  metrics.blackBoxX = static_cast<int>(g->bitmap.width);
  metrics.blackBoxY = static_cast<int>(g->bitmap.rows);
  metrics.originX = g->bitmap_left;
  metrics.originY = g->bitmap_top;
  metrics.cellIncX = static_cast<int>((g->advance.x + 32) >> 6);
  const int rowBytes = (metrics.blackBoxX + 7) / 8;
  bits.assign(static_cast<std::size_t>(rowBytes) * static_cast<std::size_t>(metrics.blackBoxY), 0);
  for (int y = 0; y < metrics.blackBoxY; ++y)
    std::memcpy(bits.data() + static_cast<std::size_t>(y) * rowBytes,
                g->bitmap.buffer + static_cast<std::ptrdiff_t>(y) * g->bitmap.pitch, static_cast<std::size_t>(rowBytes));
  return true;
}
