// Glyph outlines and bitmaps: the outline's records filled by the even-odd rule cover the same pixels
// as the font's own rasteriser draws; letters of straight strokes give only line records, round ones
// quadratic splines; Chinese characters come from an installed font that has them.
#include "ui/GlyphOutline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

namespace {

LOGFONT Font(const char* face, int height) {
  LOGFONT lf;
  lf.lfHeight = height;
  lf.lfFaceName = face;
  return lf;
}

struct Pt { double x, y; };

// The outline as closed polygons in pixels: lines as they are, a spline record as quadratic segments
// between on-curve points (the implied midpoints of consecutive controls), each cut into 16 chords.
std::vector<std::vector<Pt>> Flatten(const std::vector<GlyphContour>& contours) {
  std::vector<std::vector<Pt>> polys;
  auto px = [](const GlyphPoint& p) { return Pt{p.x / 65536.0, p.y / 65536.0}; };
  for (const GlyphContour& c : contours) {
    std::vector<Pt> poly{px(c.start)};
    for (const GlyphCurve& r : c.curves) {
      if (r.kind == GlyphCurve::kLine) {
        for (const GlyphPoint& p : r.points)
          poly.push_back(px(p));
        continue;
      }
      for (std::size_t i = 0; i + 1 < r.points.size(); ++i) {
        const Pt q = px(r.points[i]);
        const Pt end = i + 2 == r.points.size() ? px(r.points[i + 1])
                                                : Pt{(q.x + px(r.points[i + 1]).x) / 2, (q.y + px(r.points[i + 1]).y) / 2};
        const Pt start = poly.back();
        for (int k = 1; k <= 16; ++k) {
          const double t = k / 16.0;
          poly.push_back({(1 - t) * (1 - t) * start.x + 2 * t * (1 - t) * q.x + t * t * end.x,
                          (1 - t) * (1 - t) * start.y + 2 * t * (1 - t) * q.y + t * t * end.y});
        }
      }
    }
    polys.push_back(std::move(poly));
  }
  return polys;
}

bool InsideEvenOdd(const std::vector<std::vector<Pt>>& polys, double x, double y) {
  bool inside = false;
  for (const auto& poly : polys)
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
      if ((poly[i].y > y) != (poly[j].y > y) &&
          x < (poly[j].x - poly[i].x) * (y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
        inside = !inside;
  return inside;
}

// Share of the pixels set in either picture that are set in both.
double Agreement(const LOGFONT& font, char32_t ch) {
  std::vector<GlyphContour> contours;
  GlyphMetrics om;
  EXPECT_TRUE(GetGlyphOutline(font, ch, contours, &om));
  std::vector<std::uint8_t> bits;
  GlyphMetrics bm;
  EXPECT_TRUE(GetGlyphBitmap(font, ch, bits, bm));
  const auto polys = Flatten(contours);
  const int rowBytes = (bm.blackBoxX + 7) / 8;
  int both = 0, either = 0;
  for (int y = -5; y < bm.blackBoxY + 5; ++y)
    for (int x = -5; x < bm.blackBoxX + 5; ++x) {
      const bool bit = x >= 0 && y >= 0 && x < bm.blackBoxX && y < bm.blackBoxY &&
                       (bits[static_cast<std::size_t>(y) * rowBytes + x / 8] >> (7 - x % 8)) & 1;
      // Bitmap pixel (x, y) from the top covers [ox + x, ox + x + 1) x (oy - y - 1, oy - y] in glyph space.
      const bool ink = InsideEvenOdd(polys, bm.originX + x + 0.5, bm.originY - y - 0.5);
      both += bit && ink;
      either += bit || ink;
    }
  return either ? static_cast<double>(both) / either : 0.0;
}

} // namespace

TEST(GlyphOutline, outlines_filled_cover_the_pixels_the_fonts_rasteriser_draws) {
  for (char32_t ch : {U'L', U'O', U'g', U'8', U'窗'})
    EXPECT_GT(Agreement(Font("DejaVu Sans", -120), ch), 0.95) << static_cast<unsigned>(ch);
}

TEST(GlyphOutline, straight_letters_have_line_records_and_round_ones_splines) {
  auto kinds = [](char32_t ch) {
    std::vector<GlyphContour> contours;
    GlyphMetrics m;
    EXPECT_TRUE(GetGlyphOutline(Font("DejaVu Sans", -64), ch, contours, &m));
    int lines = 0, splines = 0;
    for (const auto& c : contours)
      for (const auto& r : c.curves) {
        (r.kind == GlyphCurve::kLine ? lines : splines)++;
        EXPECT_GE(r.points.size(), r.kind == GlyphCurve::kLine ? 1u : 2u);
      }
    return std::pair{lines, splines};
  };
  const auto l = kinds(U'L');
  EXPECT_GT(l.first, 0);
  EXPECT_EQ(l.second, 0);
  const auto o = kinds(U'O');
  EXPECT_GT(o.second, 0);
  std::vector<GlyphContour> contours;
  GlyphMetrics m;
  ASSERT_TRUE(GetGlyphOutline(Font("DejaVu Sans", -64), U'O', contours, &m));
  EXPECT_EQ(contours.size(), 2u) << "the outer and the inner ring";
  // Units: the outline's extent in 16.16 matches the ink box in pixels.
  GlyphFixed minX = INT32_MAX, maxX = INT32_MIN;
  for (const auto& c : contours)
    for (const auto& r : c.curves)
      for (const auto& p : r.points)
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
  EXPECT_NEAR((maxX - minX) / 65536.0, m.blackBoxX, 2.0);
  EXPECT_GT(m.cellIncX, m.blackBoxX);
}

TEST(GlyphOutline, chinese_text_fonts_blanks_and_missing_characters) {
  std::vector<GlyphContour> contours;
  GlyphMetrics m;
  // The named face need not exist: an installed font with the character is taken.
  ASSERT_TRUE(GetGlyphOutline(Font("宋体", 72), U'宋', contours, &m));
  EXPECT_FALSE(contours.empty());
  EXPECT_GT(m.cellIncX, 20);
  ASSERT_TRUE(GetGlyphOutline(Font("宋体", 72), U' ', contours, &m));
  EXPECT_TRUE(contours.empty());
  EXPECT_GT(m.cellIncX, 0);
  EXPECT_FALSE(GetGlyphOutline(Font("宋体", 72), 0x10FFFD, contours, &m)) << "a private-use character no font has";
  std::vector<std::uint8_t> bits;
  EXPECT_FALSE(GetGlyphBitmap(Font("宋体", 72), 0x10FFFD, bits, m));
}

// Outlines asked for again come back as they were read, each font its own: the same letter in fonts
// that differ in one thing only, asked one after the other and then again, keeps the size, weight
// or slant of its font.
TEST(GlyphOutline, a_letter_asked_again_keeps_its_fonts_size_weight_and_slant) {
  auto measure = [](const LOGFONT& font) {
    std::vector<GlyphContour> contours;
    GlyphMetrics m;
    EXPECT_TRUE(GetGlyphOutline(font, U'H', contours, &m));
    std::size_t points = 0;
    GlyphFixed minX = INT32_MAX;
    for (const auto& c : contours)
      for (const auto& r : c.curves) {
        points += r.points.size();
        for (const auto& p : r.points)
          minX = std::min(minX, p.x);
      }
    return std::tuple{m.blackBoxX, m.blackBoxY, m.cellIncX, points, minX};
  };
  const LOGFONT plain = Font("DejaVu Sans", -64);
  LOGFONT small = plain, bold = plain, italic = plain;
  small.lfHeight = -32;
  bold.lfWeight = 700;
  italic.lfItalic = 1;
  const auto first = measure(plain);
  for (const LOGFONT& other : {small, bold, italic}) {
    SCOPED_TRACE(other.lfHeight == -32 ? "smaller" : other.lfWeight ? "bold" : "italic");
    const auto once = measure(other);
    EXPECT_NE(once, first);
    EXPECT_EQ(measure(other), once);
    EXPECT_EQ(measure(plain), first);
  }
  // Half the height: about half the ink.
  EXPECT_NEAR(std::get<1>(measure(small)) * 2.0, std::get<1>(first), 2.0);
}
