// CCopyRelNoteItem.h - the "CopyRelNote" item of a rule file: a titled mark of related notes for
// the report.
//
// It evaluates and validates like a plain item; beside the base's settings it reads its heading
// level ("TitleLevel") and its mark ("Mark", the last one written wins).
#pragma once

#include "rules/framework/CReportItem.h"

#include <string>

class CCopyRelNoteItem : public CReportItem {
public:
  CCopyRelNoteItem() = default;
  ~CCopyRelNoteItem() override = default;

  // The base's initialisation, then TitleLevel (an integer) and Mark (a string). The base's result.
  bool InitAttribsFromStatement() override;

  int GetTitleLevel() const { return m_iTitleLevel; }
  const std::string& GetMark() const { return m_sMark; }

private:
  int m_iTitleLevel = 1;
  std::string m_sMark;
};
