// RBList.cpp - owned result-buffer chains.
#include "draftkernel/RBList.h"

#include <cstring>

resbuf* RBList::Build(const AcutBuildArg* args, int count) {
  if (count % 2 != 0)
    return nullptr;
  resbuf* head = nullptr;
  resbuf** tail = &head;
  for (int i = 0; i < count; i += 2) {
    const AcutBuildArg& code = args[i];
    const AcutBuildArg& value = args[i + 1];
    resbuf* item = nullptr;
    if (code.kind == AcutBuildArg::kInt && code.i == RTDXF0) {
      // Kept as group 0 (a text code, which acutRelRb frees as text); filters read it as the type.
      if (value.kind == AcutBuildArg::kText && value.s != nullptr) {
        item = acutNewRb(0);
        item->resval.rstring = strdup(value.s);
      }
    } else {
      const AcutBuildArg pair[3] = {code, value, AcutBuildArg(0)};
      item = acutBuildListV(pair, 3);
    }
    if (item == nullptr) {
      acutRelRb(head);
      return nullptr;
    }
    *tail = item;
    while (*tail != nullptr)
      tail = &(*tail)->rbnext;
  }
  return head;
}

RBList RBList::Adopt(resbuf* chain) {
  RBList l;
  l.m_head = chain;
  return l;
}

RBList& RBList::operator=(RBList&& o) noexcept {
  if (this != &o) {
    acutRelRb(m_head);
    m_head = o.m_head;
    o.m_head = nullptr;
  }
  return *this;
}

RBList& RBList::operator=(const RBList& o) {
  if (this != &o) {
    resbuf* copy = acutDupRb(o.m_head);
    acutRelRb(m_head);
    m_head = copy;
  }
  return *this;
}

int RBList::GetCount() const {
  int n = 0;
  for (const resbuf* rb = m_head; rb != nullptr; rb = rb->rbnext)
    ++n;
  return n;
}

RBList& RBList::operator+=(const RBList& o) {
  resbuf* copy = acutDupRb(o.m_head);
  if (m_head == nullptr) {
    m_head = copy;
    return *this;
  }
  resbuf* last = m_head;
  while (last->rbnext != nullptr)
    last = last->rbnext;
  last->rbnext = copy;
  return *this;
}

resbuf* RBList::Release() {
  resbuf* h = m_head;
  m_head = nullptr;
  return h;
}
