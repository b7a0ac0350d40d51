// TMatGrid.h - the material grid: the library tree grid of a material library, either the module's
// current library (g_MatLib) or a working set's, with the twelve material columns, their number
// editors and checks, the automatic specific heat and heat storage coefficient, the hatch pattern
// (PatternDepot's "I_PatMan") and the colour (the host's colour dialog).
//
// Only a grid on g_MatLib writes a library file: a grid on a working set's library stores its rows
// into that library and leaves the saving to the working set's owner.
#pragma once

#include "grids/TLibGrid.h"

#include <functional>
#include <string>
#include <vector>

class TMatLib;
class TWorkSet;

class TMatGrid : public TLibGrid {
public:
  // Column numbers of the material layout.
  enum { kName = 0, kId, kLib, kDensity, kCond, kSpecHeat, kHeatStore, kHeatStoreCalc, kInfi, kHatch, kColor, kRemark };

  TMatGrid(TWorkSet* ws, bool useModuleLib, bool projectGrid = false);
  ~TMatGrid() override;

  // The library the grid shows: g_MatLib or the working set's.
  TMatLib& GetLib() const;
  bool IsModuleLib() const { return m_useModuleLib; }
  void SetRenumberMode(bool on) { m_renumberMode = on; }
  bool IsRenumberMode() const { return m_renumberMode; }
  // Run by SaveLib in renumber mode after the rows are stored into the library: the owner writes the
  // construction table with the new ids and the material table as one pair; false keeps the grid
  // modified.
  void SetRenumberSave(std::function<bool()> save) { m_renumberSave = std::move(save); }

  void OpenLib(const std::string& path) override;
  void SaveLib() override;
  void RestoreLib() override;
  bool IsMaterialGrid() const override { return true; }
  void InitNewRow(CSGridRow& row) override;
  // Several material tables shown together, with the library name column.
  void OpenLibs(const std::vector<std::string>& paths, const std::string& label);
  // Appends the material as a new last row and stores the grid into its library at once.
  void AppendMaterial(TMaterial& mat);
  // The save question of a modified grid; true when answered Yes.
  bool AskSave() const;

  // Grid hooks.
  void OnDblClick(CSGridCell* cell) override;
  CSCellCtrl* OnGetEditCtrl(CSGridCell& cell) override;
  bool OnCellButtonDown(CSGridCell& cell, std::string& text) override;
  bool OnModified(CSGridCell& cell, const std::string& newText) override;
  using TLibGrid::OnModified;
  int OnRefresh(CSGridCell& cell) override;
  using TLibGrid::OnRefresh;
  bool OnCellButtonTip(CSGridCell& cell, std::string& tip) override;
  bool OnBeforeEdit(CSGridCell& cell) override;

  // Asks PatternDepot for a hatch pattern, offering `current`; empty when none was chosen or the
  // module or its function is missing.
  static std::string PickHatchPattern(const std::string& current);

protected:
  bool DoGridCommand(int id) override;

private:
  void NewMaterialRow();

  bool m_useModuleLib;
  bool m_renumberMode = false;
  TWorkSet* m_ws;
  std::function<bool()> m_renumberSave;
};
