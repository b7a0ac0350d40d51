// WordSelection.cpp - the cursor of a word-processor document and what acts at it.
#include "office/WordSelection.h"

#include "office/DatePicture.h"
#include "office/OfficeError.h"
#include "office/PictureFile.h"
#include "office/WordApp.h"
#include "office/WordDocument.h"

#include <algorithm>

namespace office {
namespace {

// Turns the cursor's range into edits and formatting calls on the document or on temporary Range
// objects. Position changes go through SetRange, SetStart or SetEnd, which also drop the
// remembered cell block and the pending formatting; SetBlock stores a block instead. Formatting
// and cell operations look at that block first and fall back to the plain range. Bold, italic,
// size, font name and colour set on a collapsed cursor wait in m_pending, with one mask bit for
// each, until TypeText applies them at the same position.
enum PendingBits : unsigned { kBold = 1, kItalic = 2, kSize = 4, kFont = 8, kColor = 16 };

// Collects the half-open item spans of the cells that touch the block, with the cell mark as the
// last item of each span. Rows past the end of the table are left out, and a table without a
// layout gives an empty list, so the callers' loops then do nothing.
std::vector<std::pair<size_t, size_t>> BlockSpans(const Document& doc,
                                                  const Selection::CellBlock& b) {
  std::vector<std::pair<size_t, size_t>> spans;
  const Document::TableLayout* t = doc.Layout(b.table);
  if (t == nullptr)
    return spans;
  for (int r = b.row1; r <= b.row2 && r <= static_cast<int>(t->rows.size()); ++r)
    for (const auto& c : t->rows[r - 1].cells) {
      // The cell format sits on the cell's end mark, and a gridSpan below 1 counts as 1. A cell at
      // grid 2 with span 3 covers columns 2 to 4, so a block of column 4 alone still takes it in:
      // 2 <= 4 and 2 + 3 - 1 >= 4.
      const int span = std::max(1, doc.CellAt(doc.Items()[c.end].xf).gridSpan);
      if (c.grid <= b.grid2 && c.grid + span - 1 >= b.grid1)
        spans.emplace_back(c.start, c.end + 1);
    }
  return spans;
}

} // namespace

Selection::Selection(Document* doc) : m_doc(doc), m_range(doc, 0, 0) {}

// The mask has to be cleared with the rest, because the font setters OR their bit into it: a bit
// left over from the old position would bring its old value into the next typing.
void Selection::Moved() {
  m_block = CellBlock();
  m_hasPending = false;
  m_pendingMask = 0;
}

void Selection::SetStart(size_t pos) {
  m_range.SetStart(pos);
  Moved();
}

void Selection::SetEnd(size_t pos) {
  m_range.SetEnd(pos);
  Moved();
}

void Selection::SetRange(size_t start, size_t end) {
  m_range.SetRange(start, end);
  Moved();
}

Range Selection::GetRange() const { return Range(m_doc, Start(), End()); }

void Selection::Select(const Range& range) {
  // Positions are item indexes into one document's story, so those of another document would
  // select unrelated text here.
  if (range.Doc() != m_doc)
    throw OfficeError("Select: the range belongs to another document");
  SetRange(range.Start(), range.End());
}

// Clears pending formatting as Moved does, but keeps a block. The range may be wider than the
// block: for a column it runs from the first to the last matching cell and takes in cells of other
// columns between them, which is why the operations test m_block before they use the range.
void Selection::SetBlock(const CellBlock& block, size_t start, size_t end) {
  m_range.SetRange(start, end);
  m_block = block;
  m_hasPending = false;
  m_pendingMask = 0;
}

std::string Selection::Text() const { return m_range.Text(); }

void Selection::SetText(const std::string& text) {
  CheckOpen();
  m_range.SetText(text);
  // The block's cells no longer describe what is selected once the text is replaced, so later
  // formatting must follow the range.
  m_block = CellBlock();
}

void Selection::CheckOpen() const {
  if (m_doc->IsClosed())
    throw OfficeError("Selection: the document is closed");
}

// Pending values are laid over the format that an insertion at this position would get anyway.
// With bold and size set, the mask is 1 | 4 = 5, so italic, font and colour stay inherited.
// Without pending values a null format is passed on.
void Selection::TypeText(const std::string& text) {
  CheckOpen();
  const size_t s = Start();
  CharFormat format;
  const CharFormat* use = nullptr;
  if (m_hasPending && m_pendingAt == s && m_pendingMask != 0) {
    format = m_doc->CharAt(m_doc->FormatForInsert(s));
    if (m_pendingMask & kBold) format.bold = m_pending.bold;
    if (m_pendingMask & kItalic) format.italic = m_pending.italic;
    if (m_pendingMask & kSize) format.size = m_pending.size;
    if (m_pendingMask & kFont) format.font = m_pending.font;
    if (m_pendingMask & kColor) format.color = m_pending.color;
    use = &format;
  }
  const size_t n = m_doc->ReplaceText(s, End(), text, &m_range, use);
  // The cursor advances by the count that ReplaceText returns and not by text.size(), since one
  // character can take several UTF-8 bytes. SetRange also clears the pending formatting, so it
  // serves one call of TypeText.
  SetRange(s + n, s + n);
}

void Selection::GoTo(int what, int which) {
  if (what != 3 || (which != -1 && which != 1))
    throw OfficeError("Selection.GoTo: only lines, first or last, are supported");
  // The last line is found from the last item of the story, so Size() must be at least 1 here; on
  // an empty story the unsigned subtraction would wrap around.
  const size_t pos = which == -1 ? m_doc->ParagraphStart(m_doc->Size() - 1) : 0;
  SetRange(pos, pos);
}

size_t Selection::ActiveEnd() const {
  // A selection that ends just after a paragraph or cell mark (a selected paragraph or cell) has
  // its last line before that mark.
  const size_t end = End();
  // With a paragraph at items 10 to 14 selected as 10 to 15, this returns 14, so that a search for
  // the paragraph end starts in that paragraph and not in the next one. A collapsed cursor is
  // returned unchanged, even right after a mark.
  if (end > Start() && IsParagraphMark(m_doc->Items()[end - 1].ch))
    return end - 1;
  return end;
}

// The target is the position of the closing mark itself, so the cursor lands in front of it and
// typed text stays in that paragraph. Extending keeps the start and moves the end; HomeKey does
// the reverse.
void Selection::EndKey(int unit, int extend) {
  size_t target;
  if (unit == 6)
    target = m_doc->Size() - 1;
  else if (unit == 5)
    target = m_doc->ParagraphEnd(ActiveEnd());
  else
    throw OfficeError("Selection.EndKey: unit " + std::to_string(unit) + " is not supported");
  if (extend)
    SetRange(Start(), target);
  else
    SetRange(target, target);
}

void Selection::HomeKey(int unit, int extend) {
  size_t target;
  if (unit == 6)
    target = 0;
  else if (unit == 5)
    target = m_doc->ParagraphStart(Start());
  else
    throw OfficeError("Selection.HomeKey: unit " + std::to_string(unit) + " is not supported");
  if (extend)
    SetRange(target, End());
  else
    SetRange(target, target);
}

// Each step lands at the start of a paragraph or cell; the offset within the line is not kept. A
// count of zero or less runs no step and leaves the position at ActiveEnd.
void Selection::MoveDown(int unit, int count, int extend) {
  if (unit != 5)
    throw OfficeError("Selection.MoveDown: unit " + std::to_string(unit) + " is not supported");
  const size_t anchor = Start();
  size_t pos = ActiveEnd();
  for (int k = 0; k < count; ++k) {
    const size_t mark = m_doc->ParagraphEnd(pos);
    int table = -1, row = 0, cell = 0;
    // Only the paragraph closed by the cell mark leaves the cell. An earlier paragraph of the same
    // cell ends in an ordinary mark and takes the plain step below, to the next paragraph in the
    // cell.
    if (m_doc->Items()[mark].ch == kCellEnd && m_doc->CellAtPos(pos, table, row, cell)) {
      // Last line of a cell: down into the cell below, or out below the table.
      const Document::TableLayout& t = *m_doc->Layout(table);
      // The row from CellAtPos is 1-based, so rows[row - 1] is the current row and rows[row] the
      // one below it.
      if (row < static_cast<int>(t.rows.size())) {
        const int grid = t.rows[row - 1].cells[cell - 1].grid;
        const auto& below = t.rows[row].cells;
        // The loop keeps the last cell that starts at or left of the current grid column. With
        // cells below at grid 0, 2 and 3, coming from grid 2 lands at 2 and coming from grid 1
        // lands at 0.
        size_t next = below.back().start;
        for (const auto& c : below)
          if (c.grid <= grid)
            next = c.start;
        pos = next;
      } else {
        pos = t.end + 1;
      }
      continue;
    }
    if (mark + 1 >= m_doc->Size())
      break; // last paragraph
    pos = mark + 1;
    // Table start items hold no text, so they are stepped over and the cursor enters the first
    // cell.
    while (pos < m_doc->Size() && m_doc->Items()[pos].ch == kTableStart)
      ++pos;
  }
  // Leaving a table can put the position past the last item, so it is pulled back to a valid one.
  pos = std::min(pos, m_doc->Size() - 1);
  if (extend)
    SetRange(anchor, pos);
  else
    SetRange(pos, pos);
}

// Takes in the final item as well, whereas EndKey with unit 6 stops in front of it.
void Selection::WholeStory() { SetRange(0, m_doc->Size()); }

void Selection::Delete(int unit, int count) {
  CheckOpen();
  if (unit != 1)
    throw OfficeError("Selection.Delete: unit " + std::to_string(unit) + " is not supported");
  const size_t s = Start();
  // A non-empty selection is deleted as a whole whatever the count is; the count matters for a
  // collapsed cursor only, where zero or less deletes nothing.
  if (End() > s)
    m_doc->DeleteContent(s, End());
  else if (count > 0)
    m_doc->DeleteContent(s, s + static_cast<size_t>(count));
  SetRange(s, s);
}

// ---- formatting -------------------------------------------------------------------------------

#define VESK_SELECTION_FONT(Method, Bit, Field, Type)                                             \
  void Selection::Method(Type value) {                                                           \
    if (m_block.table < 0 && Start() == End()) {                                                 \
      m_pending.Field = value;                                                                   \
      m_pendingMask |= Bit;                                                                      \
      m_hasPending = true;                                                                       \
      m_pendingAt = Start();                                                                     \
      return;                                                                                    \
    }                                                                                            \
    if (m_block.table >= 0) {                                                                    \
      for (auto [a, b] : BlockSpans(*m_doc, m_block))                                            \
        Range(m_doc, a, b).Method(value);                                                        \
    } else                                                                                       \
      Range(m_doc, Start(), End()).Method(value);                                                \
  }

// Each generated setter has three paths: store the value for TypeText when the cursor is collapsed
// and has no block, format the block cell by cell, or format the plain range. SetBold and then
// SetSize at position 7 leave mask 5 and m_pendingAt 7.
VESK_SELECTION_FONT(SetBold, kBold, bold, bool)
VESK_SELECTION_FONT(SetItalic, kItalic, italic, bool)
VESK_SELECTION_FONT(SetSize, kSize, size, double)
VESK_SELECTION_FONT(SetFontName, kFont, font, const std::string&)
#undef VESK_SELECTION_FONT

void Selection::SetColor(uint32_t rgb) {
  if (m_block.table < 0 && Start() == End()) {
    // The automatic colour is stored unmasked so that it stays recognisable; other values are cut
    // to 24 bits, so 0x1FF8000 becomes 0xFF8000.
    m_pending.color = rgb == kAutoColor ? kAutoColor : (rgb & 0xFFFFFF);
    m_pendingMask |= kColor;
    m_hasPending = true;
    m_pendingAt = Start();
    return;
  }
  if (m_block.table >= 0) {
    for (auto [a, b] : BlockSpans(*m_doc, m_block))
      Range(m_doc, a, b).SetColor(rgb);
  } else
    Range(m_doc, Start(), End()).SetColor(rgb);
}

void Selection::SetColorIndex(int index) { SetColor(ColorFromIndex(index)); }

// There is no pending path here or in ShrinkFont: a collapsed cursor passes an empty range on, and
// m_pending is not touched.
void Selection::GrowFont() {
  if (m_block.table >= 0)
    for (auto [a, b] : BlockSpans(*m_doc, m_block))
      Range(m_doc, a, b).GrowFont();
  else
    Range(m_doc, Start(), End()).GrowFont();
}

void Selection::ShrinkFont() {
  if (m_block.table >= 0)
    for (auto [a, b] : BlockSpans(*m_doc, m_block))
      Range(m_doc, a, b).ShrinkFont();
  else
    Range(m_doc, Start(), End()).ShrinkFont();
}

void Selection::SetAlignment(int alignment) {
  if (m_block.table >= 0)
    for (auto [a, b] : BlockSpans(*m_doc, m_block))
      Range(m_doc, a, b).SetAlignment(alignment);
  else
    Range(m_doc, Start(), End()).SetAlignment(alignment);
}

// Reads the plain range even when a block is set, while the setter goes through the block's cells.
// KeepWithNext and Style read in the same way.
int Selection::Alignment() const { return m_range.Alignment(); }

void Selection::SetKeepWithNext(bool on) {
  if (m_block.table >= 0)
    for (auto [a, b] : BlockSpans(*m_doc, m_block))
      Range(m_doc, a, b).SetKeepWithNext(on);
  else
    Range(m_doc, Start(), End()).SetKeepWithNext(on);
}

bool Selection::KeepWithNext() const { return m_range.KeepWithNext(); }

void Selection::SetStyle(int builtinIndex) {
  if (m_block.table >= 0)
    for (auto [a, b] : BlockSpans(*m_doc, m_block))
      Range(m_doc, a, b).SetStyle(builtinIndex);
  else
    Range(m_doc, Start(), End()).SetStyle(builtinIndex);
}

void Selection::SetStyle(const std::string& nameOrId) {
  if (m_block.table >= 0)
    for (auto [a, b] : BlockSpans(*m_doc, m_block))
      Range(m_doc, a, b).SetStyle(nameOrId);
  else
    Range(m_doc, Start(), End()).SetStyle(nameOrId);
}

std::string Selection::Style() const { return m_range.Style(); }

// ---- insertions -------------------------------------------------------------------------------

void Selection::InsertBreak(int type) {
  CheckOpen();
  char32_t mark;
  switch (type) {
  case 2: mark = kSectionEnd; break;
  case 6: mark = kLineBreak; break;
  case 7: mark = kPageBreak; break;
  default: throw OfficeError("InsertBreak: break type " + std::to_string(type) + " is not supported");
  }
  const size_t s = Start();
  int table, row, cell;
  // Tested before the deletion, so a refused section break leaves the document unchanged.
  if (mark == kSectionEnd && m_doc->CellAtPos(s, table, row, cell))
    throw OfficeError("InsertBreak: a section break cannot go into a table");
  m_doc->DeleteContent(s, End());
  // Built after the deletion, because removing a paragraph mark changes which mark closes the
  // paragraph at s, and the break takes its paragraph format from that mark.
  const StoryItem item{mark, m_doc->FormatForInsert(s), m_doc->Items()[m_doc->ParagraphEnd(s)].pf,
                       0, -1};
  m_doc->InsertItems(s, {item}, &m_range);
  SetRange(s + 1, s + 1);
}

void Selection::InsertDateTime(const std::string& picture) {
  // The application's date has priority when the document belongs to one. Going through TypeText
  // lets formatting pending at the cursor apply to the date too.
  const CivilDate today = m_doc->App() ? m_doc->App()->Today() : office::Today();
  TypeText(FormatDatePicture(picture, today));
}

void Selection::InsertSymbol(int code, const std::string& font) {
  CheckOpen();
  // Zero, values above 0x10FFFF and the surrogates 0xD800 to 0xDFFF are refused before the text is
  // built, since surrogates and larger values have no valid UTF-8 form.
  if (code <= 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
    throw OfficeError("InsertSymbol: bad character code " + std::to_string(code));
  const size_t s = Start();
  CharFormat f = m_doc->CharAt(m_doc->FormatForInsert(s));
  f.font = font;
  f.symbol = true;
  std::string text;
  AppendUtf8(text, static_cast<char32_t>(code));
  const size_t n = m_doc->ReplaceText(s, End(), text, &m_range, &f);
  SetRange(s + n, s + n);
}

int Selection::InsertPicture(const std::string& path) {
  CheckOpen();
  PictureData picture;
  std::string error;
  // The file is read before anything is changed, so a failure leaves both the document and the
  // selection as they were.
  if (!ReadPictureFile(path, picture, error))
    throw OfficeError(error);
  // Pictures wider than the text column are scaled down to it, as the word processor does.
  const double maxWidth = m_doc->TextWidth();
  if (picture.widthPt > maxWidth) {
    // The height is scaled first because the factor needs the old width. In a 450 point column, a
    // 900 by 600 picture gets height 600 * 450 / 900 = 300 and then width 450.
    picture.heightPt *= maxWidth / picture.widthPt;
    picture.widthPt = maxWidth;
  }
  const int id = m_doc->AddPicture(std::move(picture));
  const size_t s = Start();
  m_doc->DeleteContent(s, End());
  // The story holds a picture as a single item that refers to the stored data by id, so the cursor
  // moves on by one.
  m_doc->InsertItems(s, {StoryItem{kPicture, m_doc->FormatForInsert(s), 0, 0, id}}, &m_range);
  SetRange(s + 1, s + 1);
  return id;
}

// ---- table rows and cells -------------------------------------------------------------------

namespace {
// Row numbers are 1-based and the last row is included.
struct RowSpan {
  int table = -1;
  int first = 0, last = 0;
};

// Prefers the remembered block while its table still has a layout. Otherwise the start of the
// selection decides the table, and a start outside any table raises an error that names the
// calling operation.
RowSpan SelectedRows(const Document& doc, const Selection& sel, const char* what) {
  RowSpan span;
  if (sel.Block().table >= 0 && doc.Layout(sel.Block().table)) {
    span.table = sel.Block().table;
    span.first = sel.Block().row1;
    span.last = sel.Block().row2;
    return span;
  }
  int table, row, cell;
  if (!doc.CellAtPos(sel.Start(), table, row, cell))
    throw OfficeError(std::string(what) + ": the selection is not in a table");
  span.table = table;
  span.first = span.last = row;
  int t2, r2, c2;
  // End() is exclusive, so the last selected item is one before it. If that item lies outside the
  // table of the start, only the start's row counts.
  const size_t last = sel.End() > sel.Start() ? sel.End() - 1 : sel.Start();
  if (doc.CellAtPos(last, t2, r2, c2) && t2 == table)
    span.last = std::max(row, r2);
  return span;
}
} // namespace

void Selection::DeleteRows() {
  CheckOpen();
  const RowSpan span = SelectedRows(*m_doc, *this, "Rows.Delete");
  const Table table(m_doc, span.table);
  // Goes from the bottom up so that the remaining row numbers stay valid: rows 2 to 4 go as 4, 3,
  // 2. When all rows are selected, the final call meets a one-row table and removes the table
  // itself.
  for (int r = span.last; r >= span.first; --r)
    table.DeleteRow(r);
  m_block = CellBlock();
}

void Selection::InsertRows(int count) {
  CheckOpen();
  const RowSpan span = SelectedRows(*m_doc, *this, "InsertRows");
  Table(m_doc, span.table).InsertRowsAbove(span.first, count);
}

void Selection::SetCellsVerticalAlignment(int alignment) {
  if (alignment != 0 && alignment != 1 && alignment != 3)
    throw OfficeError("Cells.VerticalAlignment: value out of range");
  std::vector<std::pair<size_t, size_t>> spans;
  if (m_block.table >= 0)
    spans = BlockSpans(*m_doc, m_block);
  else {
    const RowSpan rows = SelectedRows(*m_doc, *this, "Cells.VerticalAlignment");
    // Without a block, whole rows are meant: the upper bound 1 << 20 lies far beyond real grid
    // columns, so all cells of those rows pass the overlap test.
    CellBlock b{rows.table, rows.first, rows.last, 0, 1 << 20};
    spans = BlockSpans(*m_doc, b);
  }
  for (auto [a, b] : spans) {
    // The span's end is exclusive, so b - 1 is the cell's end mark, where its format is kept.
    CellFormat f = m_doc->CellAt(m_doc->Items()[b - 1].xf);
    f.vAlign = alignment;
    m_doc->SetItemCell(b - 1, m_doc->InternCell(f));
  }
}

// ---- clipboard and fields ---------------------------------------------------------------------

void Selection::Copy() const {
  // An empty selection leaves the clipboard contents as they are.
  if (End() > Start())
    OfficeClipboardCopy(m_doc->CopyFragment(Start(), End()));
}

void Selection::Paste() {
  CheckOpen();
  // Held here: the clipboard may be replaced while pasting.
  const std::shared_ptr<const WordFragment> fragment = OfficeClipboardFragment();
  // Checked before the deletion below, so pasting from an empty clipboard does not cost the
  // selected text.
  if (!fragment || fragment->empty())
    throw OfficeError("Paste: the clipboard is empty");
  const size_t s = Start();
  m_doc->DeleteContent(s, End());
  const size_t end = m_doc->PasteFragment(s, *fragment);
  SetRange(end, end);
}

int Selection::UpdateFields() { return m_doc->UpdateContentsFields(Start(), End()); }

} // namespace office
