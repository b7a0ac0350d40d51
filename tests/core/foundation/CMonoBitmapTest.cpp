// CMonoBitmapTest.cpp - monochrome pictures and their 1-bit BMP file bytes.
#include "foundation/CMonoBitmap.h"

#include "core/foundation/QrOracle.h"

#include <gtest/gtest.h>

namespace {

uint32_t LE(const std::string& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i)
    v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
  return v;
}

TEST(CMonoBitmapTest, bmp_bytes_follow_the_windows_1_bit_layout) {
  // 10 x 3 pixels: each row takes 2 bytes of bits, padded to 4; rows are stored bottom-up, a set bit
  // is colour 1 (white), a clear bit colour 0 (black).
  CMonoBitmap b(10, 3);
  b.SetPixel(0, 0, true);
  b.SetPixel(9, 0, true);
  b.SetPixel(8, 2, true);
  const std::string bytes = b.BmpBytes();
  ASSERT_EQ(bytes.size(), 62u + 3 * 4);
  EXPECT_EQ(bytes.substr(0, 2), "BM");
  EXPECT_EQ(LE(bytes, 2, 4), 74u);  // file size
  EXPECT_EQ(LE(bytes, 10, 4), 62u); // offset of the pixel rows
  EXPECT_EQ(LE(bytes, 14, 4), 40u); // BITMAPINFOHEADER
  EXPECT_EQ(LE(bytes, 18, 4), 10u);
  EXPECT_EQ(LE(bytes, 22, 4), 3u); // positive height: bottom-up rows
  EXPECT_EQ(LE(bytes, 26, 2), 1u);
  EXPECT_EQ(LE(bytes, 28, 2), 1u); // bits per pixel
  EXPECT_EQ(LE(bytes, 30, 4), 0u); // BI_RGB
  EXPECT_EQ(LE(bytes, 54, 4), 0x000000u);
  EXPECT_EQ(LE(bytes, 58, 4), 0xFFFFFFu);
  const unsigned char rows[3][4] = {
      {0xFF, 0x40, 0, 0}, // y = 2: pixel 8 black, 9 white; the bits past pixel 9 stay clear
      {0xFF, 0xC0, 0, 0}, // y = 1: all white
      {0x7F, 0x80, 0, 0}, // y = 0: pixels 0 and 9 black
  };
  for (size_t r = 0; r < 3; ++r)
    for (size_t k = 0; k < 4; ++k)
      EXPECT_EQ(static_cast<unsigned char>(bytes[62 + 4 * r + k]), rows[r][k]) << "row " << r << " byte " << k;
}

TEST(CMonoBitmapTest, rows_are_padded_to_four_bytes) {
  // 33 pixels need 5 bytes of bits: 8 with padding. 32 pixels fill exactly 4.
  EXPECT_EQ(CMonoBitmap(33, 2).BmpBytes().size(), 62u + 2 * 8);
  EXPECT_EQ(CMonoBitmap(32, 2).BmpBytes().size(), 62u + 2 * 4);
}

TEST(CMonoBitmapTest, stretch_by_an_integer_scale_makes_square_blocks) {
  CMonoBitmap small(2, 2);
  small.SetPixel(1, 0, true);
  CMonoBitmap big(6, 6);
  big.StretchFrom(small);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x)
      EXPECT_EQ(big.IsBlack(x, y), x >= 3 && y < 3) << x << "," << y;
}

TEST(CMonoBitmapTest, out_of_range_pixels_and_empty_pictures_are_harmless) {
  CMonoBitmap b(4, 4);
  b.SetPixel(-1, 0, true);
  b.SetPixel(4, 4, true);
  EXPECT_FALSE(b.IsBlack(-1, 0));
  EXPECT_FALSE(b.IsBlack(4, 4));
  EXPECT_TRUE(CMonoBitmap(0, 5).IsEmpty());
  qroracle::ScratchDir dir;
  std::string error;
  EXPECT_FALSE(CMonoBitmap(0, 5).SaveBmp(dir.Path() + "empty.bmp", &error));
  EXPECT_FALSE(error.empty());
}

TEST(CMonoBitmapTest, save_into_a_missing_folder_fails_with_the_path_in_the_error) {
  qroracle::ScratchDir dir;
  const std::string path = dir.Path() + "no-such-folder/picture.bmp";
  std::string error;
  EXPECT_FALSE(CMonoBitmap(8, 8).SaveBmp(path, &error));
  EXPECT_NE(error.find("no-such-folder"), std::string::npos) << error;
  ASSERT_TRUE(CMonoBitmap(8, 8).SaveBmp(dir.Path() + "picture.bmp", &error)) << error;
}

} // namespace
