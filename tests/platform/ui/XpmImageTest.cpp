// XpmImageTest.cpp - pixmaps in the XPM text form read into bitmap resources: the colour table,
// codes of one and two characters, damaged pixmaps refused with the reason, and the tool bar
// strips of the suite read as ImageMagick reads them.
#include "ui/XpmImage.h"
#include "support/ShellOutput.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testsupport::HasImageMagickConvert;
using testsupport::ReadRgb;

// The strings of an XPM file (each between double quotes on its line; the files hold no escapes).
std::vector<std::string> XpmStrings(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> strings;
  for (std::string line; std::getline(in, line);) {
    const std::size_t a = line.find('"');
    const std::size_t b = line.rfind('"');
    if (a != std::string::npos && b > a)
      strings.push_back(line.substr(a + 1, b - a - 1));
  }
  return strings;
}

bool Read(const std::vector<const char*>& lines, CUiBitmap& out, std::string* error = nullptr) {
  return BitmapFromXpm(lines.data(), lines.size(), 77, out, error);
}

} // namespace

TEST(XpmImage, colours_by_codes_of_one_and_two_characters) {
  CUiBitmap b;
  ASSERT_TRUE(Read({"3 2 2 1", ". c #C0C0C0", "x m black c #1A2b3C", ".x.", "xx."}, b));
  EXPECT_EQ(b.id, 77u);
  EXPECT_EQ(b.width, 3);
  EXPECT_EQ(b.height, 2);
  const COLORREF g = RGB(192, 192, 192), x = RGB(0x1A, 0x2B, 0x3C);
  EXPECT_EQ(b.pixels, (std::vector<COLORREF>{g, x, g, x, x, g}));
  // Two characters a pixel, a hot spot after the four values, blanks between the keys.
  ASSERT_TRUE(Read({"2 1 2 2 0 0", "a. c #FF0000", ".a\tc   #0000FF", ".aa."}, b));
  EXPECT_EQ(b.pixels, (std::vector<COLORREF>{RGB(0, 0, 255), RGB(255, 0, 0)}));
}

TEST(XpmImage, damaged_pixmaps_are_refused_with_the_reason_and_leave_the_bitmap) {
  const struct {
    std::vector<const char*> lines;
    const char* reason;
  } cases[] = {
      {{}, "no values line"},
      {{"3 1 1", "a c #000000", "aaa"}, "values line"},
      {{"3 x 1 1", "a c #000000", "aaa"}, "values line"},
      {{"0 1 1 1", "a c #000000", ""}, "out of range"},
      {{"20000 1 1 1", "a c #000000", "a"}, "out of range"},
      {{"3 1 0 1", "aaa"}, "out of range"},
      {{"3 2 1 1", "a c #000000", "aaa"}, "cut short"},
      {{"3 1 1 1", "a", "aaa"}, "incomplete"},
      {{"3 1 1 1", "a c None", "aaa"}, "no \"c #RRGGBB\""},
      {{"3 1 1 1", "a c #00GG00", "aaa"}, "no \"c #RRGGBB\""},
      {{"3 1 2 1", "a c #000000", "a c #FFFFFF", "aaa"}, "defined twice"},
      {{"3 1 1 1", "a c #000000", "aa"}, "row 1 is not 3 pixels wide"},
      {{"3 1 1 1", "a c #000000", "aaaa"}, "row 1 is not 3 pixels wide"},
      {{"3 2 1 1", "a c #000000", "aaa", "aba"}, "row 2 uses a colour"},
      {{"3 1 1 1", "a c #000000", nullptr}, "row 1 is not"},
  };
  for (const auto& c : cases) {
    CUiBitmap b;
    b.id = 5;
    b.width = 1;
    b.height = 1;
    b.pixels = {RGB(1, 2, 3)};
    std::string error;
    EXPECT_FALSE(Read(c.lines, b, &error)) << c.reason;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_EQ(b.id, 5u);
    EXPECT_EQ(b.pixels, std::vector<COLORREF>{RGB(1, 2, 3)});
  }
  EXPECT_FALSE(RegisterXpmBitmap("XpmTest", 9, nullptr, 0));
  EXPECT_EQ(CUiResources::FindBitmap("XpmTest", 9), nullptr);
}

TEST(XpmImage, the_tool_bar_strips_read_as_imagemagick_reads_them) {
  if (!HasImageMagickConvert())
    GTEST_SKIP() << "ImageMagick's convert is not installed";
  const struct {
    const char* file;
    int cells, cx, cy;
  } strips[] = {{"bridgesolver/res/TempFieldToolBar.xpm", 7, 48, 16}, {"viewer/res/C3DViewToolBar.xpm", 17, 16, 16}};
  for (const auto& s : strips) {
    const std::string path = std::string(VESK_SOURCE_DIR) + "/" + s.file;
    const std::vector<std::string> strings = XpmStrings(path);
    std::vector<const char*> lines;
    for (const std::string& l : strings)
      lines.push_back(l.c_str());
    CUiBitmap b;
    std::string error;
    ASSERT_TRUE(Read(lines, b, &error)) << s.file << ": " << error;
    EXPECT_EQ(b.width, s.cells * s.cx) << s.file;
    EXPECT_EQ(b.height, s.cy) << s.file;
    EXPECT_EQ(b.Pixel(0, 0), RGB(192, 192, 192)) << s.file << ": the background is the transparent grey";
    const std::vector<int> rgb = ReadRgb(path);
    std::vector<COLORREF> theirs;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned>(rgb[i]); };
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3)
      theirs.push_back(RGB(byte(i), byte(i + 1), byte(i + 2)));
    EXPECT_EQ(theirs, b.pixels) << s.file;
    // Every cell draws something besides the background.
    for (int cell = 0; cell < s.cells; ++cell) {
      int drawn = 0;
      for (int y = 0; y < s.cy; ++y)
        for (int x = 0; x < s.cx; ++x)
          drawn += b.Pixel(cell * s.cx + x, y) != RGB(192, 192, 192);
      EXPECT_GT(drawn, 10) << s.file << " cell " << cell;
    }
  }
}
