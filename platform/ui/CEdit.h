// CEdit.h - an edit control: text, read-only state, a character limit and the selection.
//
// Positions and the limit count characters (UTF-8 code points), as the user sees them.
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
  // Selection from `start` to `end` (characters; -1 as end: to the end of the text).
  void SetSel(int start, int end, bool noScroll = false);
  void GetSel(int& start, int& end) const;
  // Replaces the selection by `text` and puts the caret after it.
  void ReplaceSel(std::string_view text, bool canUndo = false);
  int GetLineCount() const;

  // What typing does: replaces the whole text (cut to the limit) and sends EN_CHANGE; refused
  // when the control is read-only or disabled.
  bool Type(std::string_view text);

  bool DoUserAction(const CUiAction& action, std::string& error) override;
  std::string Describe() const override;

private:
  bool m_multiLine;
  bool m_readOnly = false;
  int m_limit = 0;
  int m_selStart = 0;
  int m_selEnd = 0;
};
