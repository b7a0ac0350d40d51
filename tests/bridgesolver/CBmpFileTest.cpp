// CBmpFileTest.cpp - the off-screen picture: the bitmap file's byte layout (sizes, header fields,
// bottom-up padded rows), replacing on a second save, an unwritable path, and the BMP and PNG files
// read back by ImageMagick's identify where it is installed.
#include "CBmpFile.h"
#include "FieldGeometry.h"

#include "ui/CBitmap.h"
#include "ui/CDC.h"

#include "base/FileIO.h"
#include "support/ShellOutput.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <utility>

namespace {

// Reads four bytes, lowest first, by starting at the highest: 4E 00 00 00 gives 78. The cast to
// unsigned char keeps bytes above 7F from being sign-extended. The index is not checked, so
// callers assert the file's size first.
std::uint32_t U32(const std::string& b, size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i)
    v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
  return v;
}
// The two-byte counterpart, low byte first: 18 00 gives 24.
std::uint16_t U16(const std::string& b, size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8));
}

class BmpFile : public ::testing::Test {
protected:
  // The process id in the folder name keeps test processes running at the same time out of each
  // other's files.
  void SetUp() override {
    dir = std::filesystem::path(GetTempFolder()) / ("bmpfile-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    // With an error code the removal does not throw, so a failed cleanup does not fail the test.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  // A failed read is only recorded here; the size ASSERT that follows in each test stops it before
  // a byte is indexed.
  std::string Read(const std::filesystem::path& p) {
    std::string b;
    EXPECT_TRUE(ReadFileBytes(p.string(), b));
    return b;
  }
  std::filesystem::path dir;
};

// Runs a shell command; its standard output.
using testsupport::Shell;

} // namespace

TEST_F(BmpFile, file_sizes_header_fields_and_padded_rows) {
  // The size is 54 header bytes plus the height times the row length, rounded up to a multiple of
  // 4. For 3 x 2, 9 bytes become 12 and 54 + 2 * 12 = 78; for 1 x 1, 3 become 4, giving 58; for 4
  // x 3, 12 need no padding.
  struct Case {
    int w, h;
    size_t bytes;
  } cases[] = {{3, 2, 78}, {512, 512, 54 + 786432}, {1, 1, 58}, {4, 3, 54 + 36}};
  for (const Case& c : cases) {
    CBmpFile pic;
    ASSERT_TRUE(pic.InitBmpFile(c.w, c.h));
    // The same name serves all cases, so the 58-byte file follows the large one and would show any
    // bytes left over from it.
    const std::filesystem::path file = dir / "p.bmp";
    ASSERT_TRUE(pic.SaveFile(file.string()));
    const std::string b = Read(file);
    ASSERT_EQ(b.size(), c.bytes) << c.w << "x" << c.h;
    EXPECT_EQ(b.substr(0, 2), "BM");
    EXPECT_EQ(U32(b, 2), c.bytes);
    EXPECT_EQ(U32(b, 6), 0u);
    // Pixels start after the 14-byte file header and the 40-byte info header.
    EXPECT_EQ(U32(b, 10), 54u);
    EXPECT_EQ(U32(b, 14), 40u);
    EXPECT_EQ(U32(b, 18), static_cast<std::uint32_t>(c.w));
    // The height is stored positive, which in this format means that the bottom row comes first.
    EXPECT_EQ(U32(b, 22), static_cast<std::uint32_t>(c.h));
    EXPECT_EQ(U16(b, 26), 1);
    EXPECT_EQ(U16(b, 28), 24);
    // Six fields from 30 to 50, starting with the compression, where 0 means plain uncompressed
    // pixels.
    for (size_t at = 30; at < 54; at += 4)
      EXPECT_EQ(U32(b, at), 0u) << at;
  }
}

TEST_F(BmpFile, rows_are_bottom_up_blue_green_red_and_padded_with_zeros) {
  CBmpFile pic(3, 2);
  // The constructor's size alone makes no picture; the context exists only after InitBmpFile.
  ASSERT_EQ(pic.GetDc(), nullptr);
  ASSERT_TRUE(pic.InitBmpFile(3, 2));
  CDC* dc = pic.GetDc();
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(dc->GetBkMode(), TRANSPARENT);
  EXPECT_EQ(dc->GetBkColor(), RGB(255, 255, 255));
  EXPECT_EQ(pic.GetDcRect(), CRect(0, 0, 3, 2));
  dc->FillSolidRect(CRect(0, 0, 3, 2), RGB(255, 255, 255));
  dc->SetPixel(0, 0, RGB(10, 20, 30)); // top-left
  dc->SetPixel(2, 1, RGB(40, 50, 60)); // bottom-right
  const std::filesystem::path file = dir / "p.bmp";
  ASSERT_TRUE(pic.SaveFile(file.string()));
  const std::string b = Read(file);
  ASSERT_EQ(b.size(), 78u);
  // Bottom row first: its last pixel is (2, 1).
  EXPECT_EQ(static_cast<unsigned char>(b[54 + 6]), 60);
  EXPECT_EQ(static_cast<unsigned char>(b[54 + 7]), 50);
  EXPECT_EQ(static_cast<unsigned char>(b[54 + 8]), 40);
  // Three pixels take 9 bytes, so 3 zero bytes fill the row up to 12 and the top row starts at 54
  // + 12 = 66.
  EXPECT_EQ(b.substr(54 + 9, 3), std::string(3, '\0'));
  // Then the top row: its first pixel is (0, 0).
  EXPECT_EQ(static_cast<unsigned char>(b[66]), 30);
  EXPECT_EQ(static_cast<unsigned char>(b[67]), 20);
  EXPECT_EQ(static_cast<unsigned char>(b[68]), 10);
  // First byte of pixel (1, 0), still white: SetPixel changed only its own pixel.
  EXPECT_EQ(static_cast<unsigned char>(b[69]), 255);
}

TEST_F(BmpFile, a_second_save_replaces_and_an_unwritable_path_answers_false) {
  CBmpFile pic;
  EXPECT_FALSE(pic.SaveFile((dir / "none.bmp").string())) << "nothing made yet";
  ASSERT_TRUE(pic.InitBmpFile(8, 8));
  const std::filesystem::path file = dir / "p.bmp";
  ASSERT_TRUE(pic.SaveFile(file.string()));
  pic.GetDc()->FillSolidRect(CRect(0, 0, 8, 8), RGB(255, 0, 0));
  ASSERT_TRUE(pic.SaveFile(file.string()));
  const std::string b = Read(file);
  ASSERT_EQ(b.size(), 54u + 8 * 24);
  EXPECT_EQ(static_cast<unsigned char>(b[54 + 2]), 255) << "red of the second picture";
  EXPECT_FALSE(pic.SaveFile((dir / "no-such-folder" / "p.bmp").string()));
  EXPECT_FALSE(std::filesystem::exists(dir / "no-such-folder"));
  EXPECT_FALSE(pic.InitBmpFile(0, 5)) << "a picture is made once";
}

TEST_F(BmpFile, identify_reads_the_bmp_and_png_files_with_their_size_and_colours) {
  if (Shell("command -v identify").empty())
    GTEST_SKIP() << "ImageMagick's identify is not installed";
  CBmpFile pic;
  ASSERT_TRUE(pic.InitBmpFile(7, 5));
  pic.GetDc()->FillSolidRect(CRect(0, 0, 7, 5), RGB(255, 255, 255));
  // Right and bottom edges are exclusive: the patch covers x 2 to 3 and y 1 to 2, so (3, 2) is its
  // last pixel and (0, 0) lies outside.
  pic.GetDc()->FillSolidRect(CRect(2, 1, 4, 3), RGB(200, 10, 30));
  for (const char* name : {"p.bmp", "p.png"}) {
    const std::string file = (dir / name).string();
    ASSERT_TRUE(pic.SaveFile(file));
    // The same picture is saved twice and the file extension decides the format. The single quotes
    // keep the shell from touching the percent signs and braces.
    EXPECT_EQ(Shell("identify -format '%m %w %h %[pixel:p{3,2}] %[pixel:p{0,0}]' '" + file + "'"),
              std::string(name[2] == 'b' ? "BMP3" : "PNG") + " 7 5 srgb(200,10,30) srgb(255,255,255)")
        << name;
  }
}

// The picture as the temperature-field output draws it: a white field, the minimum mark with its
// legend symbol and the bottom-aligned text beside it; the pixels read back from the saved file.
TEST_F(BmpFile, drawing_on_the_context_reaches_the_saved_pixels) {
  constexpr int kW = 160, kH = 60;
  CBmpFile pic;
  ASSERT_TRUE(pic.InitBmpFile(kW, kH));
  CDC* dc = pic.GetDc();
  dc->FillSolidRect(pic.GetDcRect(), RGB(255, 255, 255));
  MarkPointOfMinT(CPoint(30 + 100, 30), dc, 10);
  MarkPointOfMinT(CPoint(15, 15), dc, 10);
  dc->SetTextAlign(TA_BOTTOM);
  dc->TextOut(25, 23, "Tmin=12.3 ℃");
  const std::filesystem::path file = dir / "field.bmp";
  ASSERT_TRUE(pic.SaveFile(file.string()));
  const std::string b = Read(file);
  ASSERT_EQ(b.size(), 54u + kH * ((kW * 3 + 3) / 4 * 4));
  // The colour of (x, y) in the file: rows bottom-up, blue, green, red.
  auto at = [&](int x, int y) {
    // Row y lies kH - 1 - y rows into the pixel data. Here a row is 160 * 3 = 480 bytes, already a
    // multiple of 4, so (0, 59) is at offset 54 and (0, 58) at 534.
    const size_t o = 54 + static_cast<size_t>(kH - 1 - y) * ((kW * 3 + 3) / 4 * 4) + static_cast<size_t>(x) * 3;
    return RGB(static_cast<unsigned char>(b[o + 2]), static_cast<unsigned char>(b[o + 1]),
               static_cast<unsigned char>(b[o]));
  };
  // Each arm runs from the centre through steps 0 to 9; step 10, such as (140, 20), is already
  // white, as the next check shows.
  for (int i = 0; i < 10; ++i)
    for (auto [sx, sy] : {std::pair{1, 1}, {1, -1}, {-1, 1}, {-1, -1}}) {
      EXPECT_EQ(at(130 + sx * i, 30 + sy * i), RGB(0, 0, 0)) << "field mark diagonal " << sx << "," << sy << " " << i;
    }
  for (auto [x, y] : {std::pair{140, 20}, {140, 40}, {120, 20}, {120, 40}, {132, 30}, {130, 33}, {60, 50}})
    EXPECT_EQ(at(x, y), RGB(255, 255, 255)) << x << "," << y << ": corners and the gaps stay white";
  for (int y = 13; y < 17; ++y)
    for (int x = 13; x < 17; ++x)
      EXPECT_EQ(at(x, y), RGB(0, 0, 0)) << "legend square " << x << "," << y;
  // The text: ink right of its point and wholly above the bottom line.
  int ink = 0, below = 0;
  // Columns 25 to 109 hold only the text: the legend mark ends at x = 24 and the field mark begins
  // at x = 121.
  for (int y = 0; y < kH; ++y)
    for (int x = 25; x < 110; ++x)
      if (at(x, y) != RGB(255, 255, 255)) {
        (y < 23 ? ink : below) += 1;
      }
  // A low threshold rather than an exact count, because the number of inked pixels depends on the
  // font.
  EXPECT_GT(ink, 30) << "the text's glyphs";
  EXPECT_EQ(below, 0) << "bottom alignment keeps the text above y = 23";
  if (!Shell("command -v identify").empty()) {
    const std::string png = (dir / "field.png").string();
    ASSERT_TRUE(pic.SaveFile(png));
    // (137, 23) is step 7 of the upper right arm; its right neighbour is white, so the arm is one
    // pixel wide in the PNG too.
    EXPECT_EQ(Shell("identify -format '%[pixel:p{137,23}] %[pixel:p{138,23}]' '" + png + "'"),
              "srgb(0,0,0) srgb(255,255,255)");
  }
}
