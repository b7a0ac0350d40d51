// CRDewChkItem.h - the winter dew-point check ("DewChk"): the inner surfaces of the building's opaque
// constructions (external walls, girders and columns, roofs by default) must not be colder than the
// dew point of the indoor air; by default only the least favourable constructions are listed.
#pragma once

#include "rules/framework/CReportItem.h"

#include <string>

class CRDewChkItem : public CReportItem {
public:
  // The base's reading, then "ChkType" (a text; "，" read as ","): the construction group keys of the
  // check, separated by ",". A ChkType of another kind is passed over.
  bool InitAttribsFromStatement() override;
  // No row with REQ 0. Otherwise the header row, the parameter rows, the check row and one row per
  // construction of the library: surface temperature against "≥<dew point>[室内露点温度(℃)]";
  // satisfied when it does not condense, a failure (offset by the trade-off when the item allows)
  // when it does, unknown (-2) when no verdict can be drawn.
  Vesk::CheckStatus DoValidate(CRItemCheckList& rows, SEBuilding* building) override;
  using CReportItem::Validate;

  // The attributes "输出所有构造" and "输出挑空楼板构造" rounded half away from zero; 0 without them.
  int IsExpAllStruct() const;
  int IsExpExFloorStruct() const;
  // "检查项" when every construction is listed, else "检查项(最不利构造)".
  std::string GetItemName() const;

  const std::string& GetChkType() const { return m_sChkType; }

private:
  std::string m_sChkType = "外墙,梁柱,屋顶";
};
