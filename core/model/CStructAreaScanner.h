// CStructAreaScanner.h - the visitor that totals the envelope area built with chosen constructions.
//
// Filters (each "any" by default): construction id, construction group key, orientation, exterior
// flag and the least bay-window protrusion. While the model is walked the scanner keeps the
// current values of the part being visited and adds the area of each part that passes, times the
// count of identical storeys its storey stands for (roofs and overhanging floors once: they are
// the top or the bottom of the block only).
#pragma once

#include "model/CBldgScanner.h"

#include "VeskOrient.h"

#include <string>

class CStructAreaScanner : public CBldgScanner {
public:
  CStructAreaScanner() = default;
  CStructAreaScanner(const CStructAreaScanner&) = default;
  CStructAreaScanner& operator=(const CStructAreaScanner&) = default;

  void SetId(int id) { m_nId = id; }
  void SetGroupKey(const std::string& key) { m_sGroupKey = key; }
  void SetOrient(Vesk::OrientType o) { m_orient = o; }
  void SetExtFlag(int f) { m_nExtFlag = f; }
  // Protrusion of a bay-window part (model length units); below -0.5 does not filter.
  void SetPotrude(double d) { m_dPotrude = d; }
  double GetArea() const { return m_dArea; }

  // Whether the current values pass every filter that is set.
  bool IsCurOK() const;
  // Adds the area times the storey count (once for roofs and overhanging floors).
  virtual void AddArea(double area);

  R OnStoreyBegin(SEStorey& s) override;
  R OnOpeningEnd(SEOpening& o) override;
  R OnEnclosureBegin(SEEnclosure& e) override;
  // The wall's columns and girder parts; the wall's own area comes through OnEnclosureBegin.
  R OnWallBegin(SEWall& w) override;
  // The top, bottom and side boards of a bay window; its glass comes through OnEnclosureBegin.
  R OnWindowBegin(SEWindow& w) override;

private:
  // Takes the id and group key of the part's construction and adds the area when the filters pass.
  void AddPart(const SEStructElement& part, double area);

  double m_dArea = 0.0;
  int m_nId = -1;
  std::string m_sGroupKey;
  Vesk::OrientType m_orient = Vesk::kOrientUndetermined;
  int m_nExtFlag = -1;
  double m_dPotrude = -1.0;
  int m_nCurId = -1;
  std::string m_sCurGroupKey;
  int m_nCurOrient = -1;
  int m_nCurExtFlag = -1;
  double m_dCurPotrude = -1.0;
  int m_nStoreyCount = 0;
};
