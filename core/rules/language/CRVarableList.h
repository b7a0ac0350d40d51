// CRVarableList.h - the variables of one evaluation: an owning list of CRVarable in order.
#pragma once

#include "rules/language/CRVarable.h"

#include "foundation/DList.h"

#include <string_view>

class CRVarableList : public DList<CRVarable> {
public:
  CRVarableList() : DList<CRVarable>(1) {}
  // Deep copies; an assignment empties the list first.
  CRVarableList(const CRVarableList& other);
  CRVarableList& operator=(const CRVarableList& other);
  CRVarableList(CRVarableList&&) noexcept = default;
  CRVarableList& operator=(CRVarableList&&) noexcept = default;

  // Appends a new variable of that name holding a copy of the value; returns it.
  CRVarable* Add(std::string_view name, const CROperand& value);

  // The first variable whose name equals `name` byte for byte (case counts); null when none.
  CRVarable* FindVar(std::string_view name) const;
  // The same on the description.
  CRVarable* FindVarByDesc(std::string_view desc) const;

  // Calls f(const CRVarable&) for every variable in order.
  template <class F> void ForEach(F f) const {
    for (const DListNode<CRVarable>* n = this->m_head; n; n = n->next)
      if (n->data)
        f(*n->data);
  }
};
