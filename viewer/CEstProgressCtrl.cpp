// CEstProgressCtrl.cpp - the self-painted progress bar of the observation window.
#include "viewer/CEstProgressCtrl.h"

#include "base/StrFormat.h"
#include "ui/CBitmap.h"
#include "ui/CDC.h"
#include "ui/InvertCopy.h"

#include <algorithm>

// Paints a progress bar through two memory bitmaps, one for the face and one for the text, and
// puts the result on the window in a single copy. OnPaint takes the bar's width from FilledWidth
// and its caption from ProgressText, which gets its percentage from Share. Position and range live
// in the base control, so both are read afresh at each paint.
void CEstProgressCtrl::SetRange(int lower, int upper) {
  CProgressCtrl::SetRange32(lower, upper);
  SetPos(lower);
  Invalidate();
}

double CEstProgressCtrl::Share() const {
  int lower = 0, upper = 0;
  GetRange(lower, upper);
  if (upper <= 0)
    return 0;
  return static_cast<double>(GetPos()) / static_cast<double>(upper);
}

int CEstProgressCtrl::FilledWidth(int width) const {
  int lower = 0, upper = 0;
  GetRange(lower, upper);
  if (upper <= 0 || width <= 0)
    return 0;
  // Multiplies before dividing, in 64 bits, so that no fraction is lost early and the product
  // cannot overflow an int. Width 300 at position 50 of 200 gives 15000 / 200 = 75 pixels; the
  // clamp keeps a position outside the range within the bar.
  const long long filled = static_cast<long long>(width) * GetPos() / upper;
  return static_cast<int>(std::clamp<long long>(filled, 0, width));
}

std::string CEstProgressCtrl::ProgressText() const {
  const double percent = Share() * 100.0;
  const std::string caption = GetText();
  return caption.empty() ? StrFormat("%.0f%%", percent) : StrFormat("%s %.0f%%", caption, percent);
}

void CEstProgressCtrl::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  const int width = client.Width(), height = client.Height();
  if (!CBitmap::IsValidSize(width, height))
    return;
  const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
  // the face: button face, the filled part in the highlight colour
  CDC face;
  CBitmap faceBits;
  if (!face.CreateCompatibleDC(&dc) || !faceBits.CreateBitmap(width, height))
    return;
  CBitmap* oldFace = face.SelectObject(&faceBits);
  face.FillSolidRect(CRect(0, 0, width, height), GetSysColor(COLOR_BTNFACE));
  face.FillSolidRect(CRect(0, 0, FilledWidth(width), height), highlight);
  // the text on black in the highlight's inverse, combined with the face by an inverting copy
  CDC text;
  CBitmap textBits;
  // If this second surface cannot be made, the bar still appears, just without its text.
  if (text.CreateCompatibleDC(&dc) && textBits.CreateBitmap(width, height)) {
    CBitmap* oldText = text.SelectObject(&textBits);
    text.SetBkMode(TRANSPARENT);
    // A colour XORed with its own inverse gives white, while the black around the letters leaves
    // the face unchanged. The mask drops the top byte, which is not part of an RGB value.
    text.SetTextColor(~highlight & 0x00FFFFFFu);
    text.DrawText(ProgressText(), CRect(0, 0, width, height), DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    face.BitBlt(0, 0, width, height, &text, 0, 0, SRCINVERT);
    text.SelectObject(oldText);
  }
  dc.BitBlt(client.left, client.top, width, height, &face, 0, 0, SRCCOPY);
  // The old bitmap goes back in first because faceBits is destroyed before face, and a bitmap
  // should not be deleted while selected into a device context.
  face.SelectObject(oldFace);
}
