// CGridFromQelTable.cpp - a drawing table shown in a grid.
#include "openings/CGridFromQelTable.h"

#include "draftkernel/TDbSheet.h"

#include <algorithm>
#include <cmath>
#include <vector>

CGridFromQelTable::CGridFromQelTable(const TDbSheet* sheet) : CGridMerge(0, 100) {
  SetReadOnly(true);
  if (!sheet)
    return;
  const bool head = sheet->GetColHead() != 0;
  SetHeaderCtrl(head ? 0 : 1);
  m_firstRow = head ? 1 : 0;
  for (int c = 0; c < sheet->GetColCount(); ++c)
    AppendColumn(sheet->GetHeadText(c), static_cast<int>(std::round(kPixelsPerMm * sheet->GetColumnWidth(c, 1))));
  std::vector<CSGridRow*> rows;
  for (int r = m_firstRow; r < sheet->GetRowCount(); ++r)
    rows.push_back(AppendRow());
  for (int r = m_firstRow; r < sheet->GetRowCount(); ++r) {
    const int gridRow = r - m_firstRow;
    for (int c = 0; c < sheet->GetColCount(); ++c) {
      if (const TDbSheet::Merge* m = sheet->FindMerge(r, c)) {
        // A range reaching up into the head row starts at the first grid row.
        const int first = std::max(m->r1, m_firstRow);
        if (first != r || m->c1 != c)
          continue; // drawn by the range's first cell
        AddMergeCell(rows[static_cast<size_t>(gridRow)], m->r2 - first + 1, m->c1, m->c2 - m->c1 + 1);
      }
      const STabCell* cell = sheet->GetCell(r, c);
      SetCellText(gridRow, c, cell ? cell->GetText() : std::string());
    }
  }
}
