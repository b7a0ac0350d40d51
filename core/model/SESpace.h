// SESpace.h - a space (room) of the model: its code, usage and the enclosures around it.
#pragma once

#include "model/SEObject.h"

#include "foundation/DStack.h"

#include <string>

class CPtrMap;
class SEFloor;
class SEStorey;
class SEWall;

class SESpace : public SEObject {
public:
  // Defined where the enclosure classes are complete: the lists' code is instantiated there.
  SESpace();
  ~SESpace() override;
  // The lists refer to enclosures owned by the storey; a copy refers to the same ones.
  SESpace(const SESpace& other);
  SESpace& operator=(const SESpace& other);

  SEObject* Clone() const override { return new SESpace(*this); }
  // OnSpaceBegin, object part, OnSpaceEnd.
  CScanner::TNextAction Scan(CBldgScanner& scanner) override;
  // Slot 7: the assignment with the storey re-pointed; the enclosure lists are re-pointed by the
  // building once every storey is copied.
  virtual void CopyTo(SESpace& dst, const CPtrMap& map) const;

  const std::string& GetCode() const { return m_sCode; }
  void SetCode(const std::string& c) { m_sCode = c; }
  const std::string& GetUsage() const { return m_sUsage; }
  void SetUsage(const std::string& u) { m_sUsage = u; }
  SEStorey* GetStorey() const { return m_pStorey; }
  void SetStorey(SEStorey* s) { m_pStorey = s; }
  DStack<SEWall>& GetWalls() { return m_walls; }
  DStack<SEFloor>& GetFloors() { return m_floors; }
  DStack<SEFloor>& GetCeilings() { return m_ceilings; }
  // Replaces every entry of the ceiling, floor and wall lists by its image in the map.
  void MapEnclosurePtrs(const CPtrMap& map);

private:
  std::string m_sCode;
  std::string m_sUsage;
  SEStorey* m_pStorey = nullptr;
  DStack<SEWall> m_walls;
  DStack<SEFloor> m_floors;
  DStack<SEFloor> m_ceilings;
};
