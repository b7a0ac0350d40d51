// SEFloor.h - a floor, ceiling, roof or ground of the model: the spaces above and below.
//
// "Left" is the space below, "right" the space above. The floor's openings list only refers to
// openings owned elsewhere.
#pragma once

#include "model/SEMainEnclosure.h"

class SEBalcony;

class SEFloor : public SEMainEnclosure {
public:
  SEFloor() : SEMainEnclosure(0) {}
  SEFloor(const SEFloor& other) : SEMainEnclosure(other) { *this = other; }
  SEFloor& operator=(const SEFloor& other);

  SEObject* Clone() const override { return new SEFloor(*this); }
  // Both spaces 9; only below: 12 when the face looks down (tilt above 3pi/4), else 7; otherwise 12
  // for an overhang face, 20/8 (perimeter band or not) for a floor on the ground (kOnGround), else
  // by the storey number: below ground 20/8; on a
  // storey other than the first, or under a bay window, 12; on the first under a closed balcony
  // while project bit 13 counts such balconies as overhanging, 12; else 20/8.
  EnclosureType GetEnclosureType() override;
  // Cached on first use: roofs with the side band become 22; a roof or overhang floor whose space
  // (below, else above) is a closed balcony becomes its top slab 26 or bottom slab 25.
  EnclosureType GetEnclosureType2() override;
  // OnFloorBegin, the main-enclosure walk, OnFloorEnd.
  CScanner::TNextAction Scan(CBldgScanner& scanner) override;
  SESpace* GetRightSpace() const override { return m_pUp; }
  SESpace* GetLeftSpace() const override { return m_pDown; }
  void SetLeftSpace(SESpace* s) override { m_pDown = s; }
  void SetRightSpace(SESpace* s) override { m_pUp = s; }
  SESpace* GetSpace() const override { return m_pDown ? m_pDown : m_pUp; }
  // Slot 34: the main-enclosure copy; spaces and side id unchanged (the storey re-points spaces).
  using SEMainEnclosure::CopyTo;
  virtual void CopyTo(SEFloor& dst, CPtrMap& map) const;

  SESpace* GetUpSpace() const { return m_pUp; }
  void SetUpSpace(SESpace* s) { m_pUp = s; }
  SESpace* GetDownSpace() const { return m_pDown; }
  void SetDownSpace(SESpace* s) { m_pDown = s; }
  int GetSideStructId() const { return m_iSideStructId; }
  void SetSideStructId(int id) { m_iSideStructId = id; }
  int IsRoofEnclosure() { const int t = GetEnclosureType(); return t == 7 || t == 22; }
  int IsOuterFloorEncls() { return GetEnclosureType() == 12; }

  // ---- envelope areas (SEFloorKD.cpp) ----
  // m²: the base area when the floor counts for window area and faces o (-1: any facade); else 0.
  double CalEnvelopArea(int o) const;
  // CalEnvelopArea, but 0 for a bay-window part other than its main window while the standard
  // leaves bay parts out of the window ratio.
  double CalEnvelopArea2(int o) const;

  // ---- balcony slabs (SEFloorBalc.cpp) ----
  // Makes this fresh floor the slab of an open balcony: its outline, facing down; no face for an
  // outline of fewer than three vertices.
  void MakeBalcFloor(const SEBalcony& balcony);

private:
  SESpace* m_pUp = nullptr;
  SESpace* m_pDown = nullptr;
  int m_iSideStructId = -1;
};
