// CRWinOverall2Item.h - the building's window check by attribute ("WinOverall2"): one row per
// computed window attribute ("外窗K-南向", "外窗SC-夏季-西向", "凸窗K-平均" ...), named by a display
// name built from its key and judged by the rows of the value table that concern it. The report
// writer finds the rows' attributes again by display name (LstTmpRWin2Itm).
#pragma once

#include "rules/framework/CReportItem.h"

#include "foundation/DList.h"
#include "foundation/DStack.h"

#include <string>

// One sub-item of the last ValidateSubItems: attribute key, attribute brief, display name.
class CTmpRWin2Itm {
public:
  CTmpRWin2Itm() = default;
  CTmpRWin2Itm(std::string key, std::string brief, std::string showName)
      : m_sKey(std::move(key)), m_sBrief(std::move(brief)), m_sShowName(std::move(showName)) {}
  CTmpRWin2Itm(const CTmpRWin2Itm&) = default;
  CTmpRWin2Itm& operator=(const CTmpRWin2Itm&) = default;

  std::string m_sKey;
  std::string m_sBrief;
  std::string m_sShowName;
};

class LstTmpRWin2Itm : public DList<CTmpRWin2Itm> {
public:
  LstTmpRWin2Itm() : DList<CTmpRWin2Itm>(1) {}
  // The first sub-item whose display name is `name` (bytes compared); null when none.
  const CTmpRWin2Itm* FindByShowName(const char* name) const;
};

class CRWinOverall2Item : public CReportItem {
  DECLARE_DYNAMIC(CRWinOverall2Item)

public:
  CRWinOverall2Item() = default;
  ~CRWinOverall2Item() override = default;

  // The generic validation, then (with a requirement) the sub-item rows; when those give no status
  // every row reads "无" with status 0. Without a requirement every row reads "无".
  Vesk::CheckStatus DoValidate(CRItemCheckList& rows, SEBuilding* building) override;
  using CReportItem::Validate;

  // The display name of a window attribute key "外窗<K|R|SC|SCw|SCz|SCJS>-..." or "凸窗...": the
  // first orientation (东向, 南向, 西向, 北向, 平均) and season (夏季, 冬季) in the key, then the
  // quantity ("外窗SC-夏季-西向" gives 西向夏季综合遮阳系数, "凸窗K-南向" 凸窗南向传热系数). False, and
  // `name` empty, for any other key.
  static bool CoverKeyName(const std::string& key, std::string& name);
  // One row per computed window attribute that the value table concerns; the sub-item list is
  // rebuilt and the attributes rowed go to `used`. The combined status of those rows.
  Vesk::CheckStatus ValidateSubItems(CRItemCheckList& rows, DStack<const CRItemAttrib>& used) const;
  Vesk::CheckStatus ValidateSubItems(CRItemCheckList& rows) const;

  const LstTmpRWin2Itm& GetSubItems() const { return m_subItems; }

protected:
  // Rebuilt by every ValidateSubItems (the report looks the rows up by display name after it).
  mutable LstTmpRWin2Itm m_subItems;
};
