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
    // over a page together; every row but the last of a short table. The end is the last `lastRows`
    // rows, and at least the closing label rows with the row before them: a page that goes on with
    // the table never holds its repeated header over its closing labels alone.
    std::vector<int> keep;
    if (body <= wholeRows) {
      for (int r = header + 1; r < rows; ++r)
        keep.push_back(r);
    } else {
      const int endRows = std::max(lastRows, ClosingLabelRows(t, header, closingLabels) + 1);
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
