// RBList.h - an owned chain of (code, value) result buffers: filter lists and extended data.
//
// Built from (code, value) pairs like acutBuildList, without the closing 0 (the builder adds it):
// RBList(RTDXF0, "QEL_SPACE") is the filter of space entities (RTDXF0 stands for group 0, which
// would end the argument list; the chain holds it as a group-0 item). The list frees its chain when it goes; Release hands the chain
// over. A pair list whose values do not fit their codes gives an empty list.
#pragma once

#include "cad/AcutResbuf.h"

class RBList {
public:
  RBList() = default;
  template <class... Args>
  explicit RBList(int code, const Args&... rest) {
    const AcutBuildArg list[] = {AcutBuildArg(code), AcutBuildArg(rest)...};
    m_head = Build(list, static_cast<int>(1 + sizeof...(Args)));
  }
  // Takes over a chain.
  static RBList Adopt(resbuf* chain);
  ~RBList() { acutRelRb(m_head); }
  RBList(RBList&& o) noexcept : m_head(o.m_head) { o.m_head = nullptr; }
  RBList& operator=(RBList&& o) noexcept;
  RBList(const RBList& o) : m_head(acutDupRb(o.m_head)) {}
  RBList& operator=(const RBList& o);

  resbuf* Head() const { return m_head; }
  operator resbuf*() const { return m_head; }
  bool IsEmpty() const { return m_head == nullptr; }
  int GetCount() const;
  // Appends a copy of another list.
  RBList& operator+=(const RBList& o);
  // Hands the chain to the caller (who frees it) and empties the list.
  resbuf* Release();

private:
  // Pairs to a chain: RTDXF0 items directly, the others through acutBuildListV; null when a pair
  // does not fit or one is incomplete.
  static resbuf* Build(const AcutBuildArg* args, int count);

  resbuf* m_head = nullptr;
};
