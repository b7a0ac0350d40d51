// CLabel.h - the label control of the widget library: a static text with its own colours and font
// and an optional link look. Headless the text and whether it notifies matter; colours and font are
// kept for the terminal's description only.
#pragma once

#include "ui/CStatic.h"

#include <string_view>

class CLabel : public CStatic {
public:
  CLabel& SetText(std::string_view text) {
    SetWindowText(text);
    return *this;
  }
  CLabel& SetTextColor(unsigned rgb) {
    CStatic::SetTextColor(rgb);
    return *this;
  }
  CLabel& SetBkColor(unsigned rgb) {
    m_backColor = rgb;
    return *this;
  }
  CLabel& SetFontBold(bool bold) {
    m_bold = bold;
    return *this;
  }
  CLabel& SetFontUnderline(bool underline) {
    m_underline = underline;
    return *this;
  }
  CLabel& SetFontSize(int points) {
    m_fontSize = points;
    return *this;
  }
  // A link label looks like a hyperlink and notifies its parent when clicked (STN_CLICKED).
  CLabel& SetLink(bool link, bool notifyParent) {
    m_link = link;
    SetNotify(notifyParent);
    return *this;
  }
  bool IsLink() const { return m_link; }
  unsigned GetBkColor() const { return m_backColor; }
  bool IsBold() const { return m_bold; }

private:
  unsigned m_backColor = 0xFFFFFFFF; // none: the dialog's
  bool m_bold = false;
  bool m_underline = false;
  int m_fontSize = 0; // 0: the dialog's
  bool m_link = false;
};
