// CWinSheetFillers.h - the fillers of the window, skylight, glass and opening tables of the drawing
// review forms.
//
// Window tables list the building's exterior windows by construction (equal constructions with
// equal K merged), one row per item from row 2 on. Opening tables list distinct openings (label,
// size, areas, construction, K and SC) from row 1 on, in the two regional layouts A and B.
#pragma once

#include "forms/CAuditSheetFiller.h"

#include <string>
#include <vector>

class SCalItem;
class SCalMeanValue;

class CWinSheetFiller : public CAuditSheetFiller {
public:
  // The layouts "门窗热工性能表", "…2", "…4", "…6" and "…8".
  enum Layout { kLayout1, kLayout2, kLayout4, kLayout6, kLayout8 };
  CWinSheetFiller(CRptEnergyData* owner, Layout layout) : CAuditSheetFiller(owner), m_layout(layout) {}
  void Fill(CDwgSheetTable& table) override;

private:
  Layout m_layout;
};

class CSkyWinSheetFiller : public CAuditSheetFiller {
public:
  // The layouts "天窗热工性能表", "…2" and "…4".
  enum Layout { kLayout1, kLayout2, kLayout4 };
  CSkyWinSheetFiller(CRptEnergyData* owner, Layout layout) : CAuditSheetFiller(owner), m_layout(layout) {}
  void Fill(CDwgSheetTable& table) override;

private:
  Layout m_layout;
};

// "玻璃热工性能表": the glass of each window construction.
class CGlassSheetFiller : public CAuditSheetFiller {
public:
  using CAuditSheetFiller::CAuditSheetFiller;
  void Fill(CDwgSheetTable& table) override;
};

// One distinct opening of the regional window and door tables.
struct SOpeningRow {
  std::string label;
  std::string size; // "1500X1800": width × height in mm
  double area = 0.0;
  double openArea = 0.0;
  std::string structName;
  double k = 0.0;
  double sc = 0.0;

  // Same label, size and construction, areas at 1 decimal, K and (unless ignored) SC at 3.
  bool SameAs(const SOpeningRow& other, bool ignoreSc) const;
};

class COpeningSheetFiller : public CAuditSheetFiller {
public:
  enum Openings { kWindows, kCurtainWalls, kDoors, kEntranceDoors };
  enum Writer { kWriterA, kWriterB };
  COpeningSheetFiller(CRptEnergyData* owner, Openings openings, Writer writer, bool withSc, bool ignoreSc)
      : CAuditSheetFiller(owner), m_openings(openings), m_writer(writer), m_bWithSc(withSc), m_bIgnoreSc(ignoreSc) {}
  void Fill(CDwgSheetTable& table) override;
  // The distinct openings of the building, in the order met.
  std::vector<SOpeningRow> CollectRows() const;

private:
  Openings m_openings;
  Writer m_writer;
  bool m_bWithSc;
  bool m_bIgnoreSc;
};
