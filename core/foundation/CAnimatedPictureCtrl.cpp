// CAnimatedPictureCtrl.cpp - loading, the GIF block walk, the canvas and the frame thread.
#include "foundation/CAnimatedPictureCtrl.h"

#include "base/FileIO.h"
#include "ui/CUiResources.h"

#include <algorithm>
#include <cstring>

namespace {

// A GIF's header (6 bytes) and logical screen descriptor (7 bytes).
constexpr std::size_t kGifHeadBytes = 13;

unsigned U16(const std::uint8_t* p) { return static_cast<unsigned>(p[0] | (p[1] << 8)); }

// Bytes of a colour table whose packed byte says "present, 2^(n+1) entries" in bits 7 and 0-2.
std::size_t ColourTableBytes(std::uint8_t packed) {
  return (packed & 0x80) ? 3 * (std::size_t{2} << (packed & 7)) : 0;
}

// A block holding a copy of `bytes`; null when it cannot be had.
HGLOBAL BlockOf(const std::uint8_t* bytes, std::size_t size) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
  if (!block)
    return nullptr;
  if (size) {
    std::memcpy(GlobalLock(block), bytes, size);
    GlobalUnlock(block);
  }
  return block;
}

} // namespace

CAnimatedPictureCtrl::CAnimatedPictureCtrl() : CStatic(kPicture), m_background(RGB(255, 255, 255)) {}

CAnimatedPictureCtrl::~CAnimatedPictureCtrl() { FreePicture(); }

// --- loading ---

bool CAnimatedPictureCtrl::LoadAnimatedPicture(HGLOBAL block, std::size_t size) {
  FreePicture();
  if (!block || size > GlobalSize(block))
    return false;
  const auto* data = static_cast<const std::uint8_t*>(GlobalLock(block));
  if (!data)
    return false;
  m_dataSize = size;
  if (size < 3 || std::memcmp(data, "GIF", 3) != 0) {
    GlobalUnlock(block);
    const bool ok = LoadStill(block, false);
    if (!ok)
      FreePicture();
    return ok;
  }
  m_isGif = true;
  if (!BeginGifWalk(data, size)) {
    GlobalUnlock(block);
    FreePicture();
    return false;
  }
  m_width = static_cast<int>(U16(data + 6));
  m_height = static_cast<int>(U16(data + 8));
  // The canvas is checked before any frame is decoded.
  if (!CBitmap::IsValidSize(m_width, m_height)) {
    GlobalUnlock(block);
    FreePicture();
    return false;
  }
  unsigned count = 0;
  while (count < 2 && SkipFrame())
    ++count;
  bool ok = false;
  if (count == 1) {
    GlobalUnlock(block);
    ok = LoadStill(block, true);
  } else if (count > 1) {
    m_readPos = kGifHeadBytes + m_globalColourTableSize;
    ok = LoadFrames();
    GlobalUnlock(block);
  } else {
    GlobalUnlock(block);
  }
  m_data = nullptr;
  if (!ok)
    FreePicture();
  return ok;
}

bool CAnimatedPictureCtrl::LoadStill(HGLOBAL block, bool keepSize) {
  auto stream = CreateStreamOnHGlobal(block, false);
  if (!stream)
    return false;
  m_still = OleLoadPicture(*stream);
  if (!m_still)
    return false;
  if (!keepSize) {
    CClientDC dc(this);
    m_width = MulDiv(static_cast<int>(m_still->get_Width()), dc.GetDeviceCaps(LOGPIXELSX), kHimetricPerInch);
    m_height = MulDiv(static_cast<int>(m_still->get_Height()), dc.GetDeviceCaps(LOGPIXELSY), kHimetricPerInch);
  }
  return PrepareCanvas(m_width, m_height);
}

bool CAnimatedPictureCtrl::LoadFrames() {
  std::int64_t pixels = 0;
  SFrameInfo info; // carried from frame to frame: a plain text frame keeps the place before it
  for (;;) {
    std::vector<std::uint8_t> bytes = ExtractFrame(info);
    if (bytes.empty())
      break;
    HGLOBAL frameBlock = BlockOf(bytes.data(), bytes.size());
    auto stream = CreateStreamOnHGlobal(frameBlock, true);
    if (!stream) {
      GlobalFree(frameBlock);
      continue;
    }
    auto picture = OleLoadPicture(*stream);
    if (!picture)
      continue; // a frame the loader rejects is dropped
    pixels += std::int64_t{picture->PixelWidth()} * picture->PixelHeight();
    if (pixels > kMaxAnimationPixels)
      return false;
    SPictureFrame frame;
    frame.picture = std::move(picture);
    frame.width = info.width;
    frame.height = info.height;
    frame.left = info.left;
    frame.top = info.top;
    frame.delay = info.delay;
    frame.disposal = info.disposal;
    m_frames.push_back(std::move(frame));
  }
  if (m_frames.empty())
    return false;
  return PrepareCanvas(m_width, m_height);
}

bool CAnimatedPictureCtrl::LoadPictureResource(std::string_view name, std::string_view type, std::string_view module) {
  const std::vector<std::uint8_t>* bytes = CUiResources::FindData(module, name, type);
  if (!bytes)
    return false;
  HGLOBAL block = BlockOf(bytes->data(), bytes->size());
  if (!block)
    return false;
  const bool ok = LoadAnimatedPicture(block, bytes->size());
  GlobalFree(block);
  return ok;
}

bool CAnimatedPictureCtrl::LoadPictureFile(const std::string& path) {
  std::string bytes;
  if (!ReadFileBytes(path, bytes))
    return false;
  HGLOBAL block = BlockOf(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  if (!block)
    return false;
  const bool ok = LoadAnimatedPicture(block, bytes.size());
  GlobalFree(block);
  return ok;
}

// --- the GIF block walk ---

bool CAnimatedPictureCtrl::BeginGifWalk(const std::uint8_t* data, std::size_t size) {
  m_data = data;
  m_dataSize = size;
  if (!data || size < kGifHeadBytes || std::memcmp(data, "GIF", 3) != 0)
    return false;
  m_globalColourTableSize = ColourTableBytes(data[10]);
  m_readPos = kGifHeadBytes + m_globalColourTableSize;
  return m_readPos <= size;
}

CAnimatedPictureCtrl::EBlockKind CAnimatedPictureCtrl::GetBlockKind() const {
  if (!m_data || m_readPos >= m_dataSize)
    return kBlockOther;
  const std::uint8_t b = m_data[m_readPos];
  if (b == 0x2C)
    return kBlockImage;
  if (b == 0x3B)
    return kBlockTrailer;
  if (b != 0x21 || m_readPos + 1 >= m_dataSize)
    return kBlockOther;
  switch (m_data[m_readPos + 1]) {
  case 0xFF: return kBlockApplication;
  case 0xFE: return kBlockComment;
  case 0xF9: return kBlockGraphicControl;
  case 0x01: return kBlockPlainText;
  default: return kBlockOther;
  }
}

std::size_t CAnimatedPictureCtrl::GetSubBlocksLength(std::size_t pos) const {
  std::size_t length = 0;
  for (;;) {
    if (pos + length >= m_dataSize)
      return m_dataSize + 1; // runs off the data: the skip fails
    const std::size_t n = m_data[pos + length];
    length += n + 1;
    if (n == 0)
      return length;
  }
}

long CAnimatedPictureCtrl::GetBlockLength() const {
  const std::size_t pos = m_readPos;
  std::size_t length = 0;
  switch (GetBlockKind()) {
  case kBlockApplication: length = 14 + GetSubBlocksLength(pos + 14); break;
  case kBlockComment: length = 2 + GetSubBlocksLength(pos + 2); break;
  case kBlockGraphicControl: length = 8; break;
  case kBlockPlainText: length = 15 + GetSubBlocksLength(pos + 15); break;
  case kBlockImage: {
    if (pos + 10 > m_dataSize)
      return static_cast<long>(m_dataSize + 1 - pos); // the descriptor is cut short
    const std::size_t table = ColourTableBytes(m_data[pos + 9]);
    // 10 bytes of descriptor, the local colour table, the LZW minimum code size, the sub-blocks.
    length = 11 + table + GetSubBlocksLength(pos + 11 + table);
    break;
  }
  case kBlockTrailer: length = 1; break;
  case kBlockOther: return -1;
  }
  // A length past the data is kept past it (so the skip fails), without overflowing a long.
  return static_cast<long>(std::min(length, m_dataSize + 1));
}

bool CAnimatedPictureCtrl::SkipBlock() {
  const long length = GetBlockLength();
  if (length < 1 || m_readPos + static_cast<std::size_t>(length) > m_dataSize)
    return false;
  m_readPos += static_cast<std::size_t>(length);
  return true;
}

bool CAnimatedPictureCtrl::SkipToFrameStart() {
  for (;;) {
    switch (GetBlockKind()) {
    case kBlockApplication:
    case kBlockComment:
      if (!SkipBlock())
        return false;
      break;
    case kBlockGraphicControl:
    case kBlockImage:
    case kBlockPlainText: return true;
    default: return false;
    }
  }
}

bool CAnimatedPictureCtrl::SkipFrame() {
  if (!SkipToFrameStart())
    return false;
  if (GetBlockKind() == kBlockGraphicControl) {
    if (!SkipBlock())
      return false;
    for (;;) {
      const EBlockKind kind = GetBlockKind();
      if (kind == kBlockImage || kind == kBlockPlainText)
        break;
      if (kind == kBlockOther || kind == kBlockTrailer || !SkipBlock())
        return false;
    }
  }
  return SkipBlock();
}

std::vector<std::uint8_t> CAnimatedPictureCtrl::ExtractFrame(SFrameInfo& info) {
  const SFrameInfo previous = info;
  if (!SkipToFrameStart())
    return {};
  const std::size_t start = m_readPos;
  info.delay.reset();
  info.disposal = 0;
  if (GetBlockKind() == kBlockGraphicControl) {
    if (m_readPos + 8 > m_dataSize)
      return {};
    info.delay = U16(m_data + m_readPos + 4);
    info.disposal = (m_data[m_readPos + 3] >> 2) & 7;
    if (!SkipBlock())
      return {};
    for (;;) {
      const EBlockKind kind = GetBlockKind();
      if (kind == kBlockImage || kind == kBlockPlainText)
        break;
      if (kind == kBlockOther || kind == kBlockTrailer || !SkipBlock())
        return {};
    }
  }
  const std::size_t last = m_readPos;
  const bool image = GetBlockKind() == kBlockImage;
  if (!SkipBlock())
    return {};
  if (image) {
    const std::uint8_t* d = m_data + last;
    info.left = static_cast<int>(U16(d + 1));
    info.top = static_cast<int>(U16(d + 3));
    info.width = static_cast<int>(U16(d + 5));
    info.height = static_cast<int>(U16(d + 7));
  } else { // a plain text frame keeps the place of the frame before it
    info.left = previous.left;
    info.top = previous.top;
    info.width = previous.width;
    info.height = previous.height;
  }
  const std::size_t head = kGifHeadBytes + m_globalColourTableSize;
  std::vector<std::uint8_t> out;
  out.reserve(head + (m_readPos - start) + 1);
  out.insert(out.end(), m_data, m_data + head);
  out.insert(out.end(), m_data + start, m_data + m_readPos);
  out.push_back(0x3B);
  return out;
}

// --- canvas and showing ---

bool CAnimatedPictureCtrl::PrepareCanvas(int width, int height) {
  SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
  CClientDC windowDC(this);
  auto dc = std::make_unique<CDC>();
  CBitmap bitmap;
  if (!dc->CreateCompatibleDC(&windowDC) || !bitmap.CreateCompatibleBitmap(&windowDC, width, height))
    return false;
  std::lock_guard<std::mutex> hold(m_canvasLock);
  m_canvasBitmap = std::move(bitmap);
  m_canvasDC = std::move(dc);
  m_canvasOld = m_canvasDC->SelectObject(&m_canvasBitmap);
  m_background = GetSysColor(COLOR_BTNFACE);
  // The first pass of an animation lies on the menu colour, later ones on the button face.
  m_canvasDC->FillRect(CRect(0, 0, width, height), GetSysColorBrush(COLOR_MENU));
  m_ready = true;
  return true;
}

bool CAnimatedPictureCtrl::ShowPicture() {
  if (!m_ready)
    return false;
  if (IsAnimation()) {
    if (!m_thread.joinable()) {
      m_exit = false;
      m_playing = true; // set before the thread runs, so a stop right after the start is seen
      m_thread = std::thread([this] {
        AnimateFrames();
        m_playing = false;
      });
    }
    return false;
  }
  if (!m_still)
    return false;
  bool drawn;
  {
    std::lock_guard<std::mutex> hold(m_canvasLock);
    drawn = m_still->Render(m_canvasDC.get(), 0, 0, m_width, m_height, 0, 0, m_still->get_Width(), m_still->get_Height());
  }
  if (drawn)
    Invalidate(false);
  return drawn;
}

void CAnimatedPictureCtrl::OnPaint() {
  CPaintDC dc(this);
  std::lock_guard<std::mutex> hold(m_canvasLock);
  if (m_canvasDC)
    dc.BitBlt(0, 0, m_width, m_height, m_canvasDC.get(), 0, 0, SRCCOPY);
}

void CAnimatedPictureCtrl::OnDestroy() {
  StopAnimation();
  CStatic::OnDestroy();
}

LRESULT CAnimatedPictureCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PICTURE_FRAME_DRAWN) {
    Invalidate(false);
    return 0;
  }
  return CStatic::WindowProc(message, wParam, lParam);
}

// --- the animation ---

unsigned CAnimatedPictureCtrl::FrameWaitMs(std::optional<unsigned> delay) {
  return delay && *delay >= 5 ? *delay * 10 : 100;
}

void CAnimatedPictureCtrl::FreeSaveAreaLocked() {
  if (!m_saveDC)
    return;
  m_saveDC->SelectObject(m_saveOld);
  m_saveDC->DeleteDC();
  m_saveDC.reset();
  m_saveOld = nullptr;
  m_saveBitmap.DeleteObject();
}

void CAnimatedPictureCtrl::DisposeFrameLocked(const SPictureFrame& f) {
  if (f.disposal == 2) {
    m_canvasDC->FillSolidRect(CRect(f.left, f.top, f.left + f.width, f.top + f.height), m_background);
  } else if (f.disposal == 3 && m_saveDC) {
    m_canvasDC->BitBlt(f.left, f.top, f.width, f.height, m_saveDC.get(), 0, 0, SRCCOPY);
    FreeSaveAreaLocked();
  }
}

bool CAnimatedPictureCtrl::DrawFrameLocked(unsigned index) {
  const SPictureFrame& f = m_frames[index];
  if (f.disposal == 3) {
    FreeSaveAreaLocked();
    auto dc = std::make_unique<CDC>();
    if (dc->CreateCompatibleDC(m_canvasDC.get()) && m_saveBitmap.CreateCompatibleBitmap(m_canvasDC.get(), f.width, f.height)) {
      m_saveOld = dc->SelectObject(&m_saveBitmap);
      dc->BitBlt(0, 0, f.width, f.height, m_canvasDC.get(), f.left, f.top, SRCCOPY);
      m_saveDC = std::move(dc);
    }
  }
  const bool drawn = f.picture->Render(m_canvasDC.get(), f.left, f.top, f.width, f.height, 0, 0,
                                       f.picture->get_Width(), f.picture->get_Height());
  if (drawn) {
    ++m_drawCount;
    m_lastDrawn = static_cast<int>(index);
  }
  return drawn;
}

void CAnimatedPictureCtrl::AdvanceLocked() {
  if (++m_currentFrame >= m_frames.size()) {
    m_currentFrame = 0;
    m_canvasDC->FillSolidRect(CRect(0, 0, m_width, m_height), m_background);
  }
}

void CAnimatedPictureCtrl::AnimateFrames() {
  {
    // The current frame may have been cut short by a stop: dispose of it before drawing it again.
    std::lock_guard<std::mutex> hold(m_canvasLock);
    DisposeFrameLocked(m_frames[m_currentFrame]);
  }
  while (!m_exit) {
    unsigned index;
    bool drawn;
    {
      std::lock_guard<std::mutex> hold(m_canvasLock);
      index = m_currentFrame;
      drawn = DrawFrameLocked(index);
    }
    if (drawn)
      PostMessage(WM_PICTURE_FRAME_DRAWN);
    if (m_exit)
      return;
    m_exitEvent.Wait(FrameWaitMs(m_frames[index].delay));
    if (m_exit)
      return;
    std::lock_guard<std::mutex> hold(m_canvasLock);
    DisposeFrameLocked(m_frames[index]);
    AdvanceLocked();
  }
}

bool CAnimatedPictureCtrl::DrawCurrentFrame() {
  if (m_thread.joinable() || !m_ready || !IsAnimation())
    return false;
  std::lock_guard<std::mutex> hold(m_canvasLock);
  return DrawFrameLocked(m_currentFrame);
}

bool CAnimatedPictureCtrl::FinishCurrentFrame() {
  if (m_thread.joinable() || !m_ready || !IsAnimation())
    return false;
  std::lock_guard<std::mutex> hold(m_canvasLock);
  DisposeFrameLocked(m_frames[m_currentFrame]);
  AdvanceLocked();
  return true;
}

void CAnimatedPictureCtrl::StopAnimation() {
  m_playing = false;
  m_exit = true;
  m_exitEvent.SetEvent();
  // The exit event ends any wait at once and the thread checks the exit flag after every render
  // and wait, so joining is prompt; the canvas and frames it uses outlive it.
  if (m_thread.joinable())
    m_thread.join();
  m_exitEvent.ResetEvent();
  m_exit = false;
}

void CAnimatedPictureCtrl::FreePicture() {
  StopAnimation();
  m_still.reset();
  m_frames.clear();
  {
    std::lock_guard<std::mutex> hold(m_canvasLock);
    FreeSaveAreaLocked();
    if (m_canvasDC) {
      m_canvasDC->SelectObject(m_canvasOld);
      m_canvasDC->DeleteDC();
      m_canvasDC.reset();
    }
    m_canvasOld = nullptr;
    if (m_canvasBitmap.GetSafeHandle())
      m_canvasBitmap.DeleteObject();
    m_currentFrame = 0;
    m_drawCount = 0;
    m_lastDrawn = -1;
  }
  m_width = m_height = 0;
  m_dataSize = m_readPos = m_globalColourTableSize = 0;
  m_isGif = false;
  m_ready = false;
  m_data = nullptr;
  m_background = RGB(255, 255, 255);
}

unsigned CAnimatedPictureCtrl::GetCurrentFrame() const {
  std::lock_guard<std::mutex> hold(m_canvasLock);
  return m_currentFrame;
}

unsigned CAnimatedPictureCtrl::GetDrawCount() const {
  std::lock_guard<std::mutex> hold(m_canvasLock);
  return m_drawCount;
}

int CAnimatedPictureCtrl::GetLastDrawnFrame() const {
  std::lock_guard<std::mutex> hold(m_canvasLock);
  return m_lastDrawn;
}

COLORREF CAnimatedPictureCtrl::GetCanvasPixel(int x, int y) const {
  std::lock_guard<std::mutex> hold(m_canvasLock);
  return m_canvasDC ? m_canvasDC->GetPixel(x, y) : CLR_INVALID;
}
