// CRWinOrientSRCItem.h - the shading-ratio check of the building's orientations ("WinOrientSRC"):
// "遮阳率-南向", "-东向", "-西向", "-北向" and "-平均" must reach or exceed the limits the rule file
// gives as "限值-" attributes.
#pragma once

#include "rules/framework/CReportItem.h"

class CRWinOrientSRCItem : public CReportItem {
  DECLARE_DYNAMIC(CRWinOrientSRCItem)

public:
  CRWinOrientSRCItem() = default;
  ~CRWinOrientSRCItem() override = default;

  // "LIST" and "CHECK" (integers) besides the base's.
  bool InitAttribsFromStatement() override;
  // The base's evaluation; then every declared ratio without a comparison of its own takes "≥" and
  // the value of its "限值-" attribute as limit. The base's result.
  bool EvaluateAttrib(SEBuilding& building) override;
  // The base's rows; when it found something to check and gave a single row, a row per declared
  // orientation ratio follows. Check mode 0 (the whole-building check) is not provided: a message.
  Vesk::CheckStatus DoValidate(CRItemCheckList& rows, SEBuilding* building) override;
  using CReportItem::Validate;

  int GetListMode() const { return m_iListMode; }
  int GetCheckMode() const { return m_iCheckMode; }

private:
  int m_iListMode = 1; // for the report writer
  int m_iCheckMode = 1;
};
