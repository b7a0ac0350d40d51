// CRVarableList.cpp - the variables of one evaluation: deep copies and look-ups.
#include "rules/language/CRVarableList.h"

CRVarableList::CRVarableList(const CRVarableList& other) : DList<CRVarable>(1) { *this = other; }

CRVarableList& CRVarableList::operator=(const CRVarableList& other) {
  if (this == &other)
    return *this;
  Reset();
  other.ForEach([this](const CRVarable& v) { Append(new CRVarable(v)); });
  return *this;
}

CRVarable* CRVarableList::Add(std::string_view name, const CROperand& value) {
  auto* var = new CRVarable(name, value);
  Append(var);
  return var;
}

CRVarable* CRVarableList::FindVar(std::string_view name) const {
  for (DListNode<CRVarable>* n = m_head; n; n = n->next)
    if (n->data && n->data->GetName() == name)
      return n->data;
  return nullptr;
}

CRVarable* CRVarableList::FindVarByDesc(std::string_view desc) const {
  for (DListNode<CRVarable>* n = m_head; n; n = n->next)
    if (n->data && n->data->GetDesc() == desc)
      return n->data;
  return nullptr;
}
