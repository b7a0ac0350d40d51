// PictureLoadTest.cpp - memory blocks, streams, pictures decoded from GIF, JPEG and BMP data, and the
// event and cross-thread posting that picture frame threads use.
//
// GIF and JPEG fixtures are written in the test by the libraries' own encoders from known pixels,
// so the decoded pixels are checked against what was put in; BMP fixtures are laid out byte by
// byte from the published file layout.
#include "ui/CBitmap.h"
#include "ui/CDC.h"
#include "ui/CEvent.h"
#include "ui/CWnd.h"
#include "ui/GlobalMemory.h"
#include "ui/OlePicture.h"

#include <gif_lib.h>
#include <jpeglib.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

std::unique_ptr<IPicture> Load(const Bytes& data, std::string* error = nullptr) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, data.size());
  if (!block)
    return nullptr;
  if (!data.empty()) {
    std::memcpy(GlobalLock(block), data.data(), data.size());
    GlobalUnlock(block);
  }
  auto stream = CreateStreamOnHGlobal(block, true);
  return OleLoadPicture(*stream, error);
}

// --- GIF fixtures through giflib's encoder ---

int WriteToBytes(GifFileType* gif, const GifByteType* data, int n) {
  auto* out = static_cast<Bytes*>(gif->UserData);
  out->insert(out->end(), data, data + n);
  return n;
}

struct SGifImage {
  int left = 0, top = 0, width = 0, height = 0;
  std::vector<int> indices; // row by row
  std::vector<GifColorType> localColours; // empty: the global table
  int transparent = -1;                   // -1: no graphic control extension
  bool interlace = false;
};

Bytes EncodeGif(int screenW, int screenH, const std::vector<GifColorType>& global, const std::vector<SGifImage>& images) {
  Bytes out;
  int err = 0;
  GifFileType* gif = EGifOpen(&out, WriteToBytes, &err);
  EXPECT_NE(gif, nullptr);
  EGifSetGifVersion(gif, true);
  ColorMapObject* map = GifMakeMapObject(static_cast<int>(global.size()), global.data());
  EXPECT_EQ(EGifPutScreenDesc(gif, screenW, screenH, 8, 0, map), GIF_OK);
  for (const SGifImage& im : images) {
    if (im.transparent >= 0) {
      GraphicsControlBlock gcb{DISPOSAL_UNSPECIFIED, false, 10, im.transparent};
      GifByteType ext[4];
      EGifGCBToExtension(&gcb, ext);
      EXPECT_EQ(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, ext), GIF_OK);
    }
    ColorMapObject* local = im.localColours.empty() ? nullptr
                                                     : GifMakeMapObject(static_cast<int>(im.localColours.size()), im.localColours.data());
    EXPECT_EQ(EGifPutImageDesc(gif, im.left, im.top, im.width, im.height, im.interlace, local), GIF_OK);
    GifFreeMapObject(local);
    std::vector<int> rows;
    if (im.interlace) {
      const int start[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
      for (int p = 0; p < 4; ++p)
        for (int r = start[p]; r < im.height; r += step[p])
          rows.push_back(r);
    } else {
      for (int r = 0; r < im.height; ++r)
        rows.push_back(r);
    }
    for (int r : rows) {
      std::vector<GifPixelType> line(im.indices.begin() + r * im.width, im.indices.begin() + (r + 1) * im.width);
      EXPECT_EQ(EGifPutLine(gif, line.data(), im.width), GIF_OK);
    }
  }
  EGifCloseFile(gif, &err);
  GifFreeMapObject(map);
  return out;
}

const std::vector<GifColorType> kGlobal = {{0, 0, 0}, {255, 0, 0}, {0, 200, 0}, {10, 20, 250}};

COLORREF Colour(const GifColorType& c) { return RGB(c.Red, c.Green, c.Blue); }

TEST(PictureGif, first_image_decodes_to_the_encoded_colours_with_its_transparent_index) {
  SGifImage im{2, 1, 5, 11, {}, {}, 3, false};
  for (int i = 0; i < 55; ++i)
    im.indices.push_back((i * 7 + i / 5) % 4);
  SGifImage interlaced = im;
  interlaced.interlace = true; // 11 rows: every pass of the interlace has rows
  SGifImage local = im;
  local.transparent = -1;
  local.localColours = {{9, 8, 7}, {6, 5, 4}, {3, 2, 1}, {250, 251, 252}};
  for (const SGifImage* c : {&im, &interlaced, &local}) {
    std::string error;
    auto pic = Load(EncodeGif(9, 12, kGlobal, {*c}), &error);
    ASSERT_NE(pic, nullptr) << error;
    // The first image at its own size, not the logical screen's.
    ASSERT_EQ(pic->PixelWidth(), 5);
    ASSERT_EQ(pic->PixelHeight(), 11);
    const auto& colours = c->localColours.empty() ? kGlobal : c->localColours;
    for (int y = 0; y < 11; ++y)
      for (int x = 0; x < 5; ++x) {
        const int index = c->indices[y * 5 + x];
        EXPECT_EQ(pic->GetPixel(x, y), Colour(colours[index])) << x << "," << y;
        EXPECT_EQ(pic->IsTransparent(x, y), index == c->transparent) << x << "," << y;
      }
  }
}

TEST(PictureGif, render_leaves_transparent_pixels_of_the_canvas_alone) {
  SGifImage im{0, 0, 3, 2, {1, 3, 2, 3, 0, 1}, {}, 3, false};
  auto pic = Load(EncodeGif(3, 2, kGlobal, {im}));
  ASSERT_NE(pic, nullptr);
  CBitmap canvas;
  ASSERT_TRUE(canvas.CreateBitmap(5, 4));
  canvas.FillRect(CRect(0, 0, 5, 4), RGB(1, 2, 3));
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap* old = dc.SelectObject(&canvas);
  ASSERT_TRUE(pic->Render(&dc, 1, 1, 3, 2, 0, 0, pic->get_Width(), pic->get_Height()));
  dc.SelectObject(old);
  const COLORREF bg = RGB(1, 2, 3);
  const COLORREF want[2][3] = {{Colour(kGlobal[1]), bg, Colour(kGlobal[2])}, {bg, Colour(kGlobal[0]), Colour(kGlobal[1])}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x)
      EXPECT_EQ(canvas.GetPixel(1 + x, 1 + y), want[y][x]) << x << "," << y;
  EXPECT_EQ(canvas.GetPixel(0, 0), bg);
  EXPECT_EQ(canvas.GetPixel(4, 3), bg);
  // A context without pixels, or a size that is not positive, draws nothing.
  CDC window;
  EXPECT_FALSE(pic->Render(&window, 0, 0, 3, 2, 0, 0, pic->get_Width(), pic->get_Height()));
  EXPECT_FALSE(pic->Render(&dc, 0, 0, 0, 2, 0, 0, pic->get_Width(), pic->get_Height()));
}

// --- JPEG fixtures through libjpeg's encoder ---

// A picture of w x h pixels: left half red, right half blue (flat 8 x 8 blocks survive the
// compression almost exactly).
Bytes EncodeJpeg(int w, int h) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(w);
  info.image_height = static_cast<JDIMENSION>(h);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 100, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<JSAMPLE> row(static_cast<std::size_t>(w) * 3);
  for (int x = 0; x < w; ++x) {
    const bool left = x < w / 2;
    row[3 * x] = left ? 220 : 0;
    row[3 * x + 1] = 0;
    row[3 * x + 2] = left ? 0 : 230;
  }
  while (info.next_scanline < info.image_height) {
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  Bytes out(buffer, buffer + size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return out;
}

void ExpectNear(COLORREF got, COLORREF want, int tolerance, const char* where) {
  EXPECT_NEAR(GetRValue(got), GetRValue(want), tolerance) << where;
  EXPECT_NEAR(GetGValue(got), GetGValue(want), tolerance) << where;
  EXPECT_NEAR(GetBValue(got), GetBValue(want), tolerance) << where;
}

TEST(PictureJpeg, decodes_the_encoded_colours_and_reports_its_size_at_96_pixels_an_inch) {
  std::string error;
  auto pic = Load(EncodeJpeg(96, 48), &error);
  ASSERT_NE(pic, nullptr) << error;
  EXPECT_EQ(pic->PixelWidth(), 96);
  EXPECT_EQ(pic->PixelHeight(), 48);
  // One inch by half an inch.
  EXPECT_EQ(pic->get_Width(), 2540);
  EXPECT_EQ(pic->get_Height(), 1270);
  ExpectNear(pic->GetPixel(3, 5), RGB(220, 0, 0), 4, "left");
  ExpectNear(pic->GetPixel(90, 40), RGB(0, 0, 230), 4, "right");
  EXPECT_FALSE(pic->IsTransparent(3, 5));
}

// --- BMP fixtures laid out by hand ---

void Put16(Bytes& b, std::uint32_t v) {
  b.push_back(v & 0xFF);
  b.push_back((v >> 8) & 0xFF);
}
void Put32(Bytes& b, std::uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

// A bitmap file: file header, 40-byte information header, `extra` (masks, colour table), rows
// (already padded, in file order).
Bytes Bmp(int w, int h, int bits, std::uint32_t compression, const Bytes& extra, const Bytes& rows, std::uint32_t used = 0) {
  Bytes b{'B', 'M'};
  Put32(b, static_cast<std::uint32_t>(14 + 40 + extra.size() + rows.size()));
  Put32(b, 0);
  Put32(b, static_cast<std::uint32_t>(14 + 40 + extra.size()));
  Put32(b, 40);
  Put32(b, static_cast<std::uint32_t>(w));
  Put32(b, static_cast<std::uint32_t>(h));
  Put16(b, 1);
  Put16(b, static_cast<std::uint32_t>(bits));
  Put32(b, compression);
  Put32(b, static_cast<std::uint32_t>(rows.size()));
  Put32(b, 3780);
  Put32(b, 3780);
  Put32(b, used);
  Put32(b, 0);
  b.insert(b.end(), extra.begin(), extra.end());
  b.insert(b.end(), rows.begin(), rows.end());
  return b;
}

TEST(PictureBmp, each_pixel_layout_decodes_to_its_colours) {
  // Colour table entries are blue, green, red, 0.
  const Bytes palette2{0, 0, 0, 0, 255, 255, 255, 0};
  const Bytes palette4{10, 20, 30, 0, 40, 50, 60, 0, 70, 80, 90, 0};
  Bytes masks565;
  Put32(masks565, 0xF800);
  Put32(masks565, 0x07E0);
  Put32(masks565, 0x001F);
  Bytes pal4and565 = palette4;
  const struct {
    const char* name;
    Bytes file;
    int w, h;
    std::vector<COLORREF> want; // row by row from the top
  } cases[] = {
      // 24 bits, bottom-up: the first row in the file is the bottom one; rows padded to 4 bytes.
      {"24-bit", Bmp(2, 2, 24, 0, {}, {0, 0, 255, 0, 255, 0, 0, 0, /**/ 255, 0, 0, 1, 2, 3, 0, 0}), 2, 2,
       {RGB(0, 0, 255), RGB(3, 2, 1), RGB(255, 0, 0), RGB(0, 255, 0)}},
      // 32 bits, top-down (negative height).
      {"32-bit top-down", Bmp(2, -1, 32, 0, {}, {1, 2, 3, 0, 4, 5, 6, 0}), 2, 1, {RGB(3, 2, 1), RGB(6, 5, 4)}},
      // 1 bit: most significant bit first.
      {"1-bit", Bmp(10, 1, 1, 0, palette2, {0xA0, 0x40, 0, 0}), 10, 1,
       {RGB(255, 255, 255), 0, RGB(255, 255, 255), 0, 0, 0, 0, 0, 0, RGB(255, 255, 255)}},
      // 4 bits with a 3-entry table (biClrUsed); index 3 lies past it and is drawn black.
      {"4-bit", Bmp(3, 1, 4, 0, palette4, {0x12, 0x30, 0, 0}, 3), 3, 1, {RGB(60, 50, 40), RGB(90, 80, 70), 0}},
      {"8-bit", Bmp(2, 1, 8, 0, palette4, {2, 0, 0, 0}, 3), 2, 1, {RGB(90, 80, 70), RGB(30, 20, 10)}},
      // 16 bits, default 5-5-5: 0x7C00 is full red; 5-6-5 through bit fields: 0x07E0 full green.
      {"16-bit 555", Bmp(2, 1, 16, 0, {}, {0x00, 0x7C, 0x1F, 0x00}), 2, 1, {RGB(255, 0, 0), RGB(0, 0, 255)}},
      {"16-bit 565", Bmp(2, 1, 16, 3, masks565, {0xE0, 0x07, 0x00, 0xF8}), 2, 1, {RGB(0, 255, 0), RGB(255, 0, 0)}},
  };
  for (const auto& c : cases) {
    std::string error;
    auto pic = Load(c.file, &error);
    ASSERT_NE(pic, nullptr) << c.name << ": " << error;
    ASSERT_EQ(pic->PixelWidth(), c.w) << c.name;
    ASSERT_EQ(pic->PixelHeight(), c.h) << c.name;
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x)
        EXPECT_EQ(pic->GetPixel(x, y), c.want[y * c.w + x]) << c.name << " " << x << "," << y;
  }
}

TEST(PictureLoad, empty_cut_short_damaged_or_oversized_data_is_refused_with_a_reason) {
  const Bytes gif = EncodeGif(4, 4, kGlobal, {SGifImage{0, 0, 4, 4, std::vector<int>(16, 1), {}, -1, false}});
  const Bytes jpeg = EncodeJpeg(32, 32);
  const Bytes bmp = Bmp(2, 2, 24, 0, {}, Bytes(16, 7));
  // The image descriptor follows the header, screen descriptor and global colour table.
  const std::size_t desc = 13 + 3 * (std::size_t{2} << (gif[10] & 7));
  Bytes gifNoImage(gif.begin(), gif.begin() + static_cast<long>(desc));
  gifNoImage.push_back(0x3B);
  Bytes gifHugeImage = gif; // image descriptor's width and height set to 60000 x 60000
  ASSERT_EQ(gifHugeImage[desc], 0x2C);
  gifHugeImage[desc + 5] = 0x60, gifHugeImage[desc + 6] = 0xEA, gifHugeImage[desc + 7] = 0x60, gifHugeImage[desc + 8] = 0xEA;
  Bytes bmpHuge = bmp; // width 20000
  bmpHuge[18] = 0x20, bmpHuge[19] = 0x4E;
  Bytes bmpRle = Bmp(2, 2, 8, 1, Bytes(1024, 0), Bytes(16, 0));
  Bytes bmpZeroWidth = bmp;
  bmpZeroWidth[18] = 0;
  const struct {
    const char* name;
    Bytes data;
  } cases[] = {
      {"empty", {}},
      {"unknown signature", {'P', '6', '\n', '1'}},
      {"GIF header only", Bytes(gif.begin(), gif.begin() + 6)},
      {"GIF cut in the image data", Bytes(gif.begin(), gif.end() - 6)},
      {"GIF without image", gifNoImage},
      {"GIF image too large", gifHugeImage},
      {"JPEG start marker only", {0xFF, 0xD8, 0xFF}},
      {"JPEG cut in half", Bytes(jpeg.begin(), jpeg.begin() + static_cast<long>(jpeg.size() / 2))},
      {"BMP header only", Bytes(bmp.begin(), bmp.begin() + 20)},
      {"BMP pixels cut short", Bytes(bmp.begin(), bmp.end() - 1)},
      {"BMP too wide", bmpHuge},
      {"BMP zero width", bmpZeroWidth},
      {"BMP run-length compressed", bmpRle},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(Load(c.data, &error), nullptr) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
  }
  // The untouched fixtures load.
  for (const Bytes* ok : {&gif, &jpeg, &bmp})
    EXPECT_NE(Load(*ok), nullptr);
}

TEST(GlobalMemory, locks_are_counted_a_locked_block_is_not_freed_and_a_stream_may_own_its_block) {
  HGLOBAL b = GlobalAlloc(GMEM_MOVEABLE, 5);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(GlobalSize(b), 5u);
  auto* p = static_cast<std::uint8_t*>(GlobalLock(b));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p[4], 0); // zeroed
  std::memcpy(p, "abcde", 5);
  EXPECT_EQ(GlobalLock(b), p);
  EXPECT_EQ(GlobalLockCount(b), 2);
  EXPECT_TRUE(GlobalUnlock(b));  // still locked once
  EXPECT_EQ(GlobalFree(b), b);   // refused while locked
  EXPECT_FALSE(GlobalUnlock(b)); // now unlocked
  EXPECT_FALSE(GlobalUnlock(b)); // nothing left to unlock
  {
    auto s = CreateStreamOnHGlobal(b, false);
    char got[8] = {};
    EXPECT_EQ(s->Read(got, 3), 3u);
    EXPECT_EQ(s->Read(got + 3, 8), 2u);
    EXPECT_STREQ(got, "abcde");
    EXPECT_FALSE(s->Seek(6));
    EXPECT_TRUE(s->Seek(1));
  }
  EXPECT_EQ(GlobalSize(b), 5u); // the stream did not own it
  EXPECT_EQ(GlobalFree(b), nullptr);
  // A stream made to free its block does so (the leak checker of the sanitizer build sees it).
  CreateStreamOnHGlobal(GlobalAlloc(GMEM_FIXED, 3), true).reset();
  EXPECT_EQ(CreateStreamOnHGlobal(nullptr, true), nullptr);
  EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, kMaxGlobalBlock + 1), nullptr);
}

} // namespace

namespace {

TEST(Event, manual_reset_stays_signalled_automatic_lets_one_wait_through_and_a_wait_times_out) {
  CEvent manual(false, true), automatic(false, false);
  EXPECT_FALSE(manual.Wait(0));
  EXPECT_FALSE(automatic.Wait(1));
  manual.SetEvent();
  automatic.SetEvent();
  EXPECT_TRUE(manual.Wait(0));
  EXPECT_TRUE(manual.Wait(CEvent::kInfinite));
  EXPECT_TRUE(automatic.Wait(0));
  EXPECT_FALSE(automatic.Wait(0)); // reset by the wait that got through
  manual.ResetEvent();
  EXPECT_FALSE(manual.Wait(0));
  // A waiter on another thread is woken by SetEvent.
  std::thread waiter([&] { EXPECT_TRUE(automatic.Wait(CEvent::kInfinite)); });
  automatic.SetEvent();
  waiter.join();
}

TEST(PostMessageThreads, messages_posted_from_several_threads_all_arrive) {
  struct SCounter : CWnd {
    int got = 0;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
      if (message == WM_USER + 5)
        ++got;
      return CWnd::WindowProc(message, wParam, lParam);
    }
  } wnd;
  ASSERT_TRUE(wnd.CreateChild(nullptr, 1));
  std::vector<std::thread> posters;
  for (int t = 0; t < 4; ++t)
    posters.emplace_back([&] {
      for (int i = 0; i < 500; ++i)
        wnd.PostMessage(WM_USER + 5);
    });
  int pumped = 0;
  while (pumped < 2000 && wnd.got < 2000)
    pumped += CWnd::PumpMessages();
  for (auto& t : posters)
    t.join();
  CWnd::PumpMessages();
  EXPECT_EQ(wnd.got, 2000);
  wnd.DestroyWindow();
}

} // namespace
