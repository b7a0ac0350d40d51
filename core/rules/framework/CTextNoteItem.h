// CTextNoteItem.h - the "TextNote" item of a rule file: a titled list of note lines for the report.
//
// It evaluates and validates like a plain item (no VALIDATE block: no row, status 0); beside the
// base's settings it reads its heading level ("TitleLevel") and every string assignment whose name
// begins with "NOTE" as one note line, in file order.
#pragma once

#include "rules/framework/CReportItem.h"

#include "draftkernel/XStringList.h"

class CTextNoteItem : public CReportItem {
public:
  CTextNoteItem() = default;
  ~CTextNoteItem() override = default;

  // The base's initialisation, then TitleLevel (an integer) and the NOTE lines (strings; a name
  // beginning with "NOTE" in any case, whatever follows). The base's result.
  bool InitAttribsFromStatement() override;

  int GetTitleLevel() const { return m_iTitleLevel; }
  const XStringList& GetNotes() const { return m_notes; }

private:
  int m_iTitleLevel = 1;
  XStringList m_notes;
};
