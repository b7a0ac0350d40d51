// CBldgScanner.h - the visitor over the building model: a begin and an end callback per model part.
//
// A visitor derives from CBldgScanner and overrides the callbacks it needs; the model's Scan
// operations call them object by object in a fixed nesting order (SEBuilding::Scan, SEStorey::Scan
// and the elements' Scans). Every callback of the base does nothing and answers 0. The slot order
// below is part of the exported interface and must not change.
#pragma once

#include "model/CScanner.h"

#include "foundation/DList.h"

class SEBaywinData;
class SEBuilding;
class SEColumn;
class SEDoor;
class SEEnclosure;
class SEExtShading;
class SEFloor;
class SEGirderData;
class SEMainEnclosure;
class SEObject;
class SEOpening;
class SESpace;
class SEStorey;
class SEStructElement;
class SEWall;
class SEWindow;

class CBldgScanner {
public:
  // Free for the visitor's own use; no walk of the model reads it.
  enum TPathType : int { kPathNone = 0 };

  using R = CScanner::TNextAction;

  CBldgScanner() = default;
  CBldgScanner(const CBldgScanner&) = default;
  CBldgScanner& operator=(const CBldgScanner&) = default;
  virtual ~CBldgScanner() = default;

  virtual R OnBuildingBegin(SEBuilding&) { return CScanner::kContinue; }
  virtual R OnStoreyBegin(SEStorey&) { return CScanner::kContinue; }
  virtual R OnMainEnclosureBegin(SEMainEnclosure&) { return CScanner::kContinue; }
  virtual R OnOpeningBegin(SEOpening&) { return CScanner::kContinue; }
  virtual R OnLintelBegin(SEGirderData&) { return CScanner::kContinue; }
  virtual R OnLintelEnd(SEGirderData&) { return CScanner::kContinue; }
  virtual R OnOpeningEnd(SEOpening&) { return CScanner::kContinue; }
  virtual R OnMainEnclosureEnd(SEMainEnclosure&) { return CScanner::kContinue; }
  virtual R OnStoreyEnd(SEStorey&) { return CScanner::kContinue; }
  virtual R OnBuildingEnd(SEBuilding&) { return CScanner::kContinue; }
  virtual R OnEnclosureBegin(SEEnclosure&) { return CScanner::kContinue; }
  virtual R OnEnclosureEnd(SEEnclosure&) { return CScanner::kContinue; }
  virtual R OnWallBegin(SEWall&) { return CScanner::kContinue; }
  virtual R OnStartColumnBegin(SEColumn&) { return CScanner::kContinue; }
  virtual R OnStartColumnEnd(SEColumn&) { return CScanner::kContinue; }
  virtual R OnEndColumnBegin(SEColumn&) { return CScanner::kContinue; }
  virtual R OnEndColumnEnd(SEColumn&) { return CScanner::kContinue; }
  virtual R OnGirder1Begin(SEGirderData&) { return CScanner::kContinue; }
  virtual R OnGirder1End(SEGirderData&) { return CScanner::kContinue; }
  virtual R OnGirder2Begin(SEGirderData&) { return CScanner::kContinue; }
  virtual R OnGirder2End(SEGirderData&) { return CScanner::kContinue; }
  virtual R OnGirderBarBegin(SEGirderData&) { return CScanner::kContinue; }
  virtual R OnGirderBarEnd(SEGirderData&) { return CScanner::kContinue; }
  virtual R OnGirderWallBegin(SEGirderData&) { return CScanner::kContinue; }
  virtual R OnGirderWallEnd(SEGirderData&) { return CScanner::kContinue; }
  virtual R OnWallEnd(SEWall&) { return CScanner::kContinue; }
  virtual R OnFloorBegin(SEFloor&) { return CScanner::kContinue; }
  virtual R OnFloorEnd(SEFloor&) { return CScanner::kContinue; }
  virtual R OnDoorBegin(SEDoor&) { return CScanner::kContinue; }
  virtual R OnDoorEnd(SEDoor&) { return CScanner::kContinue; }
  virtual R OnWindowBegin(SEWindow&) { return CScanner::kContinue; }
  virtual R OnExtShadingBegin(SEExtShading&) { return CScanner::kContinue; }
  virtual R OnExtShadingEnd(SEExtShading&) { return CScanner::kContinue; }
  virtual R OnBaywinDataBegin(SEBaywinData&) { return CScanner::kContinue; }
  virtual R OnBaywinDataEnd(SEBaywinData&) { return CScanner::kContinue; }
  virtual R OnWindowEnd(SEWindow&) { return CScanner::kContinue; }
  virtual R OnObjectBegin(SEObject&) { return CScanner::kContinue; }
  virtual R OnObjectEnd(SEObject&) { return CScanner::kContinue; }
  virtual R OnStructElementBegin(SEStructElement&) { return CScanner::kContinue; }
  virtual R OnStructElementEnd(SEStructElement&) { return CScanner::kContinue; }
  virtual R OnColumnBegin(SEColumn&) { return CScanner::kContinue; }
  virtual R OnColumnEnd(SEColumn&) { return CScanner::kContinue; }
  virtual R OnGirderDataBegin(SEGirderData&) { return CScanner::kContinue; }
  virtual R OnGirderDataEnd(SEGirderData&) { return CScanner::kContinue; }
  virtual R OnSpaceBegin(SESpace&) { return CScanner::kContinue; }
  virtual R OnSpaceEnd(SESpace&) { return CScanner::kContinue; }

  TPathType GetPathType() const { return m_pathType; }
  void SetPathType(TPathType t) { m_pathType = t; }

private:
  TPathType m_pathType = kPathNone;
};

// Runs a begin callback, a body and an end callback the way every Scan of the model does: 3 from
// any of them ends at once with 3; any other answer goes on; the result is 3 or 0.
template <class Begin, class Body, class End>
CScanner::TNextAction ScanWrapped(Begin begin, Body body, End end) {
  if (begin() == CScanner::kAbort || body() == CScanner::kAbort || end() == CScanner::kAbort)
    return CScanner::kAbort;
  return CScanner::kContinue;
}

// Walks a list of model objects with their own Scan: 2 leaves the rest of the list, 3 ends with 3.
template <class T> CScanner::TNextAction ScanList(DList<T>& list, CBldgScanner& scanner) {
  for (int i = 0; i < list.Length(); ++i) {
    T* item = list[i];
    if (!item)
      continue;
    const CScanner::TNextAction r = item->Scan(scanner);
    if (r == CScanner::kAbort)
      return CScanner::kAbort;
    if (r == CScanner::kStopSiblings)
      break;
  }
  return CScanner::kContinue;
}
