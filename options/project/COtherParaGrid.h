// COtherParaGrid.h - the property grid of the other building parameters: the rows, grouped under
// "建筑设置", "模型计算" and "报告设置", each with its editor, its show rule and its value maps.
//
// Which rows show depends on the standard (its control-show set when it has a valid one, else each
// row's own rule), the project page's city and building type. Values are read from the project
// settings and the current working set and written back by Apply, visible rows only.
#pragma once

#include "draftkernel/CSGrid.h"
#include "draftkernel/CSRowData.h"

#include <memory>
#include <string>
#include <vector>

class CCurEnvSetting;
class CProjectSettingPage;
class CVesStdSetting;


// The editor of a row: kind 0 a plain edit, 4 a list of choices.
struct SParaEditor {
  int kind = 0;
  std::vector<std::string> choices;
  // Stores the kind; the choices from the text split at "|" (none without a text).
  void Set(int editorKind, const char* choiceText = nullptr);
};

struct SParaItem {
  std::string name; // also the row's key
  std::string value;
  SParaEditor editor;
  int visible = 1;
};

struct SParaGroup {
  std::string name;
  std::vector<std::unique_ptr<SParaItem>> items;
};

class COtherParaRowData : public CSRowData {
public:
  explicit COtherParaRowData(SParaItem* item) : m_pItem(item) {}
  SParaItem* m_pItem;
};

class COtherParaGrid : public CSGrid {
public:
  // The columns "属性" (read-only) and "值".
  COtherParaGrid();

  // Builds the groups anew from the standard, the settings and the current working set (nothing
  // without either of the last two), then fills the grid.
  void Refresh(const CVesStdSetting& std, CCurEnvSetting* settings);
  // Copies the value column of every parameter row into its item.
  void CommitTexts();
  // Whether OK may store: a current working set and settings exist and every visible number row
  // reads whole (texts committed first); a refused number is named in a message box.
  bool CanApply(CCurEnvSetting* settings);
  // The refusal line of each visible number row ("主朝向角度", "室内外高差", "周边屋顶宽") whose text
  // does not read whole, naming the row and the text.
  std::vector<std::string> NumberRefusals() const;
  // Stores every visible row's value into the settings and the current working set.
  void Apply(CCurEnvSetting* settings);
  SParaItem* FindItem(const std::string& name) const;
  const std::vector<std::unique_ptr<SParaGroup>>& Groups() const { return m_groups; }
  void FillGrid();

  CProjectSettingPage* m_pPrjPage = nullptr;

  // Text colours: blue for the name of "室内外高差", black otherwise; group rows on light yellow.
  virtual COLORREF GetCellTextColor(int row, int col) const;
  virtual COLORREF GetCellTextColor(const CSGridCell& cell) const;
  COLORREF GetTextColor(const CSGridCell& cell) const override { return GetCellTextColor(cell); }
  COLORREF GetBackColor(const CSGridCell& cell) const override;

protected:
  bool OnBeforeEdit(CSGridCell& cell) override;
  CSCellCtrl* OnGetEditCtrl(CSGridCell& cell) override;
  void OnCellComboString(CSGridCell& cell, CComboBox& combo) override;
  bool OnModified(CSGridCell& cell, const std::string& newText) override;
  bool OnCellTip(int row, int col, std::string& tip) const override;

private:
  void Build(const CVesStdSetting& std, CCurEnvSetting* settings);
  SParaItem* ItemOf(const CSGridRow* row) const;

  std::vector<std::unique_ptr<SParaGroup>> m_groups;
};
