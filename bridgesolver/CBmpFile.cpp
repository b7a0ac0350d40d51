// CBmpFile.cpp - the off-screen picture and its file.
#include "CBmpFile.h"

#include "draftkernel/BitmapFile.h"

#include "ui/CBitmap.h"
#include "ui/CDC.h"

CBmpFile::CBmpFile(int width, int height) : m_nWidth(width), m_nHeight(height) {}

CBmpFile::~CBmpFile() {
  // The context goes first, so that it lets go of the bitmap before the bitmap goes.
  if (m_pDC)
    m_pDC->DeleteDC();
  m_pDC.reset();
  m_pBitmap.reset();
}

bool CBmpFile::InitBmpFile(int width, int height) {
  m_nWidth = width;
  m_nHeight = height;
  m_nBitsPerPixel = 24;
  if (m_pDC || !CBitmap::IsValidSize(width, height))
    return false;
  auto info = std::make_unique<SBmpInfoHeader>();
  info->biWidth = width;
  info->biHeight = height;
  auto dc = std::make_unique<CDC>();
  auto bitmap = std::make_unique<CBitmap>();
  if (!dc->CreateCompatibleDC(nullptr) || !bitmap->CreateCompatibleBitmap(dc.get(), width, height))
    return false;
  dc->SelectObject(bitmap.get());
  dc->SetBkMode(TRANSPARENT);
  dc->SetBkColor(RGB(255, 255, 255));
  m_pInfo = std::move(info);
  m_pBitmap = std::move(bitmap);
  m_pDC = std::move(dc);
  return true;
}

bool CBmpFile::SaveFile(const std::string& path) const {
  if (!m_pBitmap)
    return false;
  return SaveBitmapToFile(*m_pBitmap, path);
}
