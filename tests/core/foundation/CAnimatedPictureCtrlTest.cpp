// CAnimatedPictureCtrlTest.cpp - the GIF block walk against giflib's reader, the canvas, frame
// disposal, the frame thread's delays, stop and restart, and still pictures.
#include "foundation/CAnimatedPictureCtrl.h"

#include "base/FileIO.h"
#include "foundation/CMonoBitmap.h"
#include "ui/CUiResources.h"
#include "ui/CWnd.h"

#include <gif_lib.h>
#include <jpeglib.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <thread>

namespace {

using Bytes = std::vector<std::uint8_t>;

// --- GIF fixtures written with giflib's encoder ---

int WriteToBytes(GifFileType* gif, const GifByteType* data, int n) {
  auto* out = static_cast<Bytes*>(gif->UserData);
  out->insert(out->end(), data, data + n);
  return n;
}

// One block of the fixture, in file order.
struct SPart {
  enum Kind { kImage, kGce, kComment, kApplication, kPlainText } kind;
  explicit SPart(Kind k) : kind(k) {}
  int left = 0, top = 0, width = 0, height = 0;
  std::vector<int> indices;               // kImage: row by row
  std::vector<GifColorType> localColours; // kImage: empty for the global table
  int delay = 0, disposal = 0, transparent = -1; // kGce
};

SPart Image(int l, int t, int w, int h, int seed, std::vector<GifColorType> local = {}) {
  SPart p{SPart::kImage};
  p.left = l, p.top = t, p.width = w, p.height = h;
  const int colours = local.empty() ? 4 : static_cast<int>(local.size());
  for (int i = 0; i < w * h; ++i)
    p.indices.push_back((i * 3 + seed + i / w) % colours);
  p.localColours = std::move(local);
  return p;
}
SPart Flat(int l, int t, int w, int h, int index) {
  SPart p = Image(l, t, w, h, 0);
  p.indices.assign(static_cast<std::size_t>(w * h), index);
  return p;
}
SPart Gce(int delay, int disposal, int transparent = -1) {
  SPart p{SPart::kGce};
  p.delay = delay, p.disposal = disposal, p.transparent = transparent;
  return p;
}

const std::vector<GifColorType> kGlobal = {{0, 0, 0}, {200, 30, 30}, {30, 200, 30}, {30, 30, 200}};

Bytes EncodeGif(int screenW, int screenH, const std::vector<SPart>& parts) {
  Bytes out;
  int err = 0;
  GifFileType* gif = EGifOpen(&out, WriteToBytes, &err);
  EGifSetGifVersion(gif, true);
  ColorMapObject* map = GifMakeMapObject(static_cast<int>(kGlobal.size()), kGlobal.data());
  EGifPutScreenDesc(gif, screenW, screenH, 8, 0, map);
  for (const SPart& p : parts) {
    switch (p.kind) {
    case SPart::kGce: {
      GraphicsControlBlock gcb{p.disposal, false, p.delay, p.transparent};
      GifByteType ext[4];
      EGifGCBToExtension(&gcb, ext);
      EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, ext);
      break;
    }
    case SPart::kComment:
      EGifPutComment(gif, "a comment that spans the block");
      break;
    case SPart::kApplication: {
      EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE);
      EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0");
      const GifByteType loop[3] = {1, 0, 0};
      EGifPutExtensionBlock(gif, 3, loop);
      EGifPutExtensionTrailer(gif);
      break;
    }
    case SPart::kPlainText: {
      EGifPutExtensionLeader(gif, PLAINTEXT_EXT_FUNC_CODE);
      const GifByteType grid[12] = {0, 0, 0, 0, 8, 0, 6, 0, 8, 8, 1, 0};
      EGifPutExtensionBlock(gif, 12, grid);
      EGifPutExtensionBlock(gif, 5, "hello");
      EGifPutExtensionTrailer(gif);
      break;
    }
    case SPart::kImage: {
      ColorMapObject* local = p.localColours.empty() ? nullptr
                                                      : GifMakeMapObject(static_cast<int>(p.localColours.size()), p.localColours.data());
      EGifPutImageDesc(gif, p.left, p.top, p.width, p.height, false, local);
      GifFreeMapObject(local);
      for (int r = 0; r < p.height; ++r) {
        std::vector<GifPixelType> line(p.indices.begin() + r * p.width, p.indices.begin() + (r + 1) * p.width);
        EGifPutLine(gif, line.data(), p.width);
      }
      break;
    }
    }
  }
  EGifCloseFile(gif, &err);
  GifFreeMapObject(map);
  return out;
}

// giflib's own reading of a file, the oracle of the walk.
struct SGifOracle {
  GifFileType* gif = nullptr;
  std::size_t pos = 0;
  const Bytes* data = nullptr;
  explicit SGifOracle(const Bytes& bytes) : data(&bytes) {
    int err = 0;
    gif = DGifOpen(this, Read, &err);
    EXPECT_NE(gif, nullptr);
    EXPECT_EQ(DGifSlurp(gif), GIF_OK);
  }
  ~SGifOracle() {
    int err = 0;
    DGifCloseFile(gif, &err);
  }
  static int Read(GifFileType* g, GifByteType* out, int n) {
    auto* self = static_cast<SGifOracle*>(g->UserData);
    const std::size_t k = std::min<std::size_t>(static_cast<std::size_t>(n), self->data->size() - self->pos);
    std::memcpy(out, self->data->data() + self->pos, k);
    self->pos += k;
    return static_cast<int>(k);
  }
  bool HasGce(int i) const {
    const SavedImage& s = gif->SavedImages[i];
    for (int k = 0; k < s.ExtensionBlockCount; ++k)
      if (s.ExtensionBlocks[k].Function == GRAPHICS_EXT_FUNC_CODE)
        return true;
    return false;
  }
};

// Loads `data` into the control through a block, as a caller does.
bool LoadBytes(CAnimatedPictureCtrl& ctrl, const Bytes& data) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, data.size());
  if (!data.empty()) {
    std::memcpy(GlobalLock(block), data.data(), data.size());
    GlobalUnlock(block);
  }
  const bool ok = ctrl.LoadAnimatedPicture(block, data.size());
  EXPECT_EQ(GlobalLockCount(block), 0); // the load leaves the caller's block unlocked
  GlobalFree(block);
  return ok;
}

// Frames: none with a GCE, a comment between, a local colour table, a plain text frame, a GCE
// followed by a comment before its image, an application extension first.
Bytes WalkFixture() {
  const std::vector<GifColorType> local = {{1, 2, 3}, {90, 91, 92}, {250, 0, 250}, {5, 250, 5}, {7, 7, 7}};
  SPart comment{SPart::kComment}, app{SPart::kApplication}, text{SPart::kPlainText};
  return EncodeGif(8, 6, {app, Image(0, 0, 8, 6, 1), comment, Gce(3, 2, 0), Image(2, 1, 4, 3, 2, local), text,
                          Gce(50, 3), comment, Image(1, 2, 3, 2, 3), Gce(10, 1, 2), Image(0, 0, 2, 2, 4)});
}

TEST(AnimatedPictureWalk, frames_agree_with_giflibs_reading_and_each_extracted_frame_decodes_to_its_pixels) {
  const Bytes data = WalkFixture();
  SGifOracle oracle(data);
  ASSERT_EQ(oracle.gif->ImageCount, 4);

  // The walk counts the plain text extension as a frame of its own.
  CAnimatedPictureCtrl walker;
  ASSERT_TRUE(walker.BeginGifWalk(data.data(), data.size()));
  int walked = 0;
  while (walker.SkipFrame())
    ++walked;
  EXPECT_EQ(walked, 5);
  EXPECT_EQ(walker.GetBlockKind(), CAnimatedPictureCtrl::kBlockTrailer);
  EXPECT_EQ(walker.GetReadPosition(), data.size() - 1);

  // Its one-frame GIF holds no image, so the loader drops it: the frames are giflib's images.
  CAnimatedPictureCtrl ctrl;
  ASSERT_TRUE(LoadBytes(ctrl, data));
  EXPECT_TRUE(ctrl.IsAnimation());
  EXPECT_EQ(ctrl.GetPictureSize(), CSize(8, 6));
  const auto& frames = ctrl.GetFrames();
  ASSERT_EQ(frames.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    const SavedImage& s = oracle.gif->SavedImages[i];
    const SPictureFrame& f = frames[static_cast<std::size_t>(i)];
    EXPECT_EQ(f.left, s.ImageDesc.Left) << i;
    EXPECT_EQ(f.top, s.ImageDesc.Top) << i;
    EXPECT_EQ(f.width, s.ImageDesc.Width) << i;
    EXPECT_EQ(f.height, s.ImageDesc.Height) << i;
    GraphicsControlBlock gcb;
    DGifSavedExtensionToGCB(oracle.gif, i, &gcb);
    EXPECT_EQ(f.delay.has_value(), oracle.HasGce(i)) << i;
    if (f.delay) {
      EXPECT_EQ(static_cast<int>(*f.delay), gcb.DelayTime) << i;
    }
    EXPECT_EQ(static_cast<int>(f.disposal), oracle.HasGce(i) ? gcb.DisposalMode : 0) << i;
    // The pixels of the frame's own picture against giflib's raster through the colour table.
    const ColorMapObject* map = s.ImageDesc.ColorMap ? s.ImageDesc.ColorMap : oracle.gif->SColorMap;
    ASSERT_EQ(f.picture->PixelWidth(), s.ImageDesc.Width);
    ASSERT_EQ(f.picture->PixelHeight(), s.ImageDesc.Height);
    for (int y = 0; y < s.ImageDesc.Height; ++y)
      for (int x = 0; x < s.ImageDesc.Width; ++x) {
        const int index = s.RasterBits[y * s.ImageDesc.Width + x];
        const GifColorType c = map->Colors[index];
        EXPECT_EQ(f.picture->GetPixel(x, y), RGB(c.Red, c.Green, c.Blue)) << i << ": " << x << "," << y;
        EXPECT_EQ(f.picture->IsTransparent(x, y), index == gcb.TransparentColor) << i << ": " << x << "," << y;
      }
  }
}

TEST(AnimatedPictureWalk, extract_frame_reports_its_block_and_a_plain_text_frame_keeps_the_place_before) {
  const Bytes data = WalkFixture();
  CAnimatedPictureCtrl walker;
  ASSERT_TRUE(walker.BeginGifWalk(data.data(), data.size()));
  const std::size_t head = 13 + 12;
  CAnimatedPictureCtrl::SFrameInfo info;
  std::vector<Bytes> blocks;
  std::vector<CAnimatedPictureCtrl::SFrameInfo> infos;
  for (Bytes b; !(b = walker.ExtractFrame(info)).empty();) {
    blocks.push_back(b);
    infos.push_back(info);
  }
  ASSERT_EQ(blocks.size(), 5u);
  for (const Bytes& b : blocks) {
    EXPECT_TRUE(std::equal(data.begin(), data.begin() + head, b.begin()));
    EXPECT_EQ(b.back(), 0x3B);
  }
  EXPECT_EQ(blocks[0][head], 0x2C);  // no GCE: the image alone
  EXPECT_EQ(blocks[1][head + 1], 0xF9);
  EXPECT_EQ(blocks[2][head + 1], 0x01); // the plain text frame
  EXPECT_FALSE(infos[2].delay.has_value());
  EXPECT_EQ(infos[2].left, infos[1].left);
  EXPECT_EQ(infos[2].width, infos[1].width);
  EXPECT_EQ(infos[2].height, infos[1].height);
  // A GCE, a comment and the image: one block, each part counted once.
  EXPECT_EQ(blocks[3][head + 1], 0xF9);
  EXPECT_EQ(blocks[3][head + 8 + 1], 0xFE);
}

TEST(AnimatedPictureLoad, damaged_gifs_and_oversized_screens_are_refused_and_the_block_is_left_unlocked) {
  const Bytes two = EncodeGif(4, 4, {Gce(10, 0), Flat(0, 0, 4, 4, 1), Gce(10, 0), Flat(0, 0, 4, 4, 2)});
  const std::size_t firstImage = 13 + 12 + 8;
  ASSERT_EQ(two[firstImage], 0x2C);
  Bytes undecodable = two; // both frames' LZW code sizes set out of range
  undecodable[firstImage + 10] = 13;
  const std::size_t secondImage = firstImage + 10 + 1 + 1 + undecodable[firstImage + 11] + 1 + 8;
  ASSERT_EQ(undecodable[secondImage], 0x2C);
  undecodable[secondImage + 10] = 13;
  Bytes hugeScreen = two;
  hugeScreen[6] = 0x30, hugeScreen[7] = 0x75, hugeScreen[8] = 0x30, hugeScreen[9] = 0x75; // 30000 x 30000
  Bytes runsOff = two; // the first image's first sub-block claims more bytes than there are
  runsOff[firstImage + 11] = 0xFF;
  const struct {
    const char* name;
    Bytes data;
  } cases[] = {
      {"header cut short", Bytes(two.begin(), two.begin() + 10)},
      {"colour table cut short", Bytes(two.begin(), two.begin() + 20)},
      {"no frame (trailer at once)", [&] { Bytes b(two.begin(), two.begin() + 25); b.push_back(0x3B); return b; }()},
      {"the first frame runs past the end", Bytes(two.begin(), two.begin() + static_cast<long>(firstImage) + 14)},
      {"sub-blocks run past the end", runsOff},
      {"unknown block first", [&] { Bytes b(two.begin(), two.begin() + 25); b.push_back(0x77); b.push_back(0x3B); return b; }()},
      {"no frame decodes", undecodable},
      {"logical screen over the limit", hugeScreen},
  };
  for (const auto& c : cases) {
    CAnimatedPictureCtrl ctrl;
    EXPECT_FALSE(LoadBytes(ctrl, c.data)) << c.name;
    EXPECT_FALSE(ctrl.IsReady()) << c.name;
    EXPECT_TRUE(ctrl.GetFrames().empty()) << c.name;
    EXPECT_FALSE(ctrl.ShowPicture()) << c.name;
  }
  // A size past the block's is refused; the intact file loads.
  CAnimatedPictureCtrl ctrl;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, two.size());
  std::memcpy(GlobalLock(block), two.data(), two.size());
  GlobalUnlock(block);
  EXPECT_FALSE(ctrl.LoadAnimatedPicture(block, two.size() + 1));
  EXPECT_TRUE(ctrl.LoadAnimatedPicture(block, two.size()));
  GlobalFree(block);
}

// --- canvas and disposal ---

struct SWindowFixture : ::testing::Test {
  CWnd parent;
  CAnimatedPictureCtrl ctrl;
  void SetUp() override {
    ASSERT_TRUE(parent.CreateChild(nullptr, 1, CRect(0, 0, 300, 200)));
    ASSERT_TRUE(ctrl.CreateChild(&parent, 1044, CRect(7, 9, 17, 19)));
  }
  void TearDown() override {
    ctrl.DestroyWindow();
    parent.DestroyWindow();
    CWnd::PumpMessages();
  }
};

using AnimatedPictureCanvas = SWindowFixture;

TEST_F(AnimatedPictureCanvas, disposal_2_clears_to_the_background_and_3_restores_what_was_under_the_frame) {
  const COLORREF A = RGB(200, 30, 30), B = RGB(30, 200, 30), C = RGB(30, 30, 200);
  ASSERT_TRUE(LoadBytes(ctrl, EncodeGif(4, 4, {Gce(0, 1), Flat(0, 0, 4, 4, 1), Gce(0, 2), Flat(1, 1, 2, 2, 2),
                                              Gce(0, 3), Flat(0, 0, 2, 2, 3)})));
  const COLORREF bg = GetSysColor(COLOR_BTNFACE), menu = GetSysColor(COLOR_MENU);
  EXPECT_EQ(ctrl.GetBackground(), bg);
  EXPECT_EQ(ctrl.GetCanvasPixel(3, 3), menu); // the first pass lies on the menu colour
  auto canvas = [&] {
    std::vector<COLORREF> v;
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x)
        v.push_back(ctrl.GetCanvasPixel(x, y));
    return v;
  };
  const std::vector<COLORREF> allA(16, A);
  ASSERT_TRUE(ctrl.DrawCurrentFrame());
  EXPECT_EQ(canvas(), allA);
  ASSERT_TRUE(ctrl.FinishCurrentFrame()); // method 1: left in place
  EXPECT_EQ(canvas(), allA);
  ASSERT_TRUE(ctrl.DrawCurrentFrame());
  EXPECT_EQ(ctrl.GetCanvasPixel(1, 1), B);
  EXPECT_EQ(ctrl.GetCanvasPixel(2, 2), B);
  ASSERT_TRUE(ctrl.FinishCurrentFrame()); // method 2: its rectangle in the background colour
  std::vector<COLORREF> after2 = allA;
  for (int k : {5, 6, 9, 10})
    after2[static_cast<std::size_t>(k)] = bg;
  EXPECT_EQ(canvas(), after2);
  ASSERT_TRUE(ctrl.DrawCurrentFrame());
  EXPECT_EQ(ctrl.GetCanvasPixel(0, 0), C);
  EXPECT_EQ(ctrl.GetCanvasPixel(1, 1), C);
  EXPECT_EQ(ctrl.GetCurrentFrame(), 2u);
  // Method 3 puts back what was under the frame, and the loop then starts on a cleared canvas;
  // the restored pixels are seen by restoring without wrapping: a fourth frame would show them.
  {
    CAnimatedPictureCtrl four;
    ASSERT_TRUE(LoadBytes(four, EncodeGif(4, 4, {Gce(0, 1), Flat(0, 0, 4, 4, 1), Gce(0, 2), Flat(1, 1, 2, 2, 2),
                                                 Gce(0, 3), Flat(0, 0, 2, 2, 3), Gce(0, 1), Flat(3, 3, 1, 1, 0)})));
    for (int i = 0; i < 3; ++i) {
      four.DrawCurrentFrame();
      four.FinishCurrentFrame();
    }
    for (int k = 0; k < 16; ++k)
      EXPECT_EQ(four.GetCanvasPixel(k % 4, k / 4), after2[static_cast<std::size_t>(k)]) << k;
  }
  ASSERT_TRUE(ctrl.FinishCurrentFrame());
  EXPECT_EQ(ctrl.GetCurrentFrame(), 0u);
  EXPECT_EQ(canvas(), std::vector<COLORREF>(16, bg));
}

TEST(AnimatedPictureDelay, the_wait_after_a_frame) {
  const struct {
    std::optional<unsigned> delay;
    unsigned ms;
  } cases[] = {{std::nullopt, 100}, {0u, 100}, {4u, 100}, {5u, 50}, {10u, 100}, {50u, 500}, {65535u, 655350}};
  for (const auto& c : cases)
    EXPECT_EQ(CAnimatedPictureCtrl::FrameWaitMs(c.delay), c.ms) << (c.delay ? static_cast<int>(*c.delay) : -1);
}

bool WaitUntil(const std::function<bool()>& done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end)
      return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

using AnimatedPictureThread = SWindowFixture;

TEST_F(AnimatedPictureThread, a_stop_during_a_long_delay_returns_at_once_and_a_restart_draws_that_frame_again) {
  // Both frames wait 655.35 s.
  ASSERT_TRUE(LoadBytes(ctrl, EncodeGif(4, 4, {Gce(65535, 2), Flat(0, 0, 4, 4, 1), Gce(65535, 0), Flat(0, 0, 4, 4, 2)})));
  EXPECT_FALSE(ctrl.ShowPicture()); // an animation answers false
  ASSERT_TRUE(WaitUntil([&] { return ctrl.GetDrawCount() >= 1; }));
  EXPECT_TRUE(ctrl.IsPlaying());
  EXPECT_EQ(ctrl.GetCanvasPixel(0, 0), RGB(200, 30, 30));
  const auto start = std::chrono::steady_clock::now();
  ctrl.StopAnimation();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(seconds, 5.0); // woken by the exit event, not by the delay or a give-up timeout
  EXPECT_FALSE(ctrl.HasFrameThread());
  EXPECT_FALSE(ctrl.IsPlaying());
  EXPECT_EQ(ctrl.GetCurrentFrame(), 0u);
  // The window was asked to repaint without erasing, through the message queue.
  const int before = ctrl.GetInvalidateCount();
  CWnd::PumpMessages();
  EXPECT_GT(ctrl.GetInvalidateCount(), before);
  EXPECT_FALSE(ctrl.GetLastInvalidErase());

  // The restart disposes of the interrupted frame 0 and draws it again.
  ASSERT_FALSE(ctrl.ShowPicture());
  ASSERT_TRUE(WaitUntil([&] { return ctrl.GetDrawCount() >= 2; }));
  EXPECT_EQ(ctrl.GetLastDrawnFrame(), 0);
  EXPECT_EQ(ctrl.GetCanvasPixel(0, 0), RGB(200, 30, 30));
  // Destroying the window stops the thread; freeing afterwards touches nothing it uses.
  ctrl.DestroyWindow();
  EXPECT_FALSE(ctrl.HasFrameThread());
  ctrl.FreePicture();
  EXPECT_FALSE(ctrl.IsReady());
  EXPECT_EQ(ctrl.GetCanvasPixel(0, 0), CLR_INVALID);
}

TEST_F(AnimatedPictureThread, short_delays_play_on_and_loop_and_freeing_while_playing_is_safe) {
  ASSERT_TRUE(LoadBytes(ctrl, EncodeGif(4, 4, {Gce(0, 2), Flat(0, 0, 4, 4, 1), Flat(1, 1, 2, 2, 2)})));
  EXPECT_FALSE(ctrl.ShowPicture());
  EXPECT_FALSE(ctrl.DrawCurrentFrame()); // no stepping while the thread plays
  // 100 ms a frame: the third draw is frame 0 of the second loop.
  ASSERT_TRUE(WaitUntil([&] { return ctrl.GetDrawCount() >= 3; }));
  ctrl.FreePicture();
  EXPECT_FALSE(ctrl.HasFrameThread());
  EXPECT_TRUE(ctrl.GetFrames().empty());
  EXPECT_EQ(ctrl.GetBackground(), RGB(255, 255, 255));
}

// --- still pictures ---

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
  std::vector<JSAMPLE> row(static_cast<std::size_t>(w) * 3, 0);
  for (int x = 0; x < w; ++x)
    row[3 * static_cast<std::size_t>(x) + 1] = 180;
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

using AnimatedPictureStill = SWindowFixture;

TEST_F(AnimatedPictureStill, a_jpeg_of_2540_by_1270_hundredths_of_a_millimetre_makes_a_96_by_48_control) {
  ASSERT_TRUE(LoadBytes(ctrl, EncodeJpeg(96, 48)));
  EXPECT_FALSE(ctrl.IsAnimation());
  EXPECT_EQ(ctrl.GetPictureSize(), CSize(96, 48));
  CRect r;
  ctrl.GetWindowRect(&r);
  EXPECT_EQ(r, CRect(7, 9, 7 + 96, 9 + 48)); // resized in place
  EXPECT_TRUE(ctrl.ShowPicture());
  const COLORREF p = ctrl.GetCanvasPixel(50, 20);
  EXPECT_NEAR(GetGValue(p), 180, 4);
  EXPECT_NEAR(GetRValue(p), 0, 4);
  // Painting copies the canvas to the window.
  ctrl.UpdateWindow();
  ASSERT_NE(ctrl.GetLastPaint(), nullptr);
  const auto copies = ctrl.GetLastPaint()->Of(CDCOp::kCopy);
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(copies[0].rect, CRect(0, 0, 96, 48));
  EXPECT_EQ(copies[0].pixels[20 * 96 + 50], p);
}

TEST_F(AnimatedPictureStill, a_one_frame_gif_shows_at_the_logical_screen_size_and_a_bmp_loads_from_a_file_or_resource) {
  ASSERT_TRUE(LoadBytes(ctrl, EncodeGif(6, 5, {SPart{SPart::kComment}, Gce(20, 2), Flat(0, 0, 6, 5, 3)})));
  EXPECT_FALSE(ctrl.IsAnimation());
  EXPECT_EQ(ctrl.GetPictureSize(), CSize(6, 5));
  EXPECT_TRUE(ctrl.ShowPicture());
  EXPECT_EQ(ctrl.GetCanvasPixel(5, 4), RGB(30, 30, 200));

  // A 1-bit BMP written by the suite's own writer: one black pixel on white.
  CMonoBitmap mono(10, 3);
  mono.SetPixel(9, 0, true);
  const std::string bmp = mono.BmpBytes();
  const std::string path = MakeTempFile("picture", ".bmp");
  ASSERT_TRUE(WriteFileAtomic(path, bmp));
  EXPECT_TRUE(ctrl.LoadPictureFile(path));
  EXPECT_EQ(ctrl.GetPictureSize(), CSize(10, 3));
  EXPECT_TRUE(ctrl.ShowPicture());
  EXPECT_EQ(ctrl.GetCanvasPixel(9, 0), RGB(0, 0, 0));
  EXPECT_EQ(ctrl.GetCanvasPixel(8, 0), RGB(255, 255, 255));
  EXPECT_EQ(ctrl.GetCanvasPixel(9, 2), RGB(255, 255, 255)); // rows stored from the bottom
  std::remove(path.c_str());
  EXPECT_FALSE(ctrl.LoadPictureFile(path)); // gone

  CUiResources::RegisterData("TestPictures", "IDR_LOGO", "GIF", {bmp.begin(), bmp.end()});
  EXPECT_FALSE(ctrl.LoadPictureResource("IDR_LOGO", "GIF")); // another module is current
  EXPECT_TRUE(ctrl.LoadPictureResource("idr_logo", "gif", "TestPictures"));
  EXPECT_EQ(ctrl.GetPictureSize(), CSize(10, 3));
  CUiResources::Unregister("TestPictures");
  EXPECT_FALSE(ctrl.LoadPictureResource("IDR_LOGO", "GIF", "TestPictures"));
}

} // namespace
