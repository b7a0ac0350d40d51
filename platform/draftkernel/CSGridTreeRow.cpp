// CSGridTreeRow.cpp - children, folding and tree positions.
#include "draftkernel/CSGridTreeRow.h"

#include "base/CArchive.h"
#include "draftkernel/CSGrid.h"

void CSGridTreeRow::Changed() {
  if (CSGrid* g = GetGrid())
    g->RowsChanged();
}

CSGridTreeRow* CSGridTreeRow::AppendChild() { return InsertChild(GetChildNum()); }

CSGridTreeRow* CSGridTreeRow::InsertChild(int index) {
  const int columns = GetGrid() ? GetGrid()->GetColumnCount() : GetCellCount();
  auto child = std::make_unique<CSGridTreeRow>(GetGrid(), columns, this);
  CSGridTreeRow* raw = child.get();
  if (index < 0 || index > GetChildNum())
    index = GetChildNum();
  m_children.insert(m_children.begin() + index, std::move(child));
  m_fold = false;
  Changed();
  return raw;
}

CSGridTreeRow* CSGridTreeRow::GetChildRow(int index) const {
  return index >= 0 && index < GetChildNum() ? m_children[static_cast<std::size_t>(index)].get() : nullptr;
}

int CSGridTreeRow::GetChildIndex(const CSGridTreeRow* child) const {
  for (int i = 0; i < GetChildNum(); ++i)
    if (m_children[static_cast<std::size_t>(i)].get() == child)
      return i;
  return -1;
}

int CSGridTreeRow::GetLevel() const {
  int level = 0;
  for (const CSGridTreeRow* p = m_parent; p; p = p->m_parent)
    ++level;
  return level;
}

void CSGridTreeRow::Fold() {
  m_fold = true;
  Changed();
}

void CSGridTreeRow::UnFold() {
  m_fold = false;
  Changed();
}

void CSGridTreeRow::FoldAll() {
  m_fold = true;
  for (auto& c : m_children)
    c->FoldAll();
  Changed();
}

void CSGridTreeRow::UnFoldAll() {
  m_fold = false;
  for (auto& c : m_children)
    c->UnFoldAll();
  Changed();
}

int CSGridTreeRow::GetDataRowCount() const {
  if (m_children.empty())
    return 1;
  int n = 0;
  for (const auto& c : m_children)
    n += c->GetDataRowCount();
  return n;
}

std::string CSGridTreeRow::GetTreePosition() const {
  std::string path;
  for (const CSGridTreeRow* p = m_parent; p; p = p->m_parent)
    path = p->GetText(0) + (path.empty() ? "" : "\\" + path);
  return path;
}

void CSGridTreeRow::Serialize(CArchive& ar) const {
  if (!m_children.empty()) {
    for (const auto& c : m_children)
      c->Serialize(ar);
    return;
  }
  ar.WriteStringW(GetTreePosition());
  for (int c = 0; c < GetCellCount(); ++c)
    ar.WriteStringW(GetText(c));
}
