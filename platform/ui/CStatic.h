// CStatic.h - static text, pictures and HTML-like notice text.
//
// A picture static records which picture it shows (a file path or a resource name); an HTML
// static keeps its marked-up text as it was given. A static that notifies sends STN_CLICKED when
// the user presses it.
#pragma once

#include "ui/CWnd.h"

class CStatic : public CWnd {
public:
  enum Kind { kText, kPicture, kHtml };

  explicit CStatic(Kind kind = kText) : m_kind(kind) {}

  Kind GetKind() const { return m_kind; }
  // The picture shown: a path or resource name; empty shows none. Returns the previous one.
  std::string SetPicture(std::string_view picture);
  const std::string& GetPicture() const { return m_picture; }
  void SetNotify(bool notify = true) { m_notify = notify; }
  void SetTextColor(unsigned rgb) { m_textColor = rgb; }
  unsigned GetTextColor() const { return m_textColor; }

  bool DoUserAction(const CUiAction& action, std::string& error) override;
  std::string Describe() const override;

private:
  Kind m_kind;
  std::string m_picture;
  bool m_notify = false;
  unsigned m_textColor = 0;
};
