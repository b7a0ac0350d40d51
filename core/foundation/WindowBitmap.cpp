// WindowBitmap.cpp - a bitmap of a window's image.
#include "foundation/WindowBitmap.h"

#include "ui/CBitmap.h"
#include "ui/CDC.h"
#include "ui/CWnd.h"

#include <memory>

CBitmap* MakeWndBmp(const CWnd* wnd, int whole) {
  if (wnd == nullptr)
    return nullptr;
  CRect rect;
  if (whole)
    wnd->GetWindowRect(&rect);
  else
    wnd->GetClientRect(&rect);
  auto bmp = std::make_unique<CBitmap>();
  if (!bmp->CreateBitmap(rect.Width(), rect.Height()))
    return nullptr;
  bmp->FillRect(CRect(0, 0, rect.Width(), rect.Height()), GetSysColor(COLOR_BTNFACE));
  return bmp.release();
}
