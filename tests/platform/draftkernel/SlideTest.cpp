// SlideTest.cpp - slides: the records read and written back, damaged files refused with their line,
// and the painting checked pixel by pixel where a slide of simple shapes must land in a rectangle
// (the scale and the centring worked out by hand for each case).
#include "draftkernel/CImageDC.h"
#include "draftkernel/CImageLayoutCtrl.h"
#include "draftkernel/CSlide.h"

#include "ui/CBitmap.h"
#include "ui/CDC.h"

#include "base/FileIO.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGrey = RGB(192, 192, 192);

// A 100 x 50 slide: a red square filling its left half's lower half, a line in the foreground
// colour along its top edge, and a text.
const char* const kSlide = "# a test slide\n"
                           "SLIDE 100 50\n"
                           "LINE 0 50 100 50\n"
                           "COLOR 255 0 0\n"
                           "FILL 0 0 50 0 50 25 0 25\n"
                           "COLOR FOREGROUND\n"
                           "WIDTH 2\n"
                           "LINETYPE DASH\n"
                           "STYLE BOLDITALIC\n"
                           "TEXT 75 10 8 C 热桥  A\n";

struct SCanvas {
  CDC dc;
  CBitmap bmp;
  SCanvas(int w, int h) {
    dc.CreateCompatibleDC(nullptr);
    bmp.CreateBitmap(w, h);
    dc.SelectObject(&bmp);
  }
};

int Count(const CBitmap& bmp, COLORREF c, const CRect& r) {
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x)
      n += bmp.GetPixel(x, y) == c;
  return n;
}

} // namespace

TEST(Slide, records_read_and_written_back_give_the_same_slide) {
  CSlide slide;
  std::string error;
  ASSERT_TRUE(slide.Parse(kSlide, error)) << error;
  EXPECT_EQ(slide.Width(), 100);
  EXPECT_EQ(slide.Height(), 50);
  ASSERT_EQ(slide.Records().size(), 8u);
  const SSlideRecord& text = slide.Records().back();
  EXPECT_EQ(text.kind, SSlideRecord::kText);
  EXPECT_EQ(text.text, "热桥  A") << "the text keeps its inner blanks";
  EXPECT_EQ(text.code, 1);
  CSlide again;
  ASSERT_TRUE(again.Parse(slide.ToText(), error)) << error;
  EXPECT_EQ(again.ToText(), slide.ToText());
}

TEST(Slide, a_damaged_file_is_refused_with_its_line_and_leaves_the_slide_empty) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"", "第1行：没有 SLIDE 记录"},
      {"LINE 0 0 1 1\n", "第1行：第一行应是 SLIDE <宽> <高>"},
      {"SLIDE 10 0\n", "第1行：SLIDE 的宽和高要大于0"},
      {"SLIDE 10 nan\n", "第1行：SLIDE 的宽和高要大于0"},
      {"SLIDE 10 10\n\nLINE 0 0\n", "第3行：LINE 至少要2个点（x y 成对）"},
      {"SLIDE 10 10\nFILL 0 0 1 1\n", "第2行：FILL 至少要3个点（x y 成对）"},
      {"SLIDE 10 10\nLINE 0 0 1 inf\n", "第2行：LINE：“1 inf”不是点"},
      {"SLIDE 10 10\nCOLOR 256 0 0\n", "第2行：颜色分量应是0到255的整数"},
      {"SLIDE 10 10\nCOLOR red\n", "第2行：应是 COLOR <r> <g> <b> 或 COLOR FOREGROUND"},
      {"SLIDE 10 10\nTEXT 1 1 0 L a\n", "第2行：应是 TEXT <x> <y> <大于0的字高> L|C|R <文字>"},
      {"SLIDE 10 10\nTEXT 1 1 2 M a\n", "第2行：TEXT：对齐方式应是 L、C 或 R"},
      {"SLIDE 10 10\nWIDTH -1\n", "第2行：应是 WIDTH <不小于0的线宽>"},
      {"SLIDE 10 10\nCIRCLE 1 1 1\n", "第2行：未知的记录“CIRCLE”"},
  };
  for (const auto& c : cases) {
    CSlide slide;
    std::string error;
    ASSERT_TRUE(slide.Parse(kSlide, error));
    EXPECT_FALSE(slide.Parse(c.text, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
    EXPECT_TRUE(slide.Empty());
    EXPECT_TRUE(slide.Records().empty());
  }
}

// The slide (2:1) in a 300 x 200 rectangle: scale 3, 300 x 150 centred, so 25 rows of background
// above and below; the red square covers x 0..150, y 100..175 of the rectangle.
TEST(Slide, painting_scales_to_fit_and_centres_in_the_rectangle) {
  CSlide slide;
  std::string error;
  ASSERT_TRUE(slide.Parse(kSlide, error)) << error;
  SCanvas c(300, 200);
  ASSERT_TRUE(slide.Paint(c.dc, CRect(0, 0, 300, 200), kGrey, kBlack));
  EXPECT_EQ(c.bmp.GetPixel(75, 140), kRed);
  EXPECT_EQ(c.bmp.GetPixel(2, 173), kRed);
  EXPECT_EQ(c.bmp.GetPixel(147, 102), kRed);
  EXPECT_EQ(c.bmp.GetPixel(155, 140), kGrey) << "right of the square";
  EXPECT_EQ(c.bmp.GetPixel(75, 95), kGrey) << "above the square";
  EXPECT_EQ(Count(c.bmp, kRed, CRect(0, 0, 300, 200)), 150 * 75);
  EXPECT_EQ(Count(c.bmp, kGrey, CRect(0, 0, 300, 24)), 300 * 24) << "the band above the slide";
  EXPECT_EQ(c.bmp.GetPixel(150, 25), kBlack) << "the top edge's line in the foreground colour";
  // The text: ink in the foreground colour right of the square, about 24 pixels high.
  const CRect textBox(150, 140, 300, 175);
  EXPECT_GT(Count(c.bmp, kBlack, textBox), 30);
  EXPECT_FALSE(slide.Paint(c.dc, CRect(0, 0, 0, 10), kGrey, kBlack));
  EXPECT_FALSE(CSlide().Paint(c.dc, CRect(0, 0, 10, 10), kGrey, kBlack));
}

TEST(Slide, the_picture_painter_draws_a_slide_file_and_forgets_a_damaged_one) {
  const std::string dir = (std::filesystem::temp_directory_path() / ("slide-" + std::to_string(getpid()))).string();
  std::filesystem::create_directories(dir);
  ASSERT_TRUE(WriteFileAtomic(dir + "/a.sld", kSlide));
  ASSERT_TRUE(WriteFileAtomic(dir + "/bad.sld", "SLIDE 1\n"));
  CImageDC painter;
  ASSERT_TRUE(painter.DrawSlide(dir + "/a.sld", CRect(10, 10, 110, 60), kWhite, kBlack));
  EXPECT_TRUE(painter.HasImage());
  EXPECT_EQ(painter.GetImage().Width(), 100);
  EXPECT_EQ(painter.GetImage().GetPixel(25, 40), kRed);
  EXPECT_EQ(painter.GetImage().GetPixel(75, 40), kWhite);
  EXPECT_FALSE(painter.DrawSlide(dir + "/bad.sld", CRect(0, 0, 100, 50), kWhite, kBlack));
  EXPECT_FALSE(painter.HasImage());
  EXPECT_FALSE(painter.DrawSlide(dir + "/none.sld", CRect(0, 0, 100, 50), kWhite, kBlack));
  // The picture layout of the form choice draws slides among its pictures (any case of ".sld").
  struct SLayout : CImageLayoutCtrl {
    bool Draw(int index) { return DrawPicture(index, CRect(0, 0, 100, 50)); }
  } layout;
  ASSERT_TRUE(WriteFileAtomic(dir + "/b.SLD", kSlide));
  layout.SetImages({dir + "/a.sld", dir + "/b.SLD", dir + "/bad.sld"});
  EXPECT_TRUE(layout.Draw(0));
  EXPECT_TRUE(layout.Draw(1));
  EXPECT_FALSE(layout.Draw(2));
  std::filesystem::remove_all(dir);
}

// Points far outside the slide: what shows is what the same lines and fills ending just outside
// the rectangle show. Unclipped, the first line stepped 3e10 pixels and the second overflowed the
// integer coordinates.
TEST(Slide, far_points_paint_what_shows_of_them_at_once) {
  const struct {
    const char* far;
    const char* near;
  } cases[] = {
      {"LINE 0 25 1e10 25\n", "LINE 0 25 150 25\n"},
      {"LINE -1e12 10 1e12 10\n", "LINE -50 10 150 10\n"},
      {"LINE 50 -1e15 50 1e15\n", "LINE 50 -40 50 90\n"},
      {"COLOR 255 0 0\nFILL -1e12 -1e12 1e12 -1e12 0 1e12\n", "COLOR 255 0 0\nFILL -60 -60 160 -60 160 110 -60 110\n"},
      {"WIDTH 1e300\nLINE 0 0 100 50\n", "WIDTH 1e300\nLINE 0 0 100 50\n"},
      {"TEXT 1e12 10 8 L 远处\nTEXT 10 10 1e9 L 大\nLINE 0 0 1 1\n", "LINE 0 0 1 1\n"},
  };
  for (const auto& c : cases) {
    CSlide far, near;
    std::string error;
    ASSERT_TRUE(far.Parse(std::string("SLIDE 100 50\n") + c.far, error)) << error;
    ASSERT_TRUE(near.Parse(std::string("SLIDE 100 50\n") + c.near, error)) << error;
    SCanvas a(300, 200), b(300, 200);
    ASSERT_TRUE(far.Paint(a.dc, CRect(0, 0, 300, 200), kGrey, kBlack)) << c.far;
    ASSERT_TRUE(near.Paint(b.dc, CRect(0, 0, 300, 200), kGrey, kBlack)) << c.near;
    int differ = 0;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 300; ++x)
        differ += a.bmp.GetPixel(x, y) != b.bmp.GetPixel(x, y);
    EXPECT_EQ(differ, 0) << c.far;
  }
}
