// CXGraphLabel.h - a text box of a curve chart: its text, box colour (fill and border), text colour,
// border and transparent flags, the DrawText format flags its text is aligned by, the number of the
// curve it belongs to, and its font.
#pragma once

#include "xgraph/CXGraphObject.h"

#include "ui/LOGFONTW.h"

#include <string>

class CXGraphLabel : public CXGraphObject {
public:
  CXGraphLabel() { m_crColor = 0x00FFFFFF; }
  // The label's font becomes a copy of `font`.
  void SetFont(const LOGFONTW& font) { m_Font = font; }
  const LOGFONTW& GetFont() const { return m_Font; }

  std::string m_cText;
  COLORREF m_crTextColor = 0;
  bool m_bBorder = true;
  bool m_bTransparent = false;
  unsigned m_nAlignment = 0;
  int m_nCurve = -1;

private:
  LOGFONTW m_Font;
};
