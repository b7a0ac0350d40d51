// CRSpcWinOverallItem.h - the groups of the room window checks ("SpcWinOverall",
// "SpcWinExtSCAllShade"): one sub-orientation room window item per orientation as child items, one
// head row for the group, and the room records of all sub-items for the report (GetSpaceWinKDat);
// and the room counterpart of the building window item by attribute ("SpcWinOverall2").
//
// The groups compute and validate in the no-bay-window scope of their "NoBayWin" setting. Their
// constructors set OTHERFLAG 4: room rows only while the report fills its check list.
#pragma once

#include "rules/items/CRWinOverall2Item.h"
#include "rules/items/CSpaceWinRatioDat.h"
#include "rules/items/CWinReportItem.h"

#include "foundation/XList.h"

// What the room groups and the dwelling group share; it has no runtime class of its own.
class CRSpcWinGroupItem : public CWinReportItem {
public:
  CRSpcWinGroupItem();
  ~CRSpcWinGroupItem() override = default;

  // "LIST", "NUMBER", "MaxNUMBER" (integers) besides the base's; false for another kind of value.
  bool InitAttribsFromStatement() override;
  // The base's evaluation (child items included) in the no-bay-window scope.
  bool EvaluateAttrib(SEBuilding& building) override;
  // The head row, then each sub-item's orientation row and room rows (all rooms while the report
  // fills its check list, else orientation rows only; NUMBER without OTHERFLAG 4). Nothing with
  // OTHERFLAG 2.
  Vesk::CheckStatus DoValidate(CRItemCheckList& rows, SEBuilding* building) override;
  using CReportItem::Validate;

  // One group record per sub-item, named by its orientation, holding copies of the room records it
  // lists for NUMBER and MaxNUMBER (the caller destroys them); `onlyFailing` false when a sub-item
  // listed complying rooms too. The number of room records handed out.
  int GetSpaceWinKDat(XList<COriSpcWinKDat>& out, bool& onlyFailing);

  int GetList() const { return m_iList; }
  int GetNumber() const { return m_iNumber; }
  int GetMaxNumber() const { return m_iMaxNumber; }

protected:
  // Validates one nested item into the rows (listing as Validate gives it); the room groups take
  // their orientation items, other children answer nothing to judge.
  virtual Vesk::CheckStatus ValidateSub(CReportItem& child, CRItemCheckList& rows, int listing);

  int m_iList = 1;      // for the report
  int m_iNumber = 0;    // how many rooms each sub-item lists
  int m_iMaxNumber = 0; // positive: at most this many rooms per sub-item go to the report
};

class CRSpcWinOverallItem : public CRSpcWinGroupItem {
  DECLARE_DYNAMIC(CRSpcWinOverallItem)

public:
  CRSpcWinOverallItem() = default;
  ~CRSpcWinOverallItem() override = default;

  // The first child item's English key is "SubOriSpcWinExtSCAllShade" (any case); false without one.
  bool SubItmIsSubOriSpcWinExtSCAllShade() const;
  // The first child item's English key is "SubOriSpcExtWinSCz" (any case); false without one.
  bool SubItmIsSubOriSpcExtWinSCz() const;
};

class CRSpcWinExtSCAllShadeItem : public CRSpcWinGroupItem {
  DECLARE_DYNAMIC(CRSpcWinExtSCAllShadeItem)

public:
  CRSpcWinExtSCAllShadeItem() = default;
  ~CRSpcWinExtSCAllShadeItem() override = default;

  // The first child item is a room window item of one orientation that judges full-cover shading;
  // false without one.
  bool SubItmIsSubOriSpcWinExtSCAllShade() const;
};

// The room counterpart of the building window item by attribute: the same rows.
class CRSpcWinOverall2Item : public CRWinOverall2Item {
  DECLARE_DYNAMIC(CRSpcWinOverall2Item)

public:
  CRSpcWinOverall2Item() = default;
  ~CRSpcWinOverall2Item() override = default;
};
