// SEColumn.h - a column of a storey, or the start or end column of a wall.
#pragma once

#include "model/SEObject.h"
#include "model/SEStructElement.h"

#include "draftkernel/XPoly2D.h"

#include <string>

class CPtrMap;
class SEStorey;
class TDbColumn;
class TDbWall;

class SEColumn : public SEObject, public SEStructElement {
public:
  SEColumn() = default;
  SEColumn(const SEColumn&) = default;
  SEColumn& operator=(const SEColumn&) = default;

  SEObject* Clone() const override { return new SEColumn(*this); }
  // Height times f; the outline scaled about the origin.
  void UnitConvert(double f) override;
  // The outline only; the height stays.
  void TransformBy(const AcGeMatrix3d& m) override;
  // OnColumnBegin, object part, structure part, OnColumnEnd.
  CScanner::TNextAction Scan(CBldgScanner& scanner) override;
  std::string GetGroupKey() const override { return "梁柱"; }
  SEBuilding* GetBuilding() const override;
  TWorkSet* GetWorkSet() const override;
  // Id, handle, construction, height and outline; the storey through the map.
  void CopyTo(SEColumn& dst, const CPtrMap& map) const;

  // A wall standing for a column: the six-node outline on its base line s-e (two short legs of
  // one tenth of its length, at most 100 drawing units, 10° either side at each end).
  static XPoly2D WallColumnOutline(const XPoint& s, const XPoint& e);

  // A copy of the outline.
  XPoly2D GetPoly() const { return m_outline; }
  const XPoly2D& GetOutline() const { return m_outline; }
  void SetOutline(const XPoly2D& p) { m_outline = p; }
  // 0 when the point lies outside the outline's extents, else the outline's point relation (3 inside).
  int HitTest(const XPoint& pt) const;

  double GetHeight() const { return m_fHeight; }
  void SetHeight(double h) { m_fHeight = static_cast<float>(h); }
  SEStorey* GetStorey() const { return m_pStorey; }
  void SetStorey(SEStorey* s) { m_pStorey = s; }
  bool IsFortify() const { return m_iFortify != 0; }
  void SetFortify(int on) { m_iFortify = on; }
  int GetFireStructId() const { return m_iFireStructId; }
  void SetFireStructId(int id) { m_iFireStructId = id; }
  const std::string& GetLTCorner() const { return m_sLTCorner; }
  void SetLTCorner(std::string s) { m_sLTCorner = std::move(s); }
  const std::string& GetLTTee() const { return m_sLTTee; }
  void SetLTTee(std::string s) { m_sLTTee = std::move(s); }

  // ---- set-up from the drawing ----
  // From a drawing column: handle, outline, height, the fortifying bit (bit 0 of its flag) and
  // the column record's constructions and thermal-bridge types. False when the entity gives no
  // handle or no outline.
  bool InitFrom(const TDbColumn* column);
  // From a drawing wall that stands for a column: handle, the six-node outline on its base line,
  // its height and the construction of its column record; never fortifying.
  bool InitFromWall(const TDbWall* wall);

private:
  float m_fHeight = 0.0f;
  XPoly2D m_outline;
  SEStorey* m_pStorey = nullptr;
  int m_iFortify = 0;
  int m_iFireStructId = -1;
  std::string m_sLTCorner;
  std::string m_sLTTee;
};
