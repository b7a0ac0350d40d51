// CHyperEdit.h - a multi-line edit control that finds web addresses, mail addresses and a "更多..."
// link in its text and opens the one clicked.
//
// Character indices count characters (code points of the UTF-8 text), as the edit control does.
// A link entry holds its first character index in the low 16 bits and its length in the high 16.
// Links open through the one launcher, OpenHyperLink: only web and mail addresses and files inside
// the library root are handed to the shell; anything else is refused with one line on the command
// line.
#pragma once

#include "ui/CEdit.h"
#include "ui/UiDefs.h"

#include <cstdint>
#include <string>
#include <vector>

class CHyperEdit : public CEdit {
public:
  static constexpr COLORREF kLinkColor = RGB(0, 0, 255);
  static constexpr COLORREF kHoverColor = RGB(86, 15, 240);

  CHyperEdit() : CEdit(true) {}

  // The document or address the link "更多..." opens.
  void SetMoreTarget(std::string target) { m_strMore = std::move(target); }
  const std::string& GetMoreTarget() const { return m_strMore; }
  // The library root: a file link opens only when it lies inside it.
  void SetLibraryRoot(std::string root) { m_libRoot = std::move(root); }

  // True for a word that begins (case ignored) with "www.", "http://", "mailto:" or "更多...";
  // false for an empty word or one beginning with a blank, line break or tab.
  virtual bool IsLink(const std::string& word) const;

  // Finds the links among the characters first..last (inclusive; -1 as last: the end of the text).
  // A link running past `last` is cut there.
  void ScanLinks(int first = 0, int last = -1);
  const std::vector<std::uint32_t>& GetLinks() const { return m_links; }
  // The text of the first link holding character `index`; empty when none does.
  std::string LinkAt(int index) const;
  // Link colour of each scanned link with the cursor over character `hoverIndex` (-1: none).
  COLORREF LinkColor(std::size_t link, int hoverIndex) const;

  // The left button went down over character `index` (-1: outside the text).
  void PressAt(int index);
  // The left button came up over character `index`: with nothing selected, a link equal to the one
  // pressed opens ("更多..." opens the more-target). True when a link was handed to the launcher.
  bool ReleaseAt(int index);

  // The one launcher: web ("http://", "https://", "www.") and mail ("mailto:") addresses without
  // blanks, quotes or control characters, and existing files inside `libRoot`, go to the shell's
  // "open". Anything else is refused with one line on the command line. True when the shell took it.
  static bool OpenHyperLink(const std::string& link, const std::string& libRoot);

private:
  std::string m_strMore;
  std::string m_libRoot;
  std::string m_pressed;
  std::vector<std::uint32_t> m_links;
};
