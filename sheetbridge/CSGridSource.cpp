// CSGridSource.cpp - the grid control behind the grid export's source interface.
#include "CSGridSource.h"

#include "draftkernel/CSGrid.h"

// One grid row; tree rows answer their children and folding, flat rows have none.
class CSGridSource::RowAdapter : public CGridSourceRow {
public:
  RowAdapter(const CSGridSource& source, const CSGridRow& row)
      : m_source(source), m_row(row), m_tree(dynamic_cast<const CSGridTreeRow*>(&row)) {}

  std::string GetText(int col) const override { return m_row.GetText(col); }
  bool IsParentRow() const override { return m_tree && m_tree->IsParentRow(); }
  bool IsChildRow() const override { return m_tree && m_tree->IsChildRow(); }
  bool IsFold() const override { return m_tree && m_tree->IsFold(); }
  int GetChildNum() const override { return m_tree ? m_tree->GetChildNum() : 0; }
  const CGridSourceRow* GetChildRow(int index) const override {
    return m_tree ? m_source.RowView(m_tree->GetChildRow(index)) : nullptr;
  }

private:
  const CSGridSource& m_source;
  const CSGridRow& m_row;
  const CSGridTreeRow* m_tree;
};

CSGridSource::CSGridSource(const CSGrid* grid) : m_grid(grid) {}

CSGridSource::~CSGridSource() = default;

int CSGridSource::GetRowCount() const { return m_grid ? m_grid->GetRowCount() : 0; }

int CSGridSource::GetColumnCount() const { return m_grid ? m_grid->GetColumnCount() : 0; }

const CGridSourceRow* CSGridSource::GetRow(int index) const {
  return m_grid ? RowView(m_grid->GetRow(index)) : nullptr;
}

const CGridSourceRow* CSGridSource::RowView(const CSGridRow* row) const {
  if (!row)
    return nullptr;
  std::unique_ptr<RowAdapter>& view = m_rows[row];
  if (!view)
    view = std::make_unique<RowAdapter>(*this, *row);
  return view.get();
}

std::string CSGridSource::GetColName(int col) const {
  const CSGridCol* c = m_grid ? m_grid->GetCol(col) : nullptr;
  return c ? c->GetName() : std::string();
}

long CSGridSource::GetColWidth(int col) const {
  const CSGridCol* c = m_grid ? m_grid->GetCol(col) : nullptr;
  return c ? c->GetWidth() : 0;
}

bool CSGridSource::IsColCenterAlign(int) const { return false; }
