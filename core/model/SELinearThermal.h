// SELinearThermal.h - one linear thermal bridge of a wall: the library record (type, code, index
// name, ψ), the junction line, the wall and the element that meets it, and the storey multiplier.
//
// The model is in metres when bridges are made, so the line's length is in m and the heat
// GetLinearThermalHeat is ψ · l · multiplier in W/K. The wall and the adjoining element are not
// owned. Finding the junctions of a wall and looking ψ up in the libraries belong to the wall.
#pragma once

#include "library/CLinearThermal.h"

#include "draftkernel/XLine.h"

class SEEnclosure;
class SEWall;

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

private:
  XLine m_line;
  SEWall* m_pWall = nullptr;
  SEEnclosure* m_pAdjoining = nullptr;
  unsigned m_nCount = 1;
};
