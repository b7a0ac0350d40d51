// SELinearThermal.h - one linear thermal bridge of a wall: the library record (type, code, index
// name, ψ), the junction line, the wall and the element that meets it, and the storey multiplier.
//
// The model is in metres when bridges are made, so the line's length is in m and the heat
// GetLinearThermalHeat is ψ · l · multiplier in W/K. The wall and the adjoining element are not
// owned. Finding the junctions of a wall and looking ψ up in the libraries belong to the wall.
#pragma once

#include "library/CLinearThermal.h"

#include "draftkernel/XLine.h"
#include "foundation/XList.h"

class AcDbPolyline;
class CLinearThermalLib;
class SEEnclosure;
class SEWall;
class SObjectTipEx;

// The junction search: while 0, SEWall::GetLinearThermals adds nothing (1 at load). The building's
// own computation of the wall body K turns it off for its time, so that computation does not
// depend on bridges that would need its result.
extern int g_nLinearThermalSearch;

// The bridge library of the applied standard, loaded on the first call and kept; empty (every ψ
// 0) when the standard names no library or its file cannot be read.
const CLinearThermalLib& GetStdLinearThermalLib();
// Forgets the loaded library, so that the next call loads it again (tests, a change of standard).
void ResetStdLinearThermalLib();

class SELinearThermal : public CLinearThermal {
public:
  SELinearThermal() = default;
  SELinearThermal(const SELinearThermal&) = default;
  SELinearThermal& operator=(const SELinearThermal&) = default;
  virtual ~SELinearThermal() = default;

  const XLine& GetLine() const { return m_line; }
  void SetLine(const XLine& line) { m_line = line; }
  // Length of the junction line, m.
  double GetLength() const { return m_line.Length(); }
  SEWall* GetWall() const { return m_pWall; }
  void SetWall(SEWall* wall) { m_pWall = wall; }
  SEEnclosure* GetAdjoining() const { return m_pAdjoining; }
  void SetAdjoining(SEEnclosure* element) { m_pAdjoining = element; }
  // How many identical junctions the bridge stands for (the storey's repeat count for the types
  // that a storey repeats); 1 by default.
  unsigned GetCount() const { return m_nCount; }
  void SetCount(unsigned count) { m_nCount = count; }

  // ψ · length · count, W/K.
  double GetLinearThermalHeat() const { return GetTran() * GetLength() * m_nCount; }
  // Length · count · the ψ that `lib` (null: the applied standard's library, loaded for the call)
  // gives for this bridge at `key` (the wall K the library is read at); not halved, not stored.
  double GetLinearThermalHeat(double key, const CLinearThermalLib* lib) const;
  // Looks ψ up as above, halves it for a junction shared by two elements, and stores it.
  void SetLinearThermalHeat(double key, const CLinearThermalLib* lib);

  // The window-edge type from the line's direction in the opening's plane (its own direction
  // without an opening): sill 3 below 45° and from 315°, jamb 1 from 45° and from 225°, head 2
  // from 135°, measured counter-clockwise from the plane's x axis with the sill running in +x.
  void AutoSetWindowLinearThermalType();
  // The edge is the left jamb (direction in [225°, 315°)).
  bool IsWindowLeft() const;
  // A new closed polyline (the caller owns it) of the bridge as a strip in the wall's plane,
  // 0.1 m (100 drawing units before conversion) wide; null without a wall, an empty polyline for a
  // point-like line.
  AcDbPolyline* GetPolygon() const;


  // ---- tips (SELinearThermalTips.cpp) ----
  // Type name, index name (when the code is not negative and the name is set), length and psi.
  void GetObjTips(XList<SObjectTipEx>& tips) const;
private:
  XLine m_line;
  SEWall* m_pWall = nullptr;
  SEEnclosure* m_pAdjoining = nullptr;
  unsigned m_nCount = 1;
};
