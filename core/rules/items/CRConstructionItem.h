// CRConstructionItem.h - the construction checks of one envelope group ("Construction" and the
// closed-balcony parts; "DoorConstruction" and the window and door groups; "OriDoorConstruction"):
// the group judged as a whole from its weighted K, D and R, or every construction it uses judged by
// its own K, D, R and M.
#pragma once

#include "rules/framework/CReportItem.h"

#include "foundation/DStack.h"

#include <string>

class SCalMeanValue;
class TMatStruct;

class CRConstructionItem : public CReportItem {
public:
  // "CHECK", "LIST", "ListArea", "ListProps" (integers), "GROUP", "CALDESC_K", "CALTITLE_K" (texts)
  // besides the base's; the listed properties' default from the item's name; roofs judged per
  // construction only when the project's fire-barrier bands allow it.
  bool InitAttribsFromStatement() override;
  Vesk::CheckStatus DoValidate(CRItemCheckList& rows, SEBuilding* building) override;
  using CReportItem::Validate;

  // The attribute of that key evaluated again (state 3, then the item's assignments forced) over a
  // copy of `vars` extended by the item's parameters; 0 when the item has no such attribute.
  double RefreshValue(const CRVarableList& vars, const char* key);
  // One row per construction of `used` under the summary title: "D=..; K=..; R=..; M=..; SC=.." as
  // the item declares them (SC: the shading coefficient of a window or skylight make-up), the limits
  // as requirement, the value table over them. The combined status.
  Vesk::CheckStatus ValidateStructs(CRItemCheckList& rows, const std::string& title, DStack<TMatStruct>& used);

  // Whole-group mode's area listing, so that the listed areas add up to the area judged: the first ten
  // items (heaviest first) each a row "第<n>个" (a wall's column "(柱)", beam "(梁)") with its area
  // "面积:<m²>(m2)", the rest one row "其余<n>个" with theirs, under the summary title.
  void AddAreaRows(CRItemCheckList& rows, const std::string& title, SCalMeanValue& items) const;

  // The group's K, R or D under its key (the working key and the letter) against its limit
  // "限值-<key>" (K at most, R and D at least), as the summary row prints it; the base's otherwise.
  bool GetJudgedFigure(const std::string& key, SJudgedFigure& figure) const override;

  // The building's weighted items and constructions of the working key, all orientations
  // (condensed, heaviest first), as the report lists them; 1 when either list holds an entry.
  int GetStructDat(SCalMeanValue& items, DStack<TMatStruct>& used, SEBuilding* building) const;
  // The constructions alone: those the key names itself, then one per condensed item, heaviest
  // first; 1 when `used` is not empty afterwards.
  int GetStructDat(DStack<TMatStruct>& used, SEBuilding* building) const;

  // The group key without "构造": the key of the envelope parts and the stem of the attribute keys.
  std::string WorkingKey() const;
  int GetListMode() const { return m_iListMode; }
  int GetCheckMode() const { return m_iCheckMode; }
  int GetListArea() const { return m_iListArea; }
  int GetListProps() const { return m_iListProps; }
  const std::string& GetCalDesc() const { return m_sCalDesc; }
  const std::string& GetCalTitle() const { return m_sCalTitle; }

protected:
  // The summary row's requirement and value from the K, D and R variables (whole-group mode).
  void GroupRequirement(CRItemCheck& head, const CRVarableList& vars) const;

  int m_iListMode = 1;
  int m_iCheckMode = 0;  // 0 the group as a whole, else each construction
  int m_iListArea = 1;   // whole-group mode: a row per element with its area
  int m_iListProps = 5;  // for the report writer
  std::string m_sGroup;  // the construction group key, maybe followed by "构造"
  std::string m_sCalDesc;
  std::string m_sCalTitle;
  bool m_bNoConstruction = false; // the last validation met an element without construction
};

class CRDoorConstructionItem : public CRConstructionItem {
public:
  // 1 when the item declares a window SHGC ("外窗SHGC" or one of its orientations), else 0.
  int IfHasSHGCItem() const;
};

class CROriDoorConstructionItem : public CRConstructionItem {
public:
  // A row per "≤"-limited attribute, then the value table; child items are not validated.
  Vesk::CheckStatus DoValidate(CRItemCheckList& rows, SEBuilding* building) override;
  using CReportItem::Validate;
};
