// CFindObjectScanner.h - the visitor that stops at the first object of the model with a given id.
#pragma once

#include "model/CBldgScanner.h"
#include "model/SEObject.h"

class CFindObjectScanner : public CBldgScanner {
public:
  explicit CFindObjectScanner(long id) : m_wanted(id) {}

  R OnObjectBegin(SEObject& o) override {
    if (o.GetID() != m_wanted)
      return CScanner::kContinue;
    m_pFound = &o;
    return CScanner::kAbort;
  }
  // The object found; null when the walk met none.
  SEObject* GetFound() const { return m_pFound; }

private:
  long m_wanted;
  SEObject* m_pFound = nullptr;
};
