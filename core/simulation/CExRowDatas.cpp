// CExRowDatas.cpp - the data of one property grid row over several simulation input objects.
#include "simulation/CExRowDatas.h"

#include "simulation/CPrObject.h"
#include "simulation/CPrObjectClass.h"
#include "simulation/CPrProperty.h"
#include "simulation/CPrPropertyClass.h"

#include <algorithm>

// Puts the items of several objects behind one grid row, so that one question or edit reaches them
// all. AppendData1 fills the list and checks each item against the row's keyword, so m_pPropClass
// has to be set before it. Tests hold only when every item passes, edits go on to the remaining
// items after a failure, and differing values are shown as a mark or an empty text.
const char* const CExRowDatas::g_pszDefualt = "[默认]";

// Takes the item over in either case: a rejected one is deleted here, so the caller must not touch
// it after false. An item fits when its object is of the command the keyword belongs to and its
// property, if it has one, is of that very keyword.
bool CExRowDatas::AppendData1(CExRowData1* item) {
  const bool fits = item && m_pPropClass && item->m_pObject &&
                    &item->m_pObject->GetClass() == m_pPropClass->GetObjectClass() &&
                    (!item->m_pProperty || &item->m_pProperty->GetClass() == m_pPropClass);
  if (!fits) {
    delete item;
    return false;
  }
  // The item finds its keyword and occurrence through this pointer.
  item->m_pOwner = this;
  m_listData.Append(item);
  return true;
}

bool CExRowDatas::IsRepeatProp() const {
  return m_pPropClass && m_pPropClass->IsRepeat() && m_pPropClass->GetObjectClass()->GetMaxRepeatCount() > 1;
}

std::string CExRowDatas::GetWeb() const { return m_pPropClass ? m_pPropClass->GetWeb() : std::string(); }

std::string CExRowDatas::GetRangeTip() const { return m_pPropClass ? m_pPropClass->GetRangeTip() : std::string(); }

// The foundation names the schema's value types by the schema's own codes.
static_assert(IMultiValueRow::Int == static_cast<int>(CPrPropertyClass::Int) &&
              IMultiValueRow::Real == static_cast<int>(CPrPropertyClass::Real) &&
              IMultiValueRow::Text == static_cast<int>(CPrPropertyClass::Text) &&
              IMultiValueRow::Choice == static_cast<int>(CPrPropertyClass::Choice) &&
              IMultiValueRow::ObjectList == static_cast<int>(CPrPropertyClass::ObjectList) &&
              IMultiValueRow::Date == static_cast<int>(CPrPropertyClass::Date) &&
              IMultiValueRow::Unknown == static_cast<int>(CPrPropertyClass::Unknown));

IMultiValueRow::TValueType CExRowDatas::GetPropValueType() const {
  return m_pPropClass ? static_cast<TValueType>(m_pPropClass->GetType()) : Unknown;
}

std::string CExRowDatas::GetPropNote() const { return m_pPropClass ? m_pPropClass->GetNote() : std::string(); }

int CExRowDatas::GetPropValueMaxCount() const {
  // Starting at 1 keeps an empty row, or items that answer 0, at one value. Items answering 1 and
  // 3 give 3.
  int most = 1;
  for (int i = 0; i < m_listData.Length(); ++i)
    most = std::max(most, m_listData[i].GetPropValueMaxCount());
  return most;
}

bool CExRowDatas::EveryItem(bool (CExRowData1::*test)() const) const {
  // An empty row passes no test; without this line the loop would find no failure and return true.
  if (m_listData.Length() == 0)
    return false;
  for (int i = 0; i < m_listData.Length(); ++i)
    if (!(m_listData[i].*test)())
      return false;
  return true;
}

// One object lacking the property is enough for false. Without a keyword the answer is true, as
// for a single item.
bool CExRowDatas::IsExistProp() const { return !m_pPropClass || EveryItem(&CExRowData1::IsExistProp); }

bool CExRowDatas::IsDefaultValue() const { return m_pPropClass && EveryItem(&CExRowData1::IsDefaultValue); }

bool CExRowDatas::SetValueByDisplay(const char* text) {
  if (!m_pPropClass || m_listData.Length() == 0)
    return false;
  bool all = true;
  // The call stands before "&& all" so that it is made for each item; the other way round, the
  // first refusal would keep the value from the items after it. False therefore means that at
  // least one item refused, while others may have changed.
  for (int i = 0; i < m_listData.Length(); ++i)
    all = m_listData[i]->SetValueByDisplay(text) && all;
  return all;
}

bool CExRowDatas::DeleteProp() {
  if (!m_pPropClass || m_listData.Length() == 0)
    return false;
  bool all = true;
  // As in SetValueByDisplay, an item without the property makes the result false but does not stop
  // the removal from the others.
  for (int i = 0; i < m_listData.Length(); ++i)
    all = m_listData[i]->DeleteProp() && all;
  return all;
}

void CExRowDatas::EmptyPropValue() {
  for (int i = 0; i < m_listData.Length(); ++i)
    m_listData[i]->EmptyPropValue();
}

// Every item starts from the list as it is, so that entries already there (the default entry)
// count alike for all.
bool CExRowDatas::SameList(bool (CExRowData1::*get)(std::vector<std::string>&) const,
                           std::vector<std::string>& list) const {
  if (!m_pPropClass || m_listData.Length() == 0)
    return false;
  // Work is done on copies, so the caller's list stays untouched when the items disagree.
  std::vector<std::string> first = list;
  const bool result = (m_listData[0].*get)(first);
  for (int i = 1; i < m_listData.Length(); ++i) {
    std::vector<std::string> other = list;
    // Both the return value and the entries, including their order, must match.
    if ((m_listData[i].*get)(other) != result || other != first)
      return false;
  }
  // Reached also when all items agree on false; the list then still takes what the first item left
  // in it.
  list = std::move(first);
  return result;
}

bool CExRowDatas::GetValueDisplayList(std::vector<std::string>& list) const {
  return SameList(&CExRowData1::GetValueDisplayList, list);
}

bool CExRowDatas::GetNewValueDisplayList(std::vector<std::string>& list) const {
  return SameList(&CExRowData1::GetNewValueDisplayList, list);
}

// Empty when the objects' defaults differ, so an empty text does not prove that the default itself
// is empty.
std::string CExRowDatas::GetValueDisplayDefault() const {
  if (!m_pPropClass || m_listData.Length() == 0)
    return {};
  const std::string first = m_listData[0].GetValueDisplayDefault();
  for (int i = 1; i < m_listData.Length(); ++i)
    if (m_listData[i].GetValueDisplayDefault() != first)
      return {};
  return first;
}

// True when all items show the same text, as a single item does; false once one differs, and for
// an empty row.
bool CExRowDatas::IsMultiValueDisplay() const {
  if (!m_pPropClass || m_listData.Length() == 0)
    return false;
  const std::string first = m_listData[0].GetValueDisplay();
  for (int i = 1; i < m_listData.Length(); ++i)
    if (m_listData[i].GetValueDisplay() != first)
      return false;
  return true;
}

// When the items differ, a keyword of several values is merged place by place, while one of a
// single value is replaced by the mark as a whole.
std::string CExRowDatas::GetValueDisplay() const {
  if (!m_pPropClass || m_listData.Length() == 0)
    return {};
  const std::string first = m_listData[0].GetValueDisplay();
  for (int i = 1; i < m_listData.Length(); ++i)
    if (m_listData[i].GetValueDisplay() != first)
      return GetPropValueMaxCount() > 1 ? _GetValueDisplayMulti() : CPrPropertyClass::g_pszMultiValue;
  return first;
}

// Compares every item with the first, place by place. Items 1,2,3 and 1,5,3 give 1, the mark, 3; a
// third item 4,2,3 then turns the first place into the mark too. Needs at least one item, which
// GetValueDisplay has checked.
std::string CExRowDatas::_GetValueDisplayMulti() const {
  const std::string first = m_listData[0].GetValueDisplay();
  std::vector<std::string> a;
  CPrPropertyClass::SplitString(first, a, ',', false);
  std::vector<std::string> merged;
  for (int i = 1; i < m_listData.Length(); ++i) {
    const std::string shown = m_listData[i].GetValueDisplay();
    // An item equal to the first can add no mark, and the caller has already found one that
    // differs.
    if (shown == first)
      continue;
    std::vector<std::string> b;
    CPrPropertyClass::SplitString(shown, b, ',', false);
    // Runs to the longer of the two, so a value only one of them has is compared with an empty
    // text and marked.
    for (std::size_t k = 0; k < std::max(a.size(), b.size()); ++k) {
      if (merged.size() <= k)
        merged.emplace_back();
      const std::string x = k < a.size() ? a[k] : std::string();
      const std::string y = k < b.size() ? b[k] : std::string();
      // Only an empty place is filled with the common value; a mark set by an earlier item stays
      // even if this one matches.
      if (x != y)
        merged[k] = CPrPropertyClass::g_pszMultiValue;
      else if (merged[k].empty())
        merged[k] = x;
    }
  }
  std::string result;
  CPrPropertyClass::CombString(merged, result, ',', false);
  return result;
}
