// CEdit.h - an edit control: text, read-only state, a character limit and the selection.
//
// Positions and the limit count characters (UTF-8 code points), as the user sees them. Lines are
// 12 pixels high (the text metric of CDC.h); the edit shows the lines that fit its height from its
// first visible line, and moving the selection (SetSel) scrolls its end into view. A character
// message (WM_CHAR) types into the text as a keystroke does. Taking and losing the keyboard focus
// notify the parent (EN_SETFOCUS, EN_KILLFOCUS).
#pragma once

#include "ui/CWnd.h"

class CEdit : public CWnd {
public:
  explicit CEdit(bool multiLine = false) : m_multiLine(multiLine) {}

  void SetWindowText(std::string_view text) override;
  bool SetReadOnly(bool readOnly = true);
  bool IsReadOnly() const { return m_readOnly; }
  bool IsMultiLine() const { return m_multiLine; }
  // 0: no limit.
  void LimitText(int chars = 0) { m_limit = chars; }
  int GetLimitText() const { return m_limit; }
  // Selection from `start` to `end` (characters; -1 as end: to the end of the text); unless
  // `noScroll`, the caret (the selection's end) is scrolled into view.
  void SetSel(int start, int end, bool noScroll = false);
  void GetSel(int& start, int& end) const;
  // Replaces the selection by `text` and puts the caret after it.
  void ReplaceSel(std::string_view text, bool canUndo = false);
  int GetLineCount() const;
  // The first line shown (from 0), and scrolling by lines (kept within the text).
  int GetFirstVisibleLine() const { return m_firstLine; }
  void LineScroll(int lines);
  // Scrolls the least that brings the caret's line into view.
  void ScrollCaret();

  // A keystroke's character: replaces the selection by it (VK_BACK erases the selection or the
  // character before the caret; VK_RETURN breaks the line in a multi-line edit), within the limit,
  // then EN_CHANGE. Nothing happens in a read-only or disabled edit.
  virtual void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);

  // What typing does: replaces the whole text (cut to the limit) and sends EN_CHANGE; refused
  // when the control is read-only or disabled.
  bool Type(std::string_view text);

  bool DoUserAction(const CUiAction& action, std::string& error) override;
  std::string Describe() const override;

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  bool m_multiLine;
  bool m_readOnly = false;
  int m_limit = 0;
  int m_selStart = 0;
  int m_selEnd = 0;
  int m_firstLine = 0;
};
