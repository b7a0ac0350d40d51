// CWordWriter.cpp - the word-processor writer's operations, each in the object model's call order.
#include "writer/CWordWriter.h"

#include "writer/OfficeErrorBox.h"

#include "office/OfficeError.h"
#include "office/RunningPrograms.h"
#include "office/WordApp.h"
#include "office/WordDocument.h"
#include "office/WordRange.h"

#include "ui/MessageBoxService.h"

#include "base/StrFormat.h"
#include "draftkernel/Ftoa.h"
#include "base/Text.h"
#include "base/Utf32Text.h"

#include <algorithm>
#include <cmath>

namespace {

// Enumeration values of the object model.
constexpr int kRedIndex = CWordTable::kRedIndex;
constexpr int kUnitCharacter = 1;
constexpr int kUnitLine = 5;
constexpr int kUnitStory = 6;
constexpr int kGoToLine = 3;
constexpr int kGoToLast = -1;
constexpr int kSectionBreakNextPage = 2;
constexpr int kFormatTemplate = 1;
constexpr int kCentre = 1;
// A bookmark figure below this magnitude is no figure: it is written "－" when the caller asks.
constexpr double kDashBelow = 0.0001;

// The built-in paragraph style of heading level n is style -(n + 1): -2 is Heading 1.
int HeadingStyle(int level) { return -(level + 1); }

// Applies a size step to a range: >= 6 the size in points, 1 to 5 steps larger, < 0 steps smaller.
void ApplySizeStep(office::Range& r, int step) {
  if (step >= 6)
    r.SetSize(step);
  else if (step > 0)
    for (int i = 0; i < step; ++i)
      r.GrowFont();
  else
    for (int i = 0; i < -step; ++i)
      r.ShrinkFont();
}

// The rows at the end of a table (after its `header` heading rows) whose first cell reads one of
// `labels` ("标准依据", "标准要求", "结论" of a check): how many close it. A first cell that a vertical
// merge continues is no label; a table of label rows only has none that close rows before them.
int ClosingLabelRows(const office::Table& t, int header, const std::vector<std::string>& labels) {
  const int rows = t.RowCount();
  int closing = 0;
  try {
    for (int r = rows; r > header; --r, ++closing)
      if (std::find(labels.begin(), labels.end(), Trim(t.CellText(r, 1))) == labels.end())
        break;
  } catch (const office::OfficeError&) {
    // the first cell of that row continues a merge: it is no label
  }
  return closing < rows - header ? closing : 0;
}


// A table without a header row of at most this many rows is kept on one page (about half a page of
// one-line rows, so it always fits).
constexpr int kHeaderlessRowsKeptWhole = 20;
// A table with a header: its first three body rows stay with the header (and the heading above it,
// which then never stands in a page's last lines), and its closing rows ("标准依据", "标准要求",
// "结论" of a check) go over a page with the last three rows of figures before them (the last three
// rows of a table without them); one of at most ten body rows (a construction's layers with their
// sums) is kept on one page whole.
constexpr int kHeadedFirstRowsKept = 3;
constexpr int kHeadedLastRowsKept = 3;
constexpr int kHeadedRowsKeptWhole = 10;
// The rows under one merged cell (an orientation's windows or bays, a storey's rooms) stay on one
// page up to six of them (eighteen lines of rows of three); a longer group goes over pages in runs of
// at most six, each under the group's text again.
constexpr int kMergedGroupRowsKept = 6;
// The text right under a heading stays on its page up to twelve paragraphs of 600 characters in all
// (fifteen lines of forty: a section's figures and its check, as the climate zone's degree days,
// sub-zone, basis, requirement and verdict, or its "本工程无此项内容").
constexpr int kSectionParagraphsKept = 12;
constexpr size_t kSectionCharsKept = 600;
// The first cells of the rows that close a check's table (its basis, requirement and conclusion, in
// the wordings of the sections): they go over a page with the last rows of the table's figures.
const std::vector<std::string>& ClosingLabels() {
  static const std::vector<std::string> labels = {"标准依据", "《标准》依据", "检查依据", "标准要求", "结论", "检查结论"};
  return labels;
}
// A paragraph right before a table of at most this many characters (one line of the page) is the
// table's caption.
constexpr size_t kCaptionChars = 30;
} // namespace

CWordWriter::CWordWriter() = default;

CWordWriter::~CWordWriter() {
  m_doc.reset();
  m_app.reset();
}

office::Document& CWordWriter::Doc() const {
  if (!m_doc)
    throw office::OfficeError("the word-processor writer has no document");
  return *m_doc;
}

office::Selection& CWordWriter::Sel() const { return Doc().GetSelection(); }

// ---- writer life and documents ----------------------------------------------------------------

bool CWordWriter::Open(const std::string& templatePath, const std::string& savePath) {
  std::shared_ptr<office::WordApp> app = office::StartWordApp();
  if (!app) {
    AfxMessageBox("不能执行Microsoft Word!", MB_OK);
    return false;
  }
  m_doc.reset();
  m_app = std::move(app);
  std::string use = templatePath;
  if (!savePath.empty()) {
    NewFromTemplate(templatePath);
    const bool titled = SetDocumentTitle("Title", kReportTitle);
    if (titled) {
      try {
        m_doc->SaveAs(savePath, kFormatTemplate);
      } catch (const office::OfficeError&) {
        CloseDocument(); // the stamped copy is not left open when its save fails
        throw;
      }
    }
    CloseDocument();
    if (titled)
      use = savePath;
  }
  m_doc = m_app->AddDocument(use);
  return true;
}

std::shared_ptr<office::Document> CWordWriter::NewFromTemplate(const std::string& templatePath) {
  if (!m_app)
    throw office::OfficeError("the word-processor writer has no application");
  std::shared_ptr<office::Document> previous = m_doc;
  m_doc = m_app->AddDocument(templatePath);
  m_doc->Activate();
  return previous;
}

void CWordWriter::SetDocument(std::shared_ptr<office::Document> doc) {
  m_doc = std::move(doc);
  if (m_doc)
    m_doc->Activate();
}

bool CWordWriter::SetDocumentTitle(const std::string& property, const std::string& text) {
  if (!m_doc)
    return false;
  try {
    m_doc->SetBuiltInProperty(property, text);
    return true;
  } catch (const office::OfficeError&) {
    return false;
  }
}

void CloseWordDocument(office::Document* doc) {
  if (doc == nullptr)
    return;
  try {
    doc->Close(0);
  } catch (const office::OfficeError& e) {
    ShowOfficeErrorBox(e);
  }
}

void CWordWriter::CloseDocument() { CloseWordDocument(m_doc.get()); }

int CWordWriter::CopyAll() {
  try {
    office::Selection& sel = Sel();
    sel.WholeStory();
    sel.Copy();
    return 1;
  } catch (const office::OfficeError& e) {
    ShowOfficeErrorBox(e);
    return 0;
  }
}

void CWordWriter::PasteIntoDocument() {
  Doc().Activate();
  Sel().Paste();
}

int CWordWriter::CopyFirstTable() {
  try {
    if (Doc().TableCount() == 0)
      return 0;
    Doc().TableItem(1).Select();
    Sel().Copy();
    return 1;
  } catch (const office::OfficeError& e) {
    ShowOfficeErrorBox(e);
    return 0;
  }
}

void CWordWriter::GetBookmarkNames(std::vector<std::string>& names) {
  const int count = Doc().BookmarkCount();
  for (int i = 1; i <= count; ++i)
    names.push_back(Doc().BookmarkName(i));
}

// ---- cursor and text --------------------------------------------------------------------------

void CWordWriter::GoToEnd() { Sel().GoTo(kGoToLine, kGoToLast); }

void CWordWriter::GoToStoryEnd() { Sel().EndKey(kUnitStory, 0); }

void CWordWriter::NewParagraph() { Sel().GetRange().SetText("\n"); }

int CWordWriter::TypeText(const std::string& text, bool red) {
  try {
    office::Selection& sel = Sel();
    if (!red) {
      sel.TypeText(text);
      return 1;
    }
    office::Range r = sel.GetRange();
    r.SetText(text);
    r.SetColorIndex(kRedIndex);
    sel.SetStart(r.End());
    return 1;
  } catch (const office::OfficeError& e) {
    ShowOfficeErrorBox(e);
    return 0;
  }
}

void CWordWriter::TypeColoredText(const std::string& text, uint32_t rgb, bool bold, int sizeStep) {
  try {
    office::Selection& sel = Sel();
    office::Range r = sel.GetRange();
    r.SetText(text);
    if (bold)
      r.SetBold(true);
    ApplySizeStep(r, sizeStep);
    r.SetColor(rgb);
    sel.SetStart(r.End());
  } catch (const office::OfficeError& e) {
    ShowOfficeErrorBox(e);
  }
}

void CWordWriter::TypeFormattedText(const std::string& text, uint32_t rgb, bool bold, int sizeStep) {
  try {
    office::Selection& sel = Sel();
    office::Range r = sel.GetRange();
    r.SetText(text);
    r.SetBold(bold);
    ApplySizeStep(r, sizeStep);
    r.SetColor(rgb);
    sel.SetStart(r.End());
  } catch (const office::OfficeError& e) {
    ShowOfficeErrorBox(e);
  }
}

bool CWordWriter::AppendHeading(const std::string& text, int level, bool keepNumbering) {
  try {
    GoToEnd();
    office::Selection& sel = Sel();
    // The new paragraph mark ends the heading's paragraph: the cursor stays in front of it, so the
    // text typed next and the style land in the heading, and the range keeps naming its paragraph.
    office::Range r = sel.GetRange();
    r.SetText("\n");
    sel.TypeText(text);
    sel.SetStyle(HeadingStyle(level));
    // A heading never ends a page: kept with what it introduces whatever its template's style says.
    sel.SetKeepWithNext(true);
    if (!keepNumbering)
      r.RemoveNumbers();
    sel.MoveDown(kUnitLine, 1, 0);
    return true;
  } catch (const office::OfficeError& e) {
    ShowOfficeErrorBox(e);
    return false;
  }
}

void CWordWriter::SetParagraphAlign(int alignment) {
  try {
    Sel().SetAlignment(alignment);
  } catch (const office::OfficeError& e) {
    ShowOfficeErrorBox(e);
  }
}

int CWordWriter::GetParagraphAlign() {
  try {
    return Sel().Alignment();
  } catch (const office::OfficeError& e) {
    ShowOfficeErrorBox(e);
    return 0;
  }
}

void CWordWriter::InsertSectionBreak() { Sel().InsertBreak(kSectionBreakNextPage); }

int CWordWriter::InsertPicture(const std::string& path) {
  office::Selection& sel = Sel();
  const int id = sel.InsertPicture(path);
  sel.EndKey(kUnitLine, 0);
  return id;
}

// ---- bookmarks --------------------------------------------------------------------------------

namespace {
// Story positions a UTF-8 text takes: one per character.
size_t StoryLength(const std::string& text) {
  return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}
} // namespace

int CWordWriter::WriteContents(const std::string& bookmark, int first, int last) {
  office::Document& doc = Doc();
  if (!doc.BookmarkExists(bookmark))
    return 0;
  const office::Range old = doc.BookmarkRange(bookmark);
  struct SEntry {
    size_t start, end;
    std::string text;
    int level;
  };
  std::vector<SEntry> entries;
  for (const size_t mark : doc.ParagraphMarks(0, doc.Size())) {
    const size_t start = doc.ParagraphStart(mark);
    if (mark >= old.Start() && start <= old.End())
      continue; // the contents themselves
    office::Range para = doc.MakeRange(start, mark);
    const office::StyleInfo* style = doc.FindStyle(para.Style());
    const int level = style ? doc.OutlineLevel(style->id) : 0;
    // The heading's words only: a page or line break that starts a heading on a new page, a field's
    // or a picture's mark, is no text of its entry (a break there would put the list on a page of
    // its own).
    std::string text = para.Text();
    text.erase(std::remove_if(text.begin(), text.end(),
                              [](char c) { return c == '\f' || c == '\v' || c == '\r' || c == '\a' || c == '\x01'; }),
               text.end());
    if (level < first || level > last || text.find_first_not_of(" \t") == std::string::npos)
      continue;
    entries.push_back({start, mark, std::move(text), level});
  }
  if (entries.empty())
    return 0;
  // Bookmarks over the headings, last first (a bookmark never moves text).
  std::vector<std::string> names(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    names[i] = StrFormat("_Toc%06d", static_cast<int>(i) + 1);
    doc.AddBookmark(names[i], doc.MakeRange(entries[i].start, entries[i].end));
  }
  office::Range list = doc.BookmarkRange(bookmark);
  const size_t start = list.Start();
  std::string text;
  for (size_t i = 0; i < entries.size(); ++i)
    text += entries[i].text + "\t" + (i + 1 < entries.size() ? "\r" : "");
  list.SetText(text);
  // Styles and page references from the last entry back, so the positions before stay as they were.
  std::vector<size_t> at(entries.size());
  for (size_t i = 0, pos = start; i < entries.size(); ++i) {
    at[i] = pos;
    pos += StoryLength(entries[i].text) + 2;
  }
  for (size_t i = entries.size(); i-- > 0;) {
    const size_t tabEnd = at[i] + StoryLength(entries[i].text) + 1;
    const std::string style = "TOC" + std::to_string(entries[i].level);
    doc.EnsureBuiltinStyle(style); // a template without contents styles gets the built-in ones
    doc.MakeRange(at[i], tabEnd).SetStyle(style);
    doc.InsertField(doc.MakeRange(tabEnd, tabEnd), "PAGEREF " + names[i] + " \\h");
  }
  // Each entry: its text, its tab, the field's begin and end; a paragraph mark between entries.
  size_t end = start + 4 * entries.size() - 1;
  for (const SEntry& e : entries)
    end += StoryLength(e.text);
  doc.AddBookmark(bookmark, doc.MakeRange(start, end));
  return static_cast<int>(entries.size());
}

int CWordWriter::GoToBookmark(const std::string& name) {
  if (!Doc().BookmarkExists(name))
    return 0;
  Sel().Select(Doc().BookmarkRange(name));
  return 1;
}

int CWordWriter::SetBookmarkText(const std::string& name, const std::string& text, bool red) {
  if (!GoToBookmark(name))
    return 0;
  office::Selection& sel = Sel();
  sel.SetText(text);
  if (red)
    sel.SetColorIndex(kRedIndex);
  // Replacing the text removed the bookmark: it is added again over the new text, so later code
  // finds it.
  Doc().AddBookmark(name, sel.GetRange());
  return 1;
}

int CWordWriter::SetBookmarkInt(const std::string& name, int value, bool red) {
  return SetBookmarkText(name, StrFormat("%d", value), red);
}

int CWordWriter::SetBookmarkDouble(const std::string& name, double value, int decimals, bool red, bool dash) {
  const std::string text = dash && std::fabs(value) < kDashBelow ? std::string("－") : ftoa(value, decimals);
  return SetBookmarkText(name, text, red);
}

int CWordWriter::InsertSymbolAtBookmark(const std::string& name, int code, const std::string& font, bool /*unicode*/,
                                        bool red) {
  if (!GoToBookmark(name))
    return 0;
  office::Selection& sel = Sel();
  const size_t at = sel.Start();
  sel.InsertSymbol(code, font);
  if (red)
    Doc().MakeRange(at, sel.Start()).SetColorIndex(kRedIndex);
  return 1;
}

int CWordWriter::InsertDateAtBookmark(const std::string& name, const std::string& picture) {
  if (!GoToBookmark(name))
    return 0;
  office::Selection& sel = Sel();
  // As text in the application's calendar (western) and language (Simplified Chinese, 2052), dated
  // by the application's clock.
  sel.InsertDateTime(picture);
  sel.HomeKey(kUnitLine, 1);
  Doc().AddBookmark(name, sel.GetRange());
  return 1;
}

int CWordWriter::DeleteBookmarkRows(const std::string& name) {
  if (!GoToBookmark(name))
    return 0;
  Sel().DeleteRows();
  return 1;
}

int CWordWriter::DeleteBookmarkContent(const std::string& name) {
  if (!GoToBookmark(name))
    return 0;
  Sel().Delete(kUnitCharacter, 1);
  return 1;
}

int CWordWriter::DeleteBookmark(const std::string& name) {
  if (!Doc().BookmarkExists(name))
    return 0;
  Doc().DeleteBookmark(name);
  return 1;
}

int CWordWriter::PasteAtBookmark(const std::string& name) {
  if (!GoToBookmark(name))
    return 0;
  Sel().Paste();
  return 1;
}

int CWordWriter::GetBookmarkTable(const std::string& name, CWordTable& table) {
  if (!Doc().BookmarkExists(name))
    return 0;
  const std::vector<office::Table> tables = Doc().BookmarkRange(name).Tables();
  if (tables.empty())
    return 0;
  table.Attach(tables.front(), m_doc);
  return 1;
}

int CWordWriter::AddBookmark(const std::string& name) {
  if (Doc().BookmarkExists(name))
    return 0;
  Doc().AddBookmark(name, Sel().GetRange());
  return 1;
}

// ---- tables -----------------------------------------------------------------------------------

CWordTable CWordWriter::InsertTable(int rows, int cols, int vAlign) {
  CWordTable table(Doc().AddTable(Sel().GetRange(), rows, cols), m_doc);
  SetTableCellsVAlign(table, vAlign);
  return table;
}

void CWordWriter::SetTableCellsVAlign(const CWordTable& table, int vAlign) {
  table.GetTable().Select();
  table.GetTable().Doc()->GetSelection().SetCellsVerticalAlignment(vAlign);
}

CWordTable CWordWriter::AddTable(int rows, int cols, const double* widths, int vAlign) {
  CWordTable table = InsertTable(rows, cols, vAlign);
  table.SetColumnWidths(widths, cols);
  table.SetOuterBorderWidth();
  return table;
}

CWordTable CWordWriter::AddTableWithWidths(int rows, int cols, const std::vector<double>& widths, int vAlign) {
  CWordTable table = InsertTable(rows, cols, vAlign);
  table.SetColumnWidths(widths, cols);
  table.SetOuterBorderWidth();
  return table;
}

CWordTable CWordWriter::AddTableWithHeader(int rows, int cols, const std::vector<double>& widths,
                                           const std::vector<std::string>& header, int vAlign) {
  CWordTable table = AddTableWithWidths(rows, cols, widths, vAlign);
  const int n = std::min(cols, static_cast<int>(header.size()));
  for (int i = 1; i <= n; ++i)
    table.SetCellText(1, i, header[i - 1], false);
  table.SetRowShading(1, CWordTable::kHeaderShading);
  table.SetRowAlign(1, kCentre);
  table.SetHeadingRows(1);
  return table;
}

CWordTable CWordWriter::AddTableWithTwoRowHeader(int rows, int cols, const std::vector<double>& widths,
                                                 const std::vector<std::string>& header,
                                                 const std::vector<std::string>& header2, int vAlign,
                                                 bool merge) {
  CWordTable table = AddTableWithHeader(rows, cols, widths, header, vAlign);
  const int n = std::min(cols, static_cast<int>(header2.size()));
  for (int i = 1; i <= n; ++i) {
    if (!header2[i - 1].empty())
      table.SetCellText(2, i, header2[i - 1], false);
    else if (merge)
      table.AddMergeCell(1, i, 2, i);
  }
  table.SetRowShading(2, CWordTable::kHeaderShading);
  table.SetRowAlign(2, kCentre);
  table.SetHeadingRows(2);
  return table;
}

CWordTable CWordWriter::AddTableWithMergedHeader(int rows, int cols, const std::vector<double>& widths,
                                                 const std::vector<std::string>& header,
                                                 const std::vector<std::string>& header2, int vAlign) {
  return AddTableWithTwoRowHeader(rows, cols, widths, header, header2, vAlign, true);
}

int CWordWriter::KeepHeaderlessTablesWhole(int maxRows) {
  office::Document& doc = Doc();
  office::Selection& sel = Sel();
  const size_t start = sel.Start(), end = sel.End();
  int kept = 0;
  for (int i = 1; i <= doc.TableCount(); ++i) {
    const office::Table t = doc.TableItem(i);
    const int rows = t.RowCount();
    if (t.HeadingRows() > 0 || rows > maxRows)
      continue;
    t.SetAllowRowBreak(false);
    for (int r = 1; r < rows; ++r) {
      t.SelectRow(r);
      sel.SetKeepWithNext(true);
    }
    ++kept;
  }
  sel.SetRange(start, end);
  return kept;
}

int CWordWriter::KeepHeadedTableEnds(int firstRows, int lastRows, int wholeRows,
                                     const std::vector<std::string>& closingLabels) {
  office::Document& doc = Doc();
  office::Selection& sel = Sel();
  const size_t start = sel.Start(), end = sel.End();
  int kept = 0;
  for (int i = 1; i <= doc.TableCount(); ++i) {
    const office::Table t = doc.TableItem(i);
    const int rows = t.RowCount(), header = t.HeadingRows();
    const int body = rows - header;
    if (header <= 0 || body <= 0)
      continue;
    // Rows kept with the next: the header's (already) and the first body rows, so that the first
    // `firstRows` follow the header; the rows before the last ones of the end, so that its end goes
    // over a page together; every row but the last of a short table. The end is the closing label
    // rows with the last `lastRows` rows of figures before them: a page that goes on with the table
    // never holds its repeated header over its closing labels alone, nor over one row and them.
    std::vector<int> keep;
    if (body <= wholeRows) {
      for (int r = header + 1; r < rows; ++r)
        keep.push_back(r);
    } else {
      const int endRows = ClosingLabelRows(t, header, closingLabels) + lastRows;
      for (int r = header + 1; r < header + firstRows && r < rows; ++r)
        keep.push_back(r);
      for (int r = std::max(header + 1, rows - endRows + 1); r < rows; ++r)
        keep.push_back(r);
    }
    t.SetAllowRowBreak(false);
    for (int r : keep) {
      t.SelectRow(r);
      sel.SetKeepWithNext(true);
    }
    ++kept;
  }
  sel.SetRange(start, end);
  return kept;
}

namespace {

// A run of rows of a table below one cell merged down: rows `first` to `last` (0-based rows of the
// table's layout), the merge in grid column `grid`.
struct SMergedGroup {
  size_t first = 0, last = 0;
  int grid = 0;
  size_t Rows() const { return last - first + 1; }
};

// The cell of `row` that starts at grid column `grid`; null when none does.
const office::Document::CellLayout* CellAtGrid(const office::Document::RowLayout& row, int grid) {
  for (const office::Document::CellLayout& c : row.cells)
    if (c.grid == grid)
      return &c;
  return nullptr;
}

// The groups of a table's body rows (from `firstBody`): a cell that starts a vertical merge with the
// cells that continue it below.
std::vector<SMergedGroup> MergedGroups(const office::Document& doc, const office::Document::TableLayout& t,
                                       size_t firstBody) {
  std::vector<SMergedGroup> groups;
  const auto vMerge = [&](const office::Document::CellLayout& c) { return doc.CellAt(doc.Items()[c.end].xf).vMerge; };
  for (size_t r = firstBody; r < t.rows.size(); ++r)
    for (const office::Document::CellLayout& c : t.rows[r].cells) {
      if (vMerge(c) != 1)
        continue;
      SMergedGroup g{r, r, c.grid};
      for (size_t below = r + 1; below < t.rows.size(); ++below) {
        const office::Document::CellLayout* next = CellAtGrid(t.rows[below], c.grid);
        if (!next || vMerge(*next) != 2)
          break;
        g.last = below;
      }
      if (g.last > g.first)
        groups.push_back(g);
    }
  return groups;
}

// Where a group of more than `maxRows` rows is parted: the rows that start its runs after its first,
// each a row before which `blocked` allows a page to begin, the runs as even as that lets them be
// and none longer than `maxRows` where it can be helped.
std::vector<size_t> RunStarts(const SMergedGroup& g, int maxRows, const std::vector<bool>& blocked) {
  std::vector<size_t> starts;
  const size_t max = static_cast<size_t>(maxRows);
  const size_t runs = (g.Rows() + max - 1) / max;
  const double even = static_cast<double>(g.Rows()) / static_cast<double>(runs);
  for (size_t from = g.first; g.last + 1 - from > max;) {
    const double aim = static_cast<double>(from) + even;
    size_t best = 0;
    for (size_t r = from + 1; r <= g.last && r <= from + max; ++r)
      if (!blocked[r] && (best == 0 || std::fabs(static_cast<double>(r) - aim) < std::fabs(static_cast<double>(best) - aim)))
        best = r;
    if (best == 0) // no place within reach: the first place after it
      for (size_t r = from + max + 1; r <= g.last && best == 0; ++r)
        if (!blocked[r])
          best = r;
    if (best == 0)
      break;
    starts.push_back(best);
    from = best;
  }
  return starts;
}

} // namespace

int CWordWriter::KeepMergedGroups(int maxRows) {
  office::Document& doc = Doc();
  if (maxRows < 1)
    return 0;
  struct SSplit {
    int table;
    size_t row;
    int grid;
  };
  std::vector<SSplit> splits;
  std::vector<std::pair<int, std::vector<size_t>>> keeps; // table id, rows kept with the next
  int kept = 0;
  for (const office::Document::TableLayout& t : doc.Layouts()) {
    if (t.depth != 0)
      continue;
    const size_t firstBody = static_cast<size_t>(std::max(0, doc.Props(t.id).headingRows));
    const std::vector<SMergedGroup> groups = MergedGroups(doc, t, firstBody);
    if (groups.empty())
      continue;
    // blocked[r]: no page may begin with row r, which goes on a group kept on one page.
    std::vector<bool> blocked(t.rows.size() + 1, false);
    for (const SMergedGroup& g : groups)
      if (g.Rows() <= static_cast<size_t>(maxRows))
        for (size_t r = g.first + 1; r <= g.last; ++r)
          blocked[r] = true;
    // The long groups, outer (earlier column) first, parted where the groups inside them end; the
    // runs of one are kept whole, so a long group beside it is parted at the same rows.
    std::vector<SMergedGroup> longGroups;
    for (const SMergedGroup& g : groups)
      if (g.Rows() > static_cast<size_t>(maxRows))
        longGroups.push_back(g);
    std::stable_sort(longGroups.begin(), longGroups.end(),
                     [](const SMergedGroup& a, const SMergedGroup& b) { return a.grid < b.grid; });
    for (const SMergedGroup& g : longGroups) {
      const std::vector<size_t> starts = RunStarts(g, maxRows, blocked);
      for (size_t r = g.first + 1; r <= g.last; ++r)
        if (std::find(starts.begin(), starts.end(), r) == starts.end())
          blocked[r] = true;
      for (const size_t r : starts)
        splits.push_back({t.id, r, g.grid});
    }
    std::vector<size_t> rows;
    for (size_t r = firstBody + 1; r < t.rows.size(); ++r)
      if (blocked[r])
        rows.push_back(r - 1);
    keeps.emplace_back(t.id, std::move(rows));
    kept += static_cast<int>(groups.size());
  }
  // Each run after a group's first starts a merge of its own with the group's text, from the end of
  // the document back, so that the places still to do stay where they were.
  std::sort(splits.begin(), splits.end(), [&](const SSplit& a, const SSplit& b) {
    const size_t pa = doc.Layout(a.table)->rows[a.row].start, pb = doc.Layout(b.table)->rows[b.row].start;
    return pa != pb ? pa > pb : a.grid > b.grid;
  });
  for (const SSplit& sp : splits) {
    const office::Document::TableLayout* t = doc.Layout(sp.table);
    const office::Document::CellLayout* cell = CellAtGrid(t->rows[sp.row], sp.grid);
    const office::Document::CellLayout* head = nullptr;
    for (size_t r = sp.row; r-- > 0 && !head;)
      if (const office::Document::CellLayout* c = CellAtGrid(t->rows[r], sp.grid))
        if (doc.CellAt(doc.Items()[c->end].xf).vMerge == 1)
          head = c;
    if (!cell || !head)
      continue;
    // The group's text: its characters, paragraphs and line breaks (no picture, field or table).
    std::vector<office::StoryItem> text;
    for (size_t i = head->start; i < head->end; ++i) {
      const office::StoryItem& it = doc.Items()[i];
      if (it.ch < office::kParaEnd || it.ch == office::kParaEnd || it.ch == office::kLineBreak)
        text.push_back(it);
    }
    office::CellFormat f = doc.CellAt(doc.Items()[cell->end].xf);
    f.vMerge = 1;
    const size_t mark = cell->end, at = cell->start;
    doc.SetItemCell(mark, doc.InternCell(f));
    doc.InsertItems(at, text);
  }
  office::Selection& sel = Sel();
  const size_t start = sel.Start(), end = sel.End();
  for (const auto& [id, rows] : keeps) {
    const office::Table t(&doc, id);
    t.SetAllowRowBreak(false);
    for (const size_t r : rows) {
      t.SelectRow(static_cast<int>(r) + 1);
      sel.SetKeepWithNext(true);
    }
  }
  sel.SetRange(start, end);
  return kept;
}

int CWordWriter::KeepShortSections(int maxParagraphs, size_t maxChars) {
  office::Document& doc = Doc();
  // The paragraphs of the story outside tables, in order: where each starts and ends and what it is.
  struct SPara {
    size_t start, mark, chars;
    bool heading, text;
  };
  std::vector<std::pair<size_t, size_t>> tables;
  for (const office::Document::TableLayout& t : doc.Layouts())
    if (t.depth == 0)
      tables.emplace_back(t.start, t.end);
  std::vector<SPara> paras;
  size_t table = 0;
  for (const size_t mark : doc.ParagraphMarks(0, doc.Size())) {
    while (table < tables.size() && tables[table].second < mark)
      ++table;
    if (table < tables.size() && tables[table].first <= mark)
      continue; // a paragraph of a table
    const size_t start = doc.ParagraphStart(mark);
    const office::Range para = doc.MakeRange(start, mark);
    const office::StyleInfo* style = doc.FindStyle(para.Style());
    bool plain = doc.Items()[mark].ch == office::kParaEnd; // not a section's end
    for (size_t i = start; i < mark && plain; ++i)
      plain = doc.Items()[i].ch < office::kParaEnd || doc.Items()[i].ch == office::kLineBreak;
    const std::string text = Trim(para.Text());
    paras.push_back({start, mark, Utf8CharCount(text), style && doc.OutlineLevel(style->id) > 0, plain && !text.empty()});
  }
  // The runs of text right under a heading, one after the other (a table between two paragraphs
  // leaves a gap between the one's end and the other's start), up to a paragraph that is no text.
  std::vector<std::pair<size_t, size_t>> runs; // first and last paragraph
  for (size_t i = 0; i < paras.size(); ++i) {
    if (!paras[i].heading)
      continue;
    size_t n = 0, chars = 0;
    for (size_t k = i + 1; k < paras.size() && !paras[k].heading && paras[k].text && paras[k].start == paras[k - 1].mark + 1; ++k) {
      ++n;
      chars += paras[k].chars;
    }
    const size_t last = i + n;
    // A run a table follows directly is that table's introduction, kept with it as its caption.
    if (n == 0 || n > static_cast<size_t>(maxParagraphs) || chars > maxChars || last + 1 >= paras.size() ||
        paras[last + 1].start != paras[last].mark + 1)
      continue;
    runs.emplace_back(i + 1, last);
  }
  // Each run in a table of one cell kept whole, which the heading is kept with; from the end back, so
  // that the runs still to do stay where they were.
  for (auto r = runs.rbegin(); r != runs.rend(); ++r)
    doc.EncloseInTable(paras[r->first].start, paras[r->second].mark);
  return static_cast<int>(runs.size());
}

int CWordWriter::KeepPagesWhole(bool shortTablesWhole) {
  // Groups first: parting a long group writes its text again, which the passes after it read.
  int kept = KeepMergedGroups(kMergedGroupRowsKept);
  kept += KeepShortSections(kSectionParagraphsKept, kSectionCharsKept);
  kept += KeepHeaderlessTablesWhole(kHeaderlessRowsKeptWhole);
  kept += KeepHeadedTableEnds(kHeadedFirstRowsKept, kHeadedLastRowsKept, shortTablesWhole ? kHeadedRowsKeptWhole : 0,
                              ClosingLabels());
  kept += KeepTableCaptions(kCaptionChars);
  return kept;
}

int CWordWriter::KeepTableCaptions(size_t maxChars) {
  office::Document& doc = Doc();
  // The paragraphs first: changing their format leaves the tables as they are, but not the list.
  std::vector<std::pair<size_t, size_t>> captions;
  for (const office::Document::TableLayout& tl : doc.Layouts()) {
    if (tl.depth != 0 || tl.start == 0 || !office::IsParagraphMark(doc.Items()[tl.start - 1].ch))
      continue;
    const size_t mark = tl.start - 1;
    int t = 0, r = 0, c = 0;
    if (doc.CellAtPos(mark, t, r, c))
      continue; // the end of a cell of a table before it
    const size_t start = doc.ParagraphStart(mark);
    const std::string text = Trim(doc.MakeRange(start, mark).Text());
    if (text.empty() || Utf8CharCount(text) > maxChars)
      continue;
    captions.emplace_back(start, mark);
  }
  for (const auto& [start, mark] : captions)
    doc.MakeRange(start, mark).SetKeepWithNext(true);
  return static_cast<int>(captions.size());
}

// ---- selection, ranges and the application ----------------------------------------------------

long CWordWriter::GetSelectionStart() { return static_cast<long>(Sel().Start()); }
long CWordWriter::GetSelectionEnd() { return static_cast<long>(Sel().End()); }

void CWordWriter::SelectRange(long start, long end) {
  Sel().SetRange(static_cast<size_t>(std::max(0L, start)), static_cast<size_t>(std::max(0L, end)));
}

office::Range CWordWriter::GetRange(long start, long end) {
  return Doc().MakeRange(static_cast<size_t>(std::max(0L, start)), static_cast<size_t>(std::max(0L, end)));
}

void CWordWriter::DeleteSelection() { Sel().Delete(kUnitCharacter, 1); }

void CWordWriter::SetVisible(bool visible) {
  if (!m_app)
    throw office::OfficeError("the word-processor writer has no application");
  m_app->SetVisible(visible);
}

bool CWordWriter::IsVisible() const { return m_app && m_app->Visible(); }

void CWordWriter::SetDefaultFilePath(const std::string& folder) {
  if (!m_app)
    throw office::OfficeError("the word-processor writer has no application");
  m_app->SetDefaultFilePath(folder);
}

void CWordWriter::Quit() {
  if (!m_app)
    return;
  m_doc.reset();
  office::QuitProgram(*m_app);
  m_app.reset();
}
