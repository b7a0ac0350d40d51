// CStructIdUsedScanner.h - the visitor that finds whether any element applies a construction.
#pragma once

#include "model/CBldgScanner.h"
#include "model/SEStructElement.h"

class CStructIdUsedScanner : public CBldgScanner {
public:
  explicit CStructIdUsedScanner(int wanted) : m_iWanted(wanted) {}

  // Remembers the element's applied id; the wanted one sets used and ends the walk.
  R OnStructElementBegin(SEStructElement& e) override {
    m_iCur = e.GetApplyStructId();
    if (m_iCur != m_iWanted)
      return CScanner::kContinue;
    m_bUsed = true;
    return CScanner::kAbort;
  }
  bool GetUsed() const { return m_bUsed; }
  bool IsCurOK() const { return m_iCur == m_iWanted; }

private:
  bool m_bUsed = false;
  int m_iWanted;
  int m_iCur = -1;
};
