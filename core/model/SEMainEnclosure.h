// SEMainEnclosure.h - the opaque enclosure that carries openings: base of walls, floors and roofs.
#pragma once

#include "model/SEEnclosure.h"
#include "model/SEOpening.h"

#include "foundation/XList.h"

class SEMainEnclosure : public SEEnclosure {
public:
  // own: 1 when the element owns its openings (walls), 0 when its list only refers to them (floors).
  explicit SEMainEnclosure(int own = 1) : m_openings(own) {}
  SEMainEnclosure(const SEMainEnclosure& other);
  // The enclosure's assignment; the openings list takes the source's ownership flag, and only an
  // owning list receives clones of the source's openings (hosted by this element).
  SEMainEnclosure& operator=(const SEMainEnclosure& other);
  ~SEMainEnclosure() override;

  SEObject* Clone() const override { return new SEMainEnclosure(*this); }
  CScanner::TNextAction Scan(CBldgScanner& scanner) override;
  // The base area less the openings' areas.
  double GetBodyArea() const override { return CalMainArea(); }
  double CalMainArea() const override { return GetBaseArea() - CalHoleArea(); }

  // Slot 27: the enclosure copy, then the openings: an owning list gets copies entered in the map,
  // a referring list the mapped pointers.
  virtual void CopyTo(SEMainEnclosure& dst, CPtrMap& map) const;
  virtual void SetLeftSpace(SESpace*) {}
  virtual void SetRightSpace(SESpace*) {}
  virtual SESpace* GetSpace() const { return nullptr; }

  void AddOpening(SEOpening* o);
  XList<SEOpening>& GetOpenings() { return m_openings; }
  const XList<SEOpening>& GetOpenings() const { return m_openings; }
  // Sum of the openings' base areas.
  double CalHoleArea() const;
  // The space on the other side of s; null when s is neither side.
  SESpace* GetNeighbour(const SESpace* s) const;
  bool IsExterior2() const { return !GetLeftSpace() || !GetRightSpace(); }
  // Outer surface resistance, m²·K/W, by kind: exterior 0.05 in summer, 0.04 otherwise; inner 0.11;
  // ground and underground 0; any other kind 0.04.
  double GetRSide(bool summer);

private:
  XList<SEOpening> m_openings;
};
