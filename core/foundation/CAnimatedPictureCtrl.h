// CAnimatedPictureCtrl.h - a static control showing a still picture or playing an animated GIF.
//
// Everything is drawn into an off-screen canvas of the picture's size, which OnPaint copies to the
// window. A GIF is cut into frames by walking its blocks; each frame becomes a small GIF of its
// own (header, screen descriptor, global colour table, the frame's blocks, trailer) that the
// picture loader decodes. An animation plays on a frame thread of its own, which draws into the
// canvas and posts the window a request to repaint; the canvas is shared under a lock. Stopping
// wakes the thread through its exit event and joins it, so nothing it uses is freed under it.
//
// Limits: a canvas (the picture or the GIF's logical screen) is at most a bitmap's limits
// (CBitmap.h: 16384 pixels a side, 64 Mi pixels), and the frames of one animation hold at most
// kMaxAnimationPixels decoded pixels in all; a larger picture does not load.
#pragma once

#include "ui/CDC.h"
#include "ui/CEvent.h"
#include "ui/CStatic.h"
#include "ui/GlobalMemory.h"
#include "ui/OlePicture.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

// Decoded pixels all frames of one animation may hold together (256 MiB of colours).
constexpr std::int64_t kMaxAnimationPixels = std::int64_t{64} * 1024 * 1024;

// The message the frame thread posts to its window after drawing a frame: repaint without erasing.
constexpr UINT WM_PICTURE_FRAME_DRAWN = WM_USER + 0x0A44;

struct SPictureFrame {
  std::unique_ptr<IPicture> picture;
  int width = 0, height = 0, left = 0, top = 0; // pixels, from the frame's image descriptor
  std::optional<unsigned> delay;                // hundredths of a second; none without a graphic control extension
  unsigned disposal = 0;                        // 0 to 7
};

class CAnimatedPictureCtrl : public CStatic {
public:
  // Kinds of GIF blocks at the read position.
  enum EBlockKind { kBlockOther, kBlockApplication, kBlockComment, kBlockGraphicControl, kBlockPlainText, kBlockImage, kBlockTrailer };

  // What ExtractFrame reports of a frame besides its bytes.
  struct SFrameInfo {
    std::optional<unsigned> delay;
    unsigned disposal = 0;
    int left = 0, top = 0, width = 0, height = 0;
  };

  CAnimatedPictureCtrl();
  ~CAnimatedPictureCtrl() override;

  // Loads from `size` bytes of the block (the caller keeps and frees it). False, with nothing
  // loaded, for data that is not a readable picture, a size past the block's, or a canvas over
  // the limits.
  bool LoadAnimatedPicture(HGLOBAL block, std::size_t size);
  // A data resource `name` of `type` of `module` (empty: the current module, then the host).
  bool LoadPictureResource(std::string_view name, std::string_view type, std::string_view module = {});
  bool LoadPictureFile(const std::string& path);
  // Still picture: drawn into the canvas and the window invalidated; true. Animation: the frame
  // thread starts (or goes on where it stopped) and the answer is false. Nothing loaded: false.
  bool ShowPicture();
  // Wakes the frame thread and waits for it to end.
  void StopAnimation();
  // Stops and releases everything loaded.
  void FreePicture();
  bool IsAnimation() const { return m_isGif && m_frames.size() > 1; }

  // The wait after a frame (milliseconds): 10 x its delay from 5 hundredths on, else 100.
  static unsigned FrameWaitMs(std::optional<unsigned> delay);

  // The two halves of one step of the animation, as the frame thread runs them, for stepping an
  // animation without the thread: draw the current frame (saving what lies under it for disposal
  // method 3); then dispose of it and go on to the next (after the last: frame 0 on a cleared
  // canvas). False while the thread plays or when there is no animation.
  bool DrawCurrentFrame();
  bool FinishCurrentFrame();

  // State, read under the canvas lock where the frame thread writes it.
  CSize GetPictureSize() const { return {m_width, m_height}; }
  COLORREF GetBackground() const { return m_background; }
  bool IsReady() const { return m_ready; }
  bool IsPlaying() const { return m_playing; }
  bool HasFrameThread() const { return m_thread.joinable(); }
  const std::vector<SPictureFrame>& GetFrames() const { return m_frames; }
  unsigned GetCurrentFrame() const;
  // How many frames have been drawn since the load, and the index of the last one (-1: none).
  unsigned GetDrawCount() const;
  int GetLastDrawnFrame() const;
  // A canvas pixel; CLR_INVALID outside it or without a canvas.
  COLORREF GetCanvasPixel(int x, int y) const;

  // The GIF block walk over the data being loaded (valid inside LoadAnimatedPicture, and for tests
  // through BeginGifWalk).
  EBlockKind GetBlockKind() const;
  // Bytes of the block at the read position; -1 for a block of the kind other.
  long GetBlockLength() const;
  bool SkipBlock();
  bool SkipFrame();
  // The frame at the read position as a self-contained GIF; empty when no frame is found. `info`
  // comes in with the frame before (a plain text frame keeps its place) and leaves with this one.
  std::vector<std::uint8_t> ExtractFrame(SFrameInfo& info);
  // Points the walk at `data` (which must outlive it): false when it is no GIF or its header is
  // cut short; the read position is then at the first block.
  bool BeginGifWalk(const std::uint8_t* data, std::size_t size);
  std::size_t GetReadPosition() const { return m_readPos; }

protected:
  void OnPaint() override;
  void OnDestroy() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  // Bytes of the data sub-blocks at `pos` with their terminator; past the data when they run off it.
  std::size_t GetSubBlocksLength(std::size_t pos) const;
  bool SkipToFrameStart();
  bool LoadStill(HGLOBAL block, bool keepSize);
  bool LoadFrames();
  bool PrepareCanvas(int width, int height);
  void AnimateFrames();
  // Under m_canvasLock.
  void DisposeFrameLocked(const SPictureFrame& frame);
  bool DrawFrameLocked(unsigned index);
  void AdvanceLocked();
  void FreeSaveAreaLocked();

  int m_width = 0, m_height = 0;
  COLORREF m_background;
  unsigned m_currentFrame = 0;
  std::size_t m_dataSize = 0;
  std::size_t m_readPos = 0;
  std::size_t m_globalColourTableSize = 0;
  bool m_isGif = false;
  std::atomic<bool> m_playing{false};
  std::atomic<bool> m_exit{false};
  bool m_ready = false;

  mutable std::mutex m_canvasLock; // the canvas, the saved area, the current frame, the draw count
  std::unique_ptr<CDC> m_canvasDC;
  CBitmap m_canvasBitmap;
  CBitmap* m_canvasOld = nullptr;
  std::unique_ptr<CDC> m_saveDC;
  CBitmap m_saveBitmap;
  CBitmap* m_saveOld = nullptr;
  unsigned m_drawCount = 0;
  int m_lastDrawn = -1;

  std::thread m_thread;
  CEvent m_exitEvent{false, true};
  std::unique_ptr<IPicture> m_still;
  const std::uint8_t* m_data = nullptr;
  std::vector<SPictureFrame> m_frames;
};
