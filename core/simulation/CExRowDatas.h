// CExRowDatas.h - the data of one property grid row: one keyword (and occurrence) of the selected
// simulation input objects at once.
//
// The row merges the objects' values into one shown text ("[多样]" where they differ, element by
// element for lists), offers the value lists all objects share, applies an edit to every object and
// tells whether they all hold the property and all show the default. "[默认]" marks the default
// entry of the value lists.
#pragma once

#include "simulation/CExRowData1.h"

#include "foundation/DList.h"
#include "foundation/IMultiValueRow.h"

#include "draftkernel/CSRowData.h"

#include <string>
#include <vector>

class CPrPropertyClass;

class CExRowDatas : public CSRowData, public IMultiValueRow {
public:
  static const char* const g_pszDefualt;

  CExRowDatas() = default;
  explicit CExRowDatas(CPrPropertyClass* cls) : m_pPropClass(cls) {}

  // Takes the item over. Accepted, at the end, when its object is of the keyword's command and its
  // property (if any) of the keyword; a refused item is destroyed. Whether accepted.
  bool AppendData1(CExRowData1* item);
  int GetCount() const { return m_listData.Length(); }
  CExRowData1* GetData1(int i) { return m_listData[i]; }

  bool IsRepeatProp() const;
  std::string GetWeb() const;
  std::string GetRangeTip() const override;
  // The largest number of values of the items, at least 1.
  int GetPropValueMaxCount() const override;

  // Each true only when every item answers true; false for an empty row (without keyword
  // IsExistProp is true and the others false). The edits act on every item even after one failed.
  bool IsExistProp() const;
  bool IsDefaultValue() const;
  bool SetValueByDisplay(const char* text) override;
  bool DeleteProp();
  void EmptyPropValue();

  // The first item's list when every item yields the same list and answer; otherwise (and without
  // keyword or items) false and the list as it was.
  bool GetValueDisplayList(std::vector<std::string>& list) const override;
  bool GetNewValueDisplayList(std::vector<std::string>& list) const override;
  // The common shown default; empty without keyword or items or when the items differ.
  std::string GetValueDisplayDefault() const;
  // Every item shows the same value; false without keyword or items.
  bool IsMultiValueDisplay() const;
  // The common shown value; where the items differ "[多样]", for lists position by position.
  std::string GetValueDisplay() const override;

  // The keyword's facts, for the multi-value grid: the value type and note of m_pPropClass.
  bool HasPropClass() const override { return m_pPropClass != nullptr; }
  TValueType GetPropValueType() const override;
  std::string GetPropNote() const override;

  CPrPropertyClass* m_pPropClass = nullptr;
  int m_nRepeat = 1;
  DList<CExRowData1> m_listData{1};

private:
  bool EveryItem(bool (CExRowData1::*test)() const) const;
  bool SameList(bool (CExRowData1::*get)(std::vector<std::string>&) const, std::vector<std::string>& list) const;
  std::string _GetValueDisplayMulti() const;
};
