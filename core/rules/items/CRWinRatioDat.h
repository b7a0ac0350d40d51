// CRWinRatioDat.h - the room window-to-wall ratio records handed to the report: one room in one
// orientation (CRWinRatioDat), and the rooms of the dwellings formed by the air-conditioning systems
// (CRWinRatioDat_Space, CRWinRatioDat_Depart, CRWinRatioDat_Bud).
#pragma once

#include "foundation/XList.h"

#include "draftkernel/Ftoa.h"

#include <string>

class SESpace;

// The ratio of one room in one orientation.
class CRWinRatioDat {
public:
  CRWinRatioDat() = default;
  CRWinRatioDat(const CRWinRatioDat&) = default;
  CRWinRatioDat& operator=(const CRWinRatioDat&) = default;
  virtual ~CRWinRatioDat() = default;

  // The ratio as printed beside its limit: the text its judgement chose (m_sRatio), else the ratio at
  // its precision.
  std::string RatioText() const { return m_sRatio.empty() ? ftoa(m_dRatio, m_nPrec) : m_sRatio; }

  std::string m_sName;         // the orientation part of the attribute's name ("东向")
  double m_dWinArea = 0.0;     // m²
  double m_dEnvelopArea = 0.0; // m²
  double m_dRatio = 0.0;
  double m_dValue2 = 0.0;      // not written by the room items
  std::string m_sRatio;        // the ratio judged against m_sLimit (ftoaAgainstLimit); empty when not judged
  std::string m_sLimit = "－"; // the limit at the precision
  std::string m_sResult = "－"; // the conclusion
  int m_nPrec = 2;
  int m_iFlag = 1;             // not written by the room items
};

// One room of a dwelling, with its window ratio over all orientations.
class CRWinRatioDat_Space {
public:
  // The usage names a living room, a bedroom or a study.
  bool IsLivingRoom() const;
  // Largest ratio first; ratios closer than 0.0001 are equal (0), so a stable sort keeps their order.
  static int CmpByWinRatio(const CRWinRatioDat_Space* a, const CRWinRatioDat_Space* b);

  double m_dRatio = 0.0;
  std::string m_sCode;
  std::string m_sUsage;
  SESpace* m_pSpace = nullptr; // not owned
};

// The rooms of one dwelling (one air-conditioning system).
class CRWinRatioDat_Depart {
public:
  CRWinRatioDat_Depart() : m_spaces(1) {}

  XList<CRWinRatioDat_Space> m_spaces;
  std::string m_sName;
};

// The dwellings of the building.
class CRWinRatioDat_Bud {
public:
  CRWinRatioDat_Bud() : m_departs(1) {}

  // The number of rooms over all dwellings.
  int RoomNum() const;

  XList<CRWinRatioDat_Depart> m_departs;
};
