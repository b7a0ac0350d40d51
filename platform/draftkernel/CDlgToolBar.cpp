// CDlgToolBar.cpp - the dialog toolbar's buttons and their commands.
#include "draftkernel/CDlgToolBar.h"

#include "ui/CBitmap.h"
#include "ui/CDC.h"

#include <algorithm>

namespace {

// A button of the bar: with a picture it paints its face and the picture, greyed while disabled;
// without one it is a plain button.
class CDlgToolBarButton : public CButton {
public:
  explicit CDlgToolBarButton(const CDlgToolBar& bar) : m_bar(bar) {}

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_PAINT && m_bar.GetImageIndex(static_cast<UINT>(GetDlgCtrlID())) >= 0) {
      Paint();
      return 0;
    }
    return CButton::WindowProc(message, wParam, lParam);
  }

private:
  void Paint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    const UINT command = static_cast<UINT>(GetDlgCtrlID());
    const bool pressed = m_bar.IsButtonChecked(command) || (GetState() & BST_PUSHED) != 0;
    const bool enabled = IsWindowEnabled();
    dc.DrawFrameControl(client, DFC_BUTTON,
                        DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0) | (enabled ? 0 : DFCS_INACTIVE));
    const CSize size = m_bar.GetImageSize();
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    CBitmap picture;
    if (!picture.CreateBitmap(size.cx, size.cy))
      return;
    picture.FillRect(CRect(0, 0, size.cx, size.cy), face);
    const int index = m_bar.GetImageIndex(command);
    for (int y = 0; y < size.cy; ++y)
      for (int x = 0; x < size.cx; ++x) {
        bool clear = true;
        const COLORREF c = m_bar.GetImageList().GetPixel(index, x, y, &clear);
        if (!clear)
          picture.SetPixel(x, y, enabled ? c : Greyed(c));
      }
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap* old = memory.SelectObject(&picture);
    // Centred on the face; a pressed button's picture sits one pixel down and right.
    const int shift = pressed ? 1 : 0;
    dc.BitBlt(client.left + (client.Width() - size.cx) / 2 + shift, client.top + (client.Height() - size.cy) / 2 + shift,
              size.cx, size.cy, &memory, 0, 0, SRCCOPY);
    memory.SelectObject(old);
  }

  // A disabled button's picture: its shapes in mid grey over the face.
  static COLORREF Greyed(COLORREF c) {
    const int light = (GetRValue(c) * 30 + GetGValue(c) * 59 + GetBValue(c) * 11) / 100;
    const auto g = static_cast<unsigned>(128 + light / 4);
    return RGB(g, g, g);
  }

  const CDlgToolBar& m_bar;
};

} // namespace

CDlgToolBar::~CDlgToolBar() = default;

CSize CDlgToolBar::CalcBarSize(const std::vector<UINT>& commands, CSize imageSize) {
  const int width = imageSize.cx + kButtonMarginX;
  int x = 0;
  for (UINT command : commands)
    x += command == 0 ? kSeparatorWidth : width;
  return CSize(x, imageSize.cy + kButtonMarginY);
}

bool CDlgToolBar::Create(CWnd* parent, int id, const CRect& rect, const std::vector<UINT>& commands,
                         const std::vector<std::string>& tips, CSize imageSize) {
  if (imageSize.cx < 1 || imageSize.cy < 1 || !CreateChild(parent, id, rect))
    return false;
  m_commands = commands;
  m_imageSize = imageSize;
  for (std::size_t i = 0; i < commands.size(); ++i) {
    if (commands[i] == 0)
      continue;
    auto button = std::make_unique<CDlgToolBarButton>(*this);
    const std::string tip = i < tips.size() ? tips[i] : std::string();
    const CRect place(0, 0, imageSize.cx + kButtonMarginX, imageSize.cy + kButtonMarginY);
    button->CreateChild(this, static_cast<int>(commands[i]), place, tip);
    m_buttons.push_back(std::move(button));
  }
  Layout();
  return true;
}

void CDlgToolBar::Layout() {
  int x = 0;
  for (UINT c : m_commands) {
    if (c == 0) {
      x += kSeparatorWidth;
      continue;
    }
    CButton* b = FindButton(c);
    if (!b || !b->IsWindowVisible())
      continue;
    const int width = m_imageSize.cx + kButtonMarginX;
    b->MoveWindow(CRect(x, 0, x + width, m_imageSize.cy + kButtonMarginY));
    x += width;
  }
}

void CDlgToolBar::HideButton(UINT command, bool hide) {
  CButton* b = FindButton(command);
  if (!b)
    return;
  b->ShowWindow(hide ? SW_HIDE : SW_SHOW);
  Layout();
}

bool CDlgToolBar::IsButtonHidden(UINT command) const {
  const CButton* b = FindButton(command);
  return b && !b->IsWindowVisible();
}

bool CDlgToolBar::InitToolBar(CWnd* parent, int id, const CRect& rect, const std::vector<UINT>& commands,
                              UINT bitmapId, CSize imageSize, const std::vector<std::string>& tips) {
  if (!Create(parent, id, rect, commands, tips, imageSize))
    return false;
  LoadImages(bitmapId);
  return true;
}

bool CDlgToolBar::LoadImages(UINT bitmapId) {
  const CUiBitmap* strip = CUiResources::FindBitmap(bitmapId);
  return strip != nullptr && SetImages(*strip);
}

bool CDlgToolBar::SetImages(const CUiBitmap& strip) {
  if (!IsWindow() || strip.height != m_imageSize.cy)
    return false;
  CImageList images;
  if (!images.Create(strip, m_imageSize.cx, 0, kImageTransparent))
    return false;
  m_images = std::move(images);
  for (const auto& b : m_buttons)
    b->InvalidateRect(nullptr);
  return true;
}

int CDlgToolBar::GetImageIndex(UINT command) const {
  if (command == 0 || m_images.GetSafeHandle() == nullptr)
    return -1;
  int index = 0;
  for (const auto& b : m_buttons) {
    if (static_cast<UINT>(b->GetDlgCtrlID()) == command)
      return index < m_images.GetImageCount() ? index : -1;
    ++index;
  }
  return -1;
}

CButton* CDlgToolBar::FindButton(UINT command) const {
  for (const auto& b : m_buttons)
    if (static_cast<UINT>(b->GetDlgCtrlID()) == command)
      return b.get();
  return nullptr;
}

void CDlgToolBar::UpdateButtons(const std::function<bool(UINT)>& isEnabled) {
  for (const auto& b : m_buttons)
    b->EnableWindow(isEnabled(static_cast<UINT>(b->GetDlgCtrlID())));
}

bool CDlgToolBar::IsButtonEnabled(UINT command) const {
  const CButton* b = FindButton(command);
  return b && b->IsWindowEnabled();
}

void CDlgToolBar::CheckButton(UINT command, bool pressed) {
  if (!FindButton(command))
    return;
  if (pressed && m_checkGroup)
    m_pressed.clear();
  std::erase(m_pressed, command);
  if (pressed)
    m_pressed.push_back(command);
  for (const auto& b : m_buttons)
    b->InvalidateRect(nullptr);
}

bool CDlgToolBar::IsButtonChecked(UINT command) const {
  return std::find(m_pressed.begin(), m_pressed.end(), command) != m_pressed.end();
}

std::string CDlgToolBar::GetToolTip(UINT command) const {
  const CButton* b = FindButton(command);
  return b ? b->GetText() : std::string();
}

bool CDlgToolBar::OnCommand(WPARAM wParam, LPARAM lParam) {
  (void)lParam;
  const UINT command = LOWORD(wParam);
  if (!FindButton(command) || !GetParent())
    return false;
  if (IsButtonHidden(command))
    return true; // not on the bar
  if (m_checkGroup)
    CheckButton(command, true);
  GetParent()->SendMessage(WM_COMMAND, MAKEWPARAM(command, 0), 0);
  return true;
}

std::string CDlgToolBar::Describe() const {
  std::string s = "toolbar " + std::to_string(GetDlgCtrlID()) + ":";
  for (UINT c : m_commands) {
    if (c == 0) {
      s += " |";
      continue;
    }
    const CButton* b = FindButton(c);
    if (b && !b->IsWindowVisible())
      continue;
    s += " [" + std::to_string(c) + " " + (b ? b->GetText() : std::string()) + (b && !b->IsWindowEnabled() ? " (disabled)" : "") +
         (IsButtonChecked(c) ? " (pressed)" : "") + "]";
  }
  return s;
}
