// CRSkyItems.h - the skylight checks: the skylight-to-roof ratio ("SkyRatio"), the skylight-to-atrium
// ratio ("SkyAtriumRatio") and the skylights' thermal values ("SkyWinType"). A building without
// skylights gives one "无" row; otherwise the generic check, with the skylight value shown in the
// item's row.
#pragma once

#include "rules/framework/CReportItem.h"

// What the three skylight items share; the value text of the single item row is theirs.
class CRSkyItemBase : public CReportItem {
public:
  Vesk::CheckStatus DoValidate(CRItemCheckList& rows, SEBuilding* building) override;
  using CReportItem::Validate;

protected:
  // The value text of the item row after a judged base validation of one row; false leaves the
  // base's text.
  virtual bool SkyValueText(std::string& text) const = 0;
  // The ratio variable of that description over the item's parameters, at its precision.
  bool RatioValueText(const char* desc, std::string& text) const;
};

class CRSkyRatioItem : public CRSkyItemBase {
protected:
  // The building's ratio; where the item declares the rooms' ("房间天窗屋顶比"), "; 最不利房间=" and the
  // least favourable room's ("－" when it is missing).
  bool SkyValueText(std::string& text) const override;
};

class CRSkyAtriumRatioItem : public CRSkyItemBase {
protected:
  bool SkyValueText(std::string& text) const override { return RatioValueText("天窗中庭比", text); }
};

class CRSkyWinTypeItem : public CRSkyItemBase {
public:
  // "LIST" and "CHECK" (integers, for the report's table) besides the base's.
  bool InitAttribsFromStatement() override;
  // 1 when the item declares "天窗SHGC" (the report then shows an SHGC column), else 0.
  int IfHasSHGCItem() const;

  int GetListMode() const { return m_iListMode; }
  int GetCheckMode() const { return m_iCheckMode; }

protected:
  // "<brief>=<value>" of "天窗K", "天窗SC" and "天窗SHGC" as declared, joined by "; ".
  bool SkyValueText(std::string& text) const override;

private:
  int m_iListMode = 1;
  int m_iCheckMode = 0;
};
