// Off-screen contexts: clearing, where a known camera puts a unit quad, the colour the lighting
// gives it, a stencil-masked shadow, read-back into BMP and PNG files, resizing and the
// make-current protocol.
#include "gl/GlContext.h"
#include "gl/GlFontBitmaps.h"
#include "gl/GlMatrix.h"

#include "base/FileIO.h"
#include "draftkernel/BitmapFile.h"
#include "ui/CBitmap.h"
#include "ui/GlyphOutline.h"
#include "support/ShellOutput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

int R(COLORREF c) { return static_cast<int>(c & 0xFF); }
int G(COLORREF c) { return static_cast<int>((c >> 8) & 0xFF); }
int B(COLORREF c) { return static_cast<int>((c >> 16) & 0xFF); }

void ExpectColour(COLORREF c, int r, int g, int b, const char* where) {
  EXPECT_NEAR(R(c), r, 1) << where;
  EXPECT_NEAR(G(c), g, 1) << where;
  EXPECT_NEAR(B(c), b, 1) << where;
}

void Quad(double x0, double y0, double x1, double y1, double z = 0) {
  glBegin(GL_QUADS);
  glNormal3d(0, 0, 1);
  glVertex3d(x0, y0, z);
  glVertex3d(x1, y0, z);
  glVertex3d(x1, y1, z);
  glVertex3d(x0, y1, z);
  glEnd();
}

using testsupport::HasImageMagickConvert;
using testsupport::ReadRgb;

// An orthographic view of the square [-1, 2] x [-1, 2] on a 90 x 90 buffer: world unit = 30 pixels,
// world x = -1 at the left edge, world y = 2 at the top row.
void OrthoView(int w, int h) {
  glViewport(0, 0, w, h);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-1, 2, -1, 2, -10, 10);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

} // namespace

TEST(GlContext, a_known_camera_puts_the_unit_quad_where_the_closed_form_says) {
  CGlContext ctx;
  ASSERT_TRUE(ctx.Create(90, 90));
  CGlMakeCurrent current(ctx);
  ASSERT_TRUE(current.IsCurrent());
  OrthoView(90, 90);
  glClearColor(0, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glColor3f(1, 1, 0);
  Quad(0, 0, 1, 1); // pixels x 30..60, rows 30..60 from the top
  CBitmap bmp;
  ASSERT_TRUE(ctx.ReadColor(bmp));
  ASSERT_EQ(bmp.Width(), 90);
  ASSERT_EQ(bmp.Height(), 90);
  struct Probe { int x, y; bool inside; } probes[] = {
      {32, 32, true}, {58, 58, true}, {45, 45, true}, {32, 58, true},
      {27, 45, false}, {63, 45, false}, {45, 27, false}, {45, 63, false}, {2, 2, false}};
  for (const Probe& p : probes) {
    const std::string where = std::to_string(p.x) + "," + std::to_string(p.y);
    if (p.inside)
      ExpectColour(bmp.GetPixel(p.x, p.y), 255, 255, 0, where.c_str());
    else
      ExpectColour(bmp.GetPixel(p.x, p.y), 0, 0, 255, where.c_str());
  }
  // The quad sits low-left of centre in world terms but the image's row 0 is the top: the quad
  // [0,1]^2 is above world y = 0, so rows below 60 (world y < 0) stay clear.
  ExpectColour(bmp.GetPixel(45, 75), 0, 0, 255, "below the quad");
}

TEST(GlContext, perspective_and_look_at_project_the_quad_by_the_field_of_view) {
  CGlContext ctx;
  ASSERT_TRUE(ctx.Create(100, 100));
  CGlMakeCurrent current(ctx);
  glViewport(0, 0, 100, 100);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // 90 degrees: at distance 2 the half height seen is 2, so the quad's half side 0.5 covers a
  // quarter of the half viewport: pixels 37.5 to 62.5.
  GlPerspective(90, 1, 1, 10);
  const double eye[3] = {0, 0, 2}, target[3] = {0, 0, 0}, up[3] = {0, 1, 0};
  GlLookAt(eye, target, up);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glColor3f(1, 1, 1);
  Quad(-0.5, -0.5, 0.5, 0.5);
  CBitmap bmp;
  ASSERT_TRUE(ctx.ReadColor(bmp));
  for (int v : {39, 50, 61}) {
    ExpectColour(bmp.GetPixel(v, 50), 255, 255, 255, "inside x");
    ExpectColour(bmp.GetPixel(50, v), 255, 255, 255, "inside y");
  }
  for (int v : {35, 65}) {
    ExpectColour(bmp.GetPixel(v, 50), 0, 0, 0, "outside x");
    ExpectColour(bmp.GetPixel(50, v), 0, 0, 0, "outside y");
  }
}

TEST(GlContext, a_lit_quad_takes_the_diffuse_colour_times_the_cosine_and_a_shadow_keeps_the_first_pass) {
  CGlContext ctx;
  ASSERT_TRUE(ctx.Create(90, 90));
  CGlMakeCurrent current(ctx);
  OrthoView(90, 90);
  glClearColor(0, 0, 0, 1);
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  const float none[4] = {0, 0, 0, 1};
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, none);
  const float red[4] = {1, 0, 0, 1};
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, none);
  glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, red);
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, none);
  // Light towards (0, -0.8, -0.6): cosine with the normal (0, 0, 1) is 0.6.
  const float pos[4] = {0, 0.8f, 0.6f, 0};
  glLightfv(GL_LIGHT0, GL_POSITION, pos);
  glLightfv(GL_LIGHT0, GL_AMBIENT, none);
  const float shade[4] = {0.25f, 0.25f, 0.25f, 1};
  const float sun[4] = {1, 1, 1, 1};
  glLightfv(GL_LIGHT0, GL_SPECULAR, none);
  // First pass in the shade colour marks the receiver with 1.
  glEnable(GL_STENCIL_TEST);
  glStencilFunc(GL_ALWAYS, 1, 0xFF);
  glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, shade);
  Quad(0, 0, 1, 1);
  // The caster's shadow, [0.5, 1] x [0, 0.5] of the receiver, raises the stencil without drawing.
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glDisable(GL_DEPTH_TEST);
  glStencilFunc(GL_EQUAL, 1, 0xFF);
  glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
  Quad(0.5, -0.5, 1.5, 0.5, 0.1);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, sun);
  Quad(0, 0, 1, 1);
  glDisable(GL_STENCIL_TEST);
  CBitmap bmp;
  ASSERT_TRUE(ctx.ReadColor(bmp));
  const int lit = static_cast<int>(std::lround(255 * 1.0 * 0.6));
  const int shaded = static_cast<int>(std::lround(255 * 0.25 * 0.6));
  ExpectColour(bmp.GetPixel(36, 36), lit, 0, 0, "lit, top left of the quad");
  ExpectColour(bmp.GetPixel(36, 54), lit, 0, 0, "lit, bottom left");
  ExpectColour(bmp.GetPixel(54, 36), lit, 0, 0, "lit, top right");
  ExpectColour(bmp.GetPixel(54, 54), shaded, 0, 0, "in the shadow, bottom right");
  ExpectColour(bmp.GetPixel(70, 70), 0, 0, 0, "outside the receiver the caster draws nothing");
}

TEST(GlContext, the_read_back_written_as_bmp_and_png_holds_the_same_pixels) {
  // ImageMagick (tools/packages-test.txt) reads the files back independently.
  if (!HasImageMagickConvert())
    GTEST_SKIP() << "ImageMagick's convert is not installed";
  CGlContext ctx;
  ASSERT_TRUE(ctx.Create(90, 90));
  CBitmap first;
  {
    CGlMakeCurrent current(ctx);
    OrthoView(90, 90);
    glClearColor(0.2f, 0.4f, 0.6f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(1, 0.5f, 0);
    Quad(0, 0, 1, 1);
    ASSERT_TRUE(ctx.ReadColor(first));
  }
  const std::string bmpPath = MakeTempFile("glread", ".bmp");
  const std::string pngPath = MakeTempFile("glread", ".png");
  ASSERT_TRUE(SaveBitmapToFile(first, bmpPath));
  ASSERT_TRUE(SaveBitmapToFile(first, pngPath));
  for (const std::string& file : {bmpPath, pngPath}) {
    const std::vector<int> values = ReadRgb(file);
    ASSERT_EQ(values.size(), 90u * 90u * 3u) << file;
    int differing = 0;
    for (int y = 0; y < 90; ++y)
      for (int x = 0; x < 90; ++x) {
        const COLORREF c = first.GetPixel(x, y);
        const std::size_t i = (static_cast<std::size_t>(y) * 90 + static_cast<std::size_t>(x)) * 3;
        const int want[3] = {R(c), G(c), B(c)};
        if (values[i] != want[0] || values[i + 1] != want[1] || values[i + 2] != want[2]) {
          if (differing++ == 0)
            ADD_FAILURE() << file << ": first differing pixel (" << x << ", " << y << "): read back " << want[0] << " "
                          << want[1] << " " << want[2] << ", the file holds " << values[i] << " " << values[i + 1] << " "
                          << values[i + 2];
        }
      }
    EXPECT_EQ(differing, 0) << file << ": pixels that differ";
  }
  std::remove(bmpPath.c_str());
  std::remove(pngPath.c_str());
}

TEST(GlContext, resizing_keeps_drawing) {
  CGlContext ctx;
  ASSERT_TRUE(ctx.Create(90, 90));
  {
    CGlMakeCurrent current(ctx);
    OrthoView(90, 90);
    glClearColor(0.2f, 0.4f, 0.6f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(1, 0.5f, 0);
    Quad(0, 0, 1, 1);
    CBitmap first;
    ASSERT_TRUE(ctx.ReadColor(first));
  }

  // Resized, the same drawing fills the new buffer: the quad is now 40 pixels a side.
  ASSERT_TRUE(ctx.Resize(120, 60));
  CGlMakeCurrent current(ctx);
  OrthoView(120, 60);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glColor3f(0, 1, 0);
  Quad(0, 0, 1, 1); // x pixels 40..80, rows 20..40
  CBitmap second;
  ASSERT_TRUE(ctx.ReadColor(second));
  EXPECT_EQ(second.Width(), 120);
  EXPECT_EQ(second.Height(), 60);
  ExpectColour(second.GetPixel(42, 22), 0, 255, 0, "inside near a corner");
  ExpectColour(second.GetPixel(78, 38), 0, 255, 0, "inside near the other corner");
  ExpectColour(second.GetPixel(37, 30), 0, 0, 0, "left of the quad");
  ExpectColour(second.GetPixel(83, 30), 0, 0, 0, "right of the quad");
}

TEST(GlContext, the_make_current_scope_restores_the_previous_context_and_depth_reads_back) {
  CGlContext a, b;
  ASSERT_TRUE(a.Create(10, 10));
  ASSERT_TRUE(b.Create(20, 20));
  ASSERT_TRUE(a.MakeCurrent());
  {
    CGlMakeCurrent scope(b);
    EXPECT_TRUE(b.IsCurrent());
    EXPECT_FALSE(a.IsCurrent());
    glClearDepth(0.25);
    glClear(GL_DEPTH_BUFFER_BIT);
    std::vector<float> depth;
    ASSERT_TRUE(b.ReadDepth(depth));
    ASSERT_EQ(depth.size(), 400u);
    EXPECT_NEAR(depth[0], 0.25f, 1e-6);
    EXPECT_NEAR(depth[399], 0.25f, 1e-6);
  }
  EXPECT_TRUE(a.IsCurrent());
  CBitmap bmp;
  EXPECT_FALSE(b.ReadColor(bmp)) << "read-back needs the context current";
  CGlContext::ReleaseCurrent();
  {
    CGlMakeCurrent scope(a);
    EXPECT_TRUE(a.IsCurrent());
  }
  EXPECT_FALSE(a.IsCurrent());
}

TEST(GlContext, creation_fails_cleanly_for_sizes_out_of_range) {
  struct Case { int w, h; } bad[] = {{0, 10}, {10, 0}, {-1, 5}, {CGlContext::kMaxSide + 1, 5}};
  for (const Case& c : bad) {
    CGlContext ctx;
    EXPECT_FALSE(ctx.Create(c.w, c.h)) << c.w << "x" << c.h;
    EXPECT_FALSE(ctx.IsValid());
    EXPECT_FALSE(ctx.MakeCurrent());
  }
  CGlContext ctx;
  EXPECT_TRUE(ctx.Create(10, 10));
  EXPECT_FALSE(ctx.Create(10, 10)) << "a context is made once";
  EXPECT_FALSE(ctx.Resize(CGlContext::kMaxSide + 1, 10));
  ctx.Destroy();
  EXPECT_FALSE(ctx.IsValid());
}

TEST(GlContext, font_bitmap_lists_put_each_glyph_at_the_raster_position_and_advance_it) {
  CGlContext ctx;
  ASSERT_TRUE(ctx.Create(120, 60));
  CGlMakeCurrent current(ctx);
  OrthoView(120, 60);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, 120, 0, 60, -1, 1); // one unit a pixel, y up from the bottom
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  LOGFONT font;
  font.lfHeight = -32;
  font.lfFaceName = "DejaVu Sans";
  const GLuint base = glGenLists(2);
  ASSERT_TRUE(GlUseFontBitmaps(font, U'L', 2, base)); // "L" and "M"
  glColor3f(1, 1, 1);
  glRasterPos2i(10, 20);
  const GLuint text[] = {0, 1, 0};
  glListBase(base);
  glCallLists(3, GL_UNSIGNED_INT, text); // L M L
  glDeleteLists(base, 2);
  CBitmap bmp;
  ASSERT_TRUE(ctx.ReadColor(bmp));
  // Expected: each glyph's bits at (x + originX + column, 20 + originY - 1 - row) from the bottom,
  // x moving on by each advance.
  std::vector<bool> expected(120 * 60, false);
  int x = 10;
  for (char32_t ch : {U'L', U'M', U'L'}) {
    std::vector<std::uint8_t> bits;
    GlyphMetrics m;
    ASSERT_TRUE(GetGlyphBitmap(font, ch, bits, m));
    const int rowBytes = (m.blackBoxX + 7) / 8;
    for (int r = 0; r < m.blackBoxY; ++r)
      for (int c = 0; c < m.blackBoxX; ++c)
        if ((bits[static_cast<std::size_t>(r) * rowBytes + c / 8] >> (7 - c % 8)) & 1) {
          const int wx = x + m.originX + c, wy = 20 + m.originY - 1 - r;
          if (wx >= 0 && wx < 120 && wy >= 0 && wy < 60)
            expected[static_cast<std::size_t>(59 - wy) * 120 + wx] = true;
        }
    x += m.cellIncX;
  }
  int set = 0, wrong = 0;
  for (int py = 0; py < 60; ++py)
    for (int px = 0; px < 120; ++px) {
      const bool lit = bmp.GetPixel(px, py) == RGB(255, 255, 255);
      set += lit;
      wrong += lit != expected[static_cast<std::size_t>(py) * 120 + px];
    }
  EXPECT_GT(set, 100);
  EXPECT_EQ(wrong, 0);
}
