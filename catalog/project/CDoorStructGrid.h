// CDoorStructGrid.h - the construction grid of doors: name, id, a typed K, the layers text, the
// solar absorptance (shown on the door page under the Guangdong standard) and the data source. A
// new door is pre-filled from the current construction of its group in the working set, kept from
// the groups' first load.
#pragma once

#include "project/CStructGridEx.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class CDoorStructGrid : public CStructGridEx {
public:
  explicit CDoorStructGrid(TWorkSet* ws);
  ~CDoorStructGrid() override;

  int GetKCol() const { return m_kCol; }
  int GetRouCol() const { return m_rouCol; }
  int GetSourceCol() const { return m_sourceCol; }

  // The absorptance column: off when built; the door page turns it on before the columns are set
  // up (it shows only under the Guangdong standard).
  void SetRouColumn(bool on) { m_hasRouFlag = on; }
  bool HasRouColumn() const { return m_rouCol >= 0; }

  // Appends a copy of the current construction of each group in `keys` (K set from its own) to
  // the list of default constructions; the first copy of a group is the one used.
  void AddDefaultStructs(TWorkSet& ws, const std::vector<std::string>& keys);
  // The default construction of group `key`; nullptr without one.
  const TMatStruct* FindDefaultStruct(const std::string& key) const;

  void SetupColumns() override;
  void WriteStructToRow(TMatStruct& st, CSGridRow& row) override;
  void ReadRowToStruct(TMatStruct& st, const CSGridRow& row) override;
  bool IsAutoCalc(int row) const override;
  void FormatCalcText(std::string& text) override;
  bool UsesPlainNewName() const override { return true; }
  void InitNewRow(CSGridRow& row) override;
  bool OnModified(CSGridCell& cell, const std::string& newText) override;
  using CStructGridEx::OnModified;

protected:
  // Door and window columns shared by the derived window grid.
  int m_kCol = 2;
  int m_sourceCol = 4;
  int m_rouCol = -1;
  bool m_hasRouFlag = false;
  bool m_kEditRefreshes = true;

private:
  std::vector<std::pair<std::string, std::unique_ptr<TMatStruct>>> m_defaults;
};
