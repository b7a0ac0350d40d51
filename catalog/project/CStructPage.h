// CStructPage.h - a construction page of the project construction sheet: the page's construction
// grid, below it the layer grid of the current construction with the values calculated from its
// layers, and beside it a drawn section of the layers that can be inserted into the drawing.
//
// The page turns the messages of its two grids into edits of the construction, recalculations,
// thickness adjustments and material choices; what concerns the whole sheet (use counts, ids, the
// materials page) it passes on to the sheet, its parent. The derived pages hold their grid and
// their list of groups.
#pragma once

#include "project/CStructGridEx.h"

#include "grids/TMultiMatGrid.h"

#include "app/CStructPreviewCtrl.h"
#include "library/TMultiMat.h"

#include "ui/CStatic.h"
#include "ui/ETSLayout.h"
#include "ui/ETSLayoutMgr.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class AcDbDatabase;
class TMatLib;
class TWorkMatGrid;

class CStructPage : public ETSLayoutPropertyPage, public ETSLayoutMgr {
public:
  enum {
    IDD = 1072,
    IDC_GRID = 1059,
    IDC_LAYERS = 1106,
    IDC_PREVIEW = 1008,
    IDC_CALC_TEXT = 1107,
    IDC_SINGLE = 1118,
    IDC_DOUBLE = 1119,
    IDC_TRIPLE = 1120,
    IDC_INSERT = 12002,
  };

  // `groups`: the group keys the page shows, in row order; `caption`: the page's tab.
  CStructPage(TWorkSet* ws, std::vector<std::string> groups, std::string_view caption = {});
  ~CStructPage() override;

  // The page's construction grid (none in the base).
  virtual CStructGridEx* GetStructGrid() { return nullptr; }
  // The grid's groups again from a working set; the grid's groups into one.
  virtual void LoadPage(TWorkSet& ws);
  virtual void StorePage(TWorkSet& ws);
  // The grid's calculated-values text into the text under the layers.
  virtual void UpdateCalcText();
  virtual void LayoutPage();

  const std::vector<std::string>& GetGroups() const { return m_groups; }
  TMultiMatGrid& LayerGrid() { return m_layerGrid; }
  void SetMatGrid(TWorkMatGrid* grid);
  TWorkMatGrid* GetMatGrid() const { return m_matGrid; }
  const CStructPreviewCtrl& GetPreview() const { return m_preview; }
  const std::string& GetCalcText() const { return m_calcText; }
  bool AreLayersShown() const { return m_layersShown; }
  // Ends the cell edits of both grids; whether the construction grid was changed.
  bool IsPageModified();

  // The layers of the current construction into the layer grid (a layer whose material is not
  // among the project's materials shows as "未定义材料" and keeps its id).
  void ShowLayers();
  // The section of the current construction drawn again.
  void RefreshPreview();
  // The material picked in the material grid: a new layer (add mode) or the selected layer's
  // material (replace mode).
  void TakePickedMaterial();
  // Adjusts the current construction's layers to its stored K (and D); a beep and no change when
  // they cannot reach it.
  void AdjustToStored(bool withD);

protected:
  bool OnInitDialog() override;
  void OnDestroy() override;
  void OnSize(UINT type, int cx, int cy) override;
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Sends to the sheet (the parent); 0 without one.
  LRESULT NotifySheet(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

  TWorkSet* m_ws;

private:
  void OnInsert();
  // The materials of the material grid as a library.
  void StoreMaterials(TMatLib& lib) const;

  std::vector<std::string> m_groups;
  std::unique_ptr<AcDbDatabase> m_previewDb;
  CStructPreviewCtrl m_preview;
  TMultiMat m_layers;
  TMultiMatGrid m_layerGrid;
  TWorkMatGrid* m_matGrid = nullptr;
  bool m_layersShown = false;
  int m_savedDwgMode = -1; // the drawing's mode word while the page's window exists
  std::string m_calcText;
};
