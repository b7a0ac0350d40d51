// CRWinDat.h - the room window data of the room window checks: one record per window (or, merged,
// per kind of window), grouped per orientation of a space, per space, per storey and for the whole
// building. The checks judge this tree and the report lays its room window tables out from it.
//
// Areas are m², K in W/(m²·K). Model pointers are borrowed: valid only while the building model
// lives. Each list owns its records.
#pragma once

#include "foundation/DList.h"

#include "VeskOrient.h"

#include <cmath>
#include <string>

class SESpace;
class SEWindow;

// One window, or one kind of window (same name, construction and K) in merged mode.
class CRWinDat {
public:
  std::string m_sName;        // the window's name in the model
  int m_iStructId = -1;       // the construction the window applies
  double m_dK = 0.0;          // W/(m²·K)
  int m_iOrient = -1;         // Vesk::OrientType
  double m_dSelfSC = 1.0;     // shading coefficient of the window itself
  std::string m_sShadingName; // the external shading device's name; empty without one
  double m_dExtSC = 1.0;      // coefficient of the external (or environment) shading
  double m_dArea = 0.0;       // m²
  SEWindow* m_pWindow = nullptr;
  // The window's construction gives no K (none in the library, or one without K), or no own SC:
  // the model reads that figure as 0 (SC as 1 without construction), which is no figure to judge.
  bool m_bNoK = false;
  bool m_bNoSC = false;

  // The window's total shading coefficient: external SC × own SC.
  double CalcSC() const { return m_dExtSC * m_dSelfSC; }
  // The total coefficient is a figure: the own SC is known and the shading device gives a number.
  bool HasSC() const { return !m_bNoSC && std::isfinite(m_dExtSC); }
};

// The windows of one space in one orientation.
class CRWinOriDat {
public:
  CRWinOriDat() = default;
  CRWinOriDat(const CRWinOriDat&) = delete;
  CRWinOriDat& operator=(const CRWinOriDat&) = delete;
  virtual ~CRWinOriDat() = default;

  // Window area over envelope area (records are made only with an envelope area of at least
  // 0.0001 m²).
  double CalWinRatio() const { return m_dWinArea / m_dEnvelopArea; }
  // The sum of the window records' areas.
  double CalcWinArea() const;
  // The first record of the same name (byte comparison), applied construction and K at 3 decimals;
  // null when none.
  CRWinDat* FindWin(const SEWindow& win) const;
  // The orientation's text with "向" (南向).
  std::string GetOriDesc() const;

  Vesk::OrientType m_orient = Vesk::kOrientUndetermined;
  double m_dWinArea = 0.0;     // the space's window area in this orientation, m²
  double m_dEnvelopArea = 0.0; // the space's wall area in this orientation, m²
  DList<CRWinDat> m_wins{1};
};

// The windows of one space, by orientation.
class CRWinOriDat_Space : public DList<CRWinOriDat> {
public:
  CRWinOriDat_Space() : DList<CRWinOriDat>(1) {}

  // The number of window records over all orientations.
  int WinNum() const;
  // The sum of the orientations' window record areas, m².
  double CalcWinArea() const;
  // A living room, bedroom or study: the usage name holds "起居室", "卧室" or "书房".
  bool IsLivingRoom() const;

  std::string m_sCode;
  std::string m_sUsage;
  SESpace* m_pSpace = nullptr;
};

// The spaces of one storey.
class CRWinOriDat_Storey : public DList<CRWinOriDat_Space> {
public:
  CRWinOriDat_Storey() : DList<CRWinOriDat_Space>(1) {}
  int WinNum() const;

  int m_iStoreyNo = 0;
};

// The storeys of the building.
class CRWinOriDat_Bud : public DList<CRWinOriDat_Storey> {
public:
  CRWinOriDat_Bud() : DList<CRWinOriDat_Storey>(1) {}
  int WinNum() const;
};
