// CReCodeIdScanner.h - the visitor that numbers every object of the model 1, 2, 3 ... in walk order.
#pragma once

#include "model/CBldgScanner.h"
#include "model/SEObject.h"

class CReCodeIdScanner : public CBldgScanner {
public:
  R OnObjectBegin(SEObject& o) override {
    o.SetID(static_cast<int>(m_nextId++));
    return CScanner::kContinue;
  }

private:
  long m_nextId = 1;
};
