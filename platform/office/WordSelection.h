// WordSelection.h - the selection (cursor) of a word-processor document.
//
// The selection is a range of the story that the cursor moves act on. Selecting a table, a row, a
// column or a cell also remembers that block of cells, so paragraph, font and cell operations and
// row deletion act on exactly those cells; any other move forgets it. Without a layout, a "line"
// is a paragraph (or the part of a cell's paragraph).
#pragma once

#include "office/WordFormats.h"
#include "office/WordRange.h"

#include <string>

namespace office {

class Document;

class Selection {
public:
  explicit Selection(Document* doc);

  size_t Start() const { return m_range.Start(); }
  size_t End() const { return m_range.End(); }
  void SetStart(size_t pos);
  void SetEnd(size_t pos);
  void SetRange(size_t start, size_t end);
  // A new range object over the selection.
  Range GetRange() const;
  // Selects exactly `range`.
  void Select(const Range& range);

  std::string Text() const;
  // Replaces the selection; the selection then covers the new text.
  void SetText(const std::string& text);
  // Replaces the selection by `text` and leaves the cursor after it, with the formatting set on
  // the cursor since it last moved.
  void TypeText(const std::string& text);

  // GoTo item 3 (line) with direction -1 (last) or 1 (first): start of the last / first line.
  void GoTo(int what, int which);
  // Units 5 (line) and 6 (story); extend 0 moves, 1 extends.
  void EndKey(int unit, int extend);
  void HomeKey(int unit, int extend);
  void MoveDown(int unit, int count, int extend);
  void WholeStory();
  // Unit 1 (character): deletes the selection, or `count` characters after the cursor.
  void Delete(int unit, int count);

  void SetBold(bool on);
  void SetItalic(bool on);
  void SetSize(double points);
  void SetFontName(const std::string& name);
  void SetColor(uint32_t rgb);
  void SetColorIndex(int index);
  void GrowFont();
  void ShrinkFont();

  void SetAlignment(int alignment);
  int Alignment() const;
  // ParagraphFormat.KeepWithNext of the selected paragraphs (all paragraphs of selected cells).
  void SetKeepWithNext(bool on);
  bool KeepWithNext() const;
  void SetStyle(int builtinIndex);
  void SetStyle(const std::string& nameOrId);
  std::string Style() const;

  // Break types: 2 section break (next page), 6 line break, 7 page break.
  void InsertBreak(int type);
  // Replaces the selection by today's date written with a date picture ("yyyy'年'M'月'd'日'");
  // the cursor ends after it.
  void InsertDateTime(const std::string& picture);
  // Inserts the character `code` in font `font` (e.g. a check box of a symbol font).
  void InsertSymbol(int code, const std::string& font);
  // Inserts a picture file at the selection; returns its picture id. Raises OfficeError for a file
  // that cannot be read or is no PNG, JPEG, GIF, BMP or placeable WMF picture.
  int InsertPicture(const std::string& path);

  // Table operations on the rows and cells of the selection; OfficeError outside a table.
  void DeleteRows();
  // Inserts `count` rows above the first selected row.
  void InsertRows(int count);
  void SetCellsVerticalAlignment(int alignment);

  // The clipboard of the office layer.
  void Copy() const;
  void Paste();
  int UpdateFields();

  // Selected block of cells, when the selection was made by table, row, column or cell.
  struct CellBlock {
    int table = -1;
    int row1 = 0, row2 = 0;   // 1-based rows
    int grid1 = 0, grid2 = 0; // 0-based grid columns, inclusive
  };
  const CellBlock& Block() const { return m_block; }
  void SetBlock(const CellBlock& block, size_t start, size_t end);

private:
  friend class Document;
  void Moved();
  void CheckOpen() const;
  size_t ActiveEnd() const;

  Document* m_doc;
  Range m_range;
  CellBlock m_block;
  bool m_hasPending = false;
  size_t m_pendingAt = 0;
  CharFormat m_pending; // formatting set on a collapsed selection, used by the next typing
  unsigned m_pendingMask = 0;
};

} // namespace office
