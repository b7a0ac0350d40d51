// CRWinRatioDepartItem.h - the dwelling window-to-wall ratio check ("WinRatioDepart"): the rooms are
// grouped by dwelling, a dwelling being the rooms one air-conditioning system of the project serves;
// within each dwelling the room with the largest ratio may exceed the limit of
// "窗墙比-房间-次大" and every other room must stay within it.
#pragma once

#include "rules/framework/CReportItem.h"

class CRWinRatioDat_Bud;

class CRWinRatioDepartItem : public CReportItem {
  DECLARE_DYNAMIC(CRWinRatioDepartItem)

public:
  CRWinRatioDepartItem() = default;
  ~CRWinRatioDepartItem() override = default;

  // The base's, then "LIST" (integer; another kind makes the result false).
  bool InitAttribsFromStatement() override;
  // 0 without rows when REQ is 0; else a head row, then a row per dwelling and per room.
  Vesk::CheckStatus DoValidate(CRItemCheckList& rows, SEBuilding* building) override;
  using CReportItem::Validate;
  // The dwelling and room rows of the dwellings; the combined status, from 1.
  virtual Vesk::CheckStatus Validate(const CRWinRatioDat_Bud& dwellings, CRItemCheckList& rows);

  // Fills the dwellings from the building's working set: one per labelled system with rooms whose
  // windows count for the ratios, each room with its ratio over all facades, largest first.
  void StatData(CRWinRatioDat_Bud& dwellings, SEBuilding* building) const;
  // PREC and LIMIT of "窗墙比-房间-次大"; 2 and 0.0 without it.
  int GetWinRatioPrec() const;
  double GetWinRatioLimit() const;

  int GetListMode() const { return m_iListMode; }

private:
  int m_iListMode = 1; // kept for the report
};
