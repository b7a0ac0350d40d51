// DoorWinGndPages.h - the door, window and ground construction pages of the project sheet. The door page
// and window pages show their grids alone over the whole page; the ground page shows the ground grid, or the same
// groups as inner constructions when the standard asks for it.
#pragma once

#include "project/CDoorStructGrid.h"
#include "project/CStructPage.h"
#include "project/CUnderGndStructGrid.h"
#include "project/CWinStructGrid.h"

// "门"
class CDoorStructPage : public CStructPage {
public:
  explicit CDoorStructPage(TWorkSet* ws);
  static std::vector<std::string> Groups();

  CStructGridEx* GetStructGrid() override { return &m_grid; }
  CDoorStructGrid& GetGrid() { return m_grid; }
  void LoadPage(TWorkSet& ws) override;
  void LayoutPage() override;

private:
  CDoorStructGrid m_grid;
};

// "窗"
class CWinStructPage : public CStructPage {
public:
  explicit CWinStructPage(TWorkSet* ws);
  static std::vector<std::string> Groups();

  CStructGridEx* GetStructGrid() override { return &m_grid; }
  CWinStructGrid& GetGrid() { return m_grid; }
  // The window compositions of the working set become those of the page's rows.
  void StorePage(TWorkSet& ws) override;
  void LayoutPage() override;
  void UpdateCalcText() override {}

private:
  CWinStructGrid m_grid;
};

// "地下围护结构"
class CUnderGndStructPage : public CStructPage {
public:
  explicit CUnderGndStructPage(TWorkSet* ws);
  // "周边地面" only when the standard has a perimeter width.
  static std::vector<std::string> Groups();
  // Whether the page shows the inner-construction variant (the standard's option 4).
  static bool UsesInnerVariant();

  CStructGridEx* GetStructGrid() override;
  void LoadPage(TWorkSet& ws) override;
  bool ShowsInnerVariant() const { return m_inner; }

private:
  bool m_inner;
  CUnderGndStructGrid m_grid;
  CUnderGrd2StructGrid m_grid2;
};

// The door and window pages: the grid alone over the page.
void LayoutGridOnly(CStructPage& page, CStructGridEx* grid);
