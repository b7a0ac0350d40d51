// TEdJigEx.cpp - the library's point jig.
#include "draftkernel/TEdJigEx.h"

#include "cad/AdsCodes.h"

AcEdJig::DragStatus TEdJigEx::sampler() {
  AcGePoint3d p;
  const DragStatus st = acquirePoint(p);
  m_changed = st == kNormal;
  if (m_changed)
    m_point = XPoint(p);
  return st;
}

int TEdJigEx::DoIt(const char* prompt) {
  setDispPrompt(prompt);
  const DragStatus st = drag();
  m_keyword = st >= kKW1 && st <= kKW9 ? static_cast<int>(st) - static_cast<int>(kKW1) + 1 : 0;
  switch (st) {
  case kNormal:
    return RTNORM;
  case kNull:
    return RTNONE;
  case kCancel:
    return RTCAN;
  case kOther:
  case kNoChange:
    return RTREJ;
  default:
    return RTKWORD;
  }
}
