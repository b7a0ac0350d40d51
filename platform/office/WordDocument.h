// WordDocument.h - a word-processor document: story, formats, tables, bookmarks, pictures, fields.
//
// The in-memory model behind the object model's Document. It opens .docx/.dotx packages and saves
// real .docx/.dotx files (ECMA-376 WordprocessingML) whole or not at all. The story primitives in
// the second half are used by Range, Selection, Table and the file reader and writer; callers of
// the layer use the object-model members of the first half.
#pragma once

#include "office/OoxmlPackage.h"
#include "office/WordFormats.h"
#include "office/WordRange.h"
#include "office/WordSelection.h"
#include "office/WordTable.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace office {

class WordApp;
struct WordFragment;

// A paragraph style of the document (from its styles part or one of the built-in ones).
struct StyleInfo {
  std::string id;
  std::string name;
  std::string basedOn;
  double size = 0;   // points, 0 = inherited
  int outline = -1;  // outline level 0..8, -1 none
};

class Document {
public:
  // A blank document; or one made from a .docx/.dotx package (the legacy names ".doc"/".dot" find
  // the package of the same name). Raises OfficeError with the file and reason when it cannot.
  explicit Document(WordApp* app = nullptr);
  ~Document();
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;
  void LoadTemplate(const std::string& path);

  // ---- object model -----------------------------------------------------------------------
  WordApp* App() const { return m_app; }
  std::string Name() const { return m_name; }
  void SetName(const std::string& name) { m_name = name; }
  // The path it was opened from or last saved to; empty for a new document.
  std::string FullName() const { return m_path; }
  void SetFullName(const std::string& path) { m_path = path; }
  // The template file a new document was made from (Document.AttachedTemplate); empty for a blank
  // document or one opened from its file.
  std::string AttachedTemplate() const { return m_template; }
  void SetAttachedTemplate(const std::string& path) { m_template = path; }
  bool Saved() const { return m_saved; }
  bool IsClosed() const { return m_closed; }
  void Activate();
  // Close with save option 0 (do not save) or -1 (save to its path); the document leaves its
  // application and further use raises OfficeError.
  void Close(int saveChanges = 0);
  // Saves as a document (format 0, 12, 16) or a template (format 1). A legacy ".doc"/".dot" name is
  // saved as ".docx"/".dotx" beside it. Raises OfficeError when the file cannot be written; the old
  // file is then as it was.
  void SaveAs(const std::string& path, int fileFormat = 16);
  // The path SaveAs writes for `path` and `fileFormat`.
  static std::string SavePathFor(const std::string& path, int fileFormat);

  // Built-in document properties: "Title", "Subject", "Author", "Keywords", "Comments",
  // "Category", "Last Author". Unknown names raise OfficeError.
  std::string BuiltInProperty(const std::string& name) const;
  void SetBuiltInProperty(const std::string& name, const std::string& value);

  Range Content();
  Range MakeRange(size_t start, size_t end);
  Selection& GetSelection() { return m_selection; }
  std::string Text() { return Content().Text(); }

  // Bookmarks, sorted by name in code-page-936 byte order (hidden "_" names left out).
  int BookmarkCount() const;
  std::string BookmarkName(int index) const; // 1-based
  bool BookmarkExists(const std::string& name) const;
  Range BookmarkRange(const std::string& name);
  void AddBookmark(const std::string& name, const Range& range);
  void DeleteBookmark(const std::string& name);

  // Top-level tables in document order.
  int TableCount() const;
  Table TableItem(int index) const; // 1-based
  // A table of `rows` x `columns` empty cells replacing `range` (a table at the start of the
  // range's paragraph, splitting it when the range is inside one). Widths share the text width.
  Table AddTable(const Range& range, int rows, int columns);

  // The paragraphs from the one starting at `start` to the one ending with the paragraph mark `mark`
  // (top-level paragraphs, none of them in a table) become the content of a new table of one cell,
  // as wide as the text, which takes their place: their text, formats and bookmarks as they were,
  // the last paragraph's format on the cell's end. The table has no borders and no cell margins, so
  // the text stands where it stood. Raises OfficeError when the paragraphs are not such or a table
  // follows them directly (the two would read as one).
  Table EncloseInTable(size_t start, size_t mark);

  // Inserts a field of code `code` (e.g. TOC \o "1-3") with an empty result, replacing `range`;
  // returns its id. Contents fields fill when updated.
  int InsertField(const Range& range, const std::string& code);

  // Width of the text column of the body section (points): page width less the side margins.
  double TextWidth() const;

  // Inline picture size in points.
  double PictureWidth(int id) const;
  double PictureHeight(int id) const;
  void SetPictureSize(int id, double widthPt, double heightPt);
  int PictureCount() const;

  // ---- story primitives ------------------------------------------------------------------
  const std::vector<StoryItem>& Items() const { return m_items; }
  size_t Size() const { return m_items.size(); }
  uint32_t InternChar(const CharFormat& f);
  uint32_t InternPara(const ParaFormat& f);
  uint32_t InternCell(const CellFormat& f);
  const CharFormat& CharAt(uint32_t id) const { return m_charFormats[id]; }
  const ParaFormat& ParaAt(uint32_t id) const { return m_paraFormats[id]; }
  const CellFormat& CellAt(uint32_t id) const { return m_cellFormats[id]; }
  // Format changes move nothing, so the table layouts stay valid; a cell's span changes the grid
  // columns of the cells after it in its row.
  void SetItemFormat(size_t index, uint32_t cf) { m_items[index].cf = cf; m_saved = false; }
  void SetItemPara(size_t index, uint32_t pf) { m_items[index].pf = pf; m_saved = false; }
  void SetItemCell(size_t index, uint32_t xf);

  // Inserts items at `pos` (moving ranges, the selection and bookmarks); `self` is a range that
  // the caller repositions itself. Keeps a table from starting inside a paragraph.
  void InsertItems(size_t pos, const std::vector<StoryItem>& items, const Range* self = nullptr);
  // Removes the content in [start, end): table marks stay, as does the final paragraph mark.
  void DeleteContent(size_t start, size_t end);
  // Removes exactly the items at the sorted indexes.
  void RemoveItems(const std::vector<size_t>& sorted);
  // Items for a UTF-8 text with character format `cf`; paragraph marks take paragraph format `pf`.
  std::vector<StoryItem> TextItems(const std::string& text, uint32_t cf, uint32_t pf) const;
  // Character format new text at `pos` takes: that of the character before it in its paragraph,
  // else that of the paragraph's mark.
  uint32_t FormatForInsert(size_t pos) const;
  // Replaces [start, end) by `text`; returns the number of items inserted at `start`.
  size_t ReplaceText(size_t start, size_t end, const std::string& text, const Range* self,
                     const CharFormat* format = nullptr);

  // The paragraph mark ending the paragraph at `pos`, and the paragraph's first position.
  size_t ParagraphEnd(size_t pos) const;
  size_t ParagraphStart(size_t pos) const;
  // Paragraph mark indexes of the paragraphs that [start, end) touches.
  std::vector<size_t> ParagraphMarks(size_t start, size_t end) const;

  struct CellLayout {
    size_t start = 0; // first content position
    size_t end = 0;   // index of the cell mark
    int grid = 0;     // first grid column
  };
  struct RowLayout {
    size_t start = 0;
    size_t end = 0; // index of the row mark
    std::vector<CellLayout> cells;
  };
  struct TableLayout {
    int id = -1;
    int depth = 0;
    size_t start = 0; // index of the table start mark
    size_t end = 0;   // index of the table end mark
    std::vector<RowLayout> rows;
  };
  // Layout of a table by id (null when it no longer exists); all tables in document order.
  const TableLayout* Layout(int tableId) const;
  const std::vector<TableLayout>& Layouts() const;
  // The layout of a table whose start, end, number of rows and first `rows` rows are current; the
  // rows after them may still lag behind text written since (Layout makes them all current). For
  // reading one row of a long table while it is filled. Null when the table no longer exists.
  const TableLayout* LayoutUpTo(int tableId, size_t rows) const;
  // The innermost table cell holding position `pos`: table id, row and cell (1-based); false
  // outside tables.
  bool CellAtPos(size_t pos, int& table, int& row, int& cell) const;
  TableProps& Props(int tableId) { return m_tables.at(tableId); }
  const TableProps& Props(int tableId) const { return m_tables.at(tableId); }
  int NewTableId(TableProps props);
  void ForgetTable(int tableId) { m_tables.erase(tableId); }
  // Items of an empty row like `templateRow`'s (cell spans and formats, no content).
  std::vector<StoryItem> EmptyRowLike(int tableId, const RowLayout& templateRow) const;
  // Repairs vertical merges after rows were removed or inserted.
  void NormalizeMerges(int tableId);

  int AddPicture(PictureData picture);
  const PictureData& Picture(int id) const { return m_pictures.at(id); }
  int AddField(FieldData field);
  const FieldData& Field(int id) const { return m_fields.at(id); }

  struct BookmarkData {
    std::string name;
    size_t start = 0, end = 0;
  };
  const std::vector<BookmarkData>& Bookmarks() const { return m_bookmarks; }
  void SetBookmark(const std::string& name, size_t start, size_t end);

  // Styles known to the document (template styles first, built-in ones added as used).
  const StyleInfo* FindStyle(const std::string& nameOrId) const;
  // Makes a built-in style by id known (Normal, Heading1..9, TOC1..9); false for another id.
  bool EnsureBuiltinStyle(const std::string& id);
  const std::map<std::string, StyleInfo>& Styles() const { return m_styles; }
  double EffectiveSize(size_t index) const;
  int OutlineLevel(const std::string& styleId) const; // 1..9, 0 = body text

  // Clipboard support.
  WordFragment CopyFragment(size_t start, size_t end) const;
  // Inserts a fragment at `pos`; returns the position after it.
  size_t PasteFragment(size_t pos, const WordFragment& fragment);

  // Regenerates the contents fields touching [start, end); returns how many.
  int UpdateContentsFields(size_t start, size_t end);

  // Raw parts carried from the template (styles, settings, numbering, headers ...).
  OoxmlPackage& Package() { return m_package; }
  const OoxmlPackage& Package() const { return m_package; }
  const std::string& SectionXml() const { return m_sectPr; }
  void SetSectionXml(std::string xml) { m_sectPr = std::move(xml); }
  std::map<std::string, std::string>& CoreProperties() { return m_core; }
  const std::map<std::string, std::string>& CoreProperties() const { return m_core; }
  void AddStyle(StyleInfo info) { m_styles[info.id] = std::move(info); }

  // Replaces the whole story (file reader); the selection goes to the start.
  void ReplaceStory(std::vector<StoryItem> items, std::vector<BookmarkData> bookmarks);

  // The story changed in a way the table layouts do not follow: they are made again from the
  // items when next asked for.
  void Touch() { ++m_version; m_saved = false; }
  // Something of the document changed that is not its story's structure (a table's widths,
  // borders or heading rows, a picture's size): unsaved, the layouts as they are.
  void MarkUnsaved() { m_saved = false; }
  void RegisterRange(Range* r);
  void UnregisterRange(Range* r);
  void DetachFromApp() { m_app = nullptr; }
  void MarkClosed();

private:
  // The layouts made from the items, by one pass over the whole story: only when an edit moved
  // table marks. Edits of text inside or between tables move the layouts' positions instead.
  void RebuildLayouts() const;
  // Keeps current layouts in step with `count` items, none a table mark, inserted at `pos`; with
  // the items at the sorted indexes, none a table mark, removed. Stale layouts are left stale.
  void ShiftLayoutsForInsert(size_t pos, size_t count);
  void ShiftLayoutsForRemoval(const std::vector<size_t>& sorted);
  // Text written into a row of a table moves every row after it: the move is kept as one number
  // for those rows (`by` from row `from` on, by table as m_layouts) and made on a row when the row
  // is read, so that filling a table row by row moves each row once, not once per cell before it.
  struct RowLag {
    size_t from = 0;
    std::ptrdiff_t by = 0;
  };
  // Makes the rows of table `k` before `rows` current; all of them with SIZE_MAX.
  void SettleRows(size_t k, size_t rows) const;
  // Moves the rows of table `k` from `from` on by `by` items.
  void LagRows(size_t k, size_t from, std::ptrdiff_t by);
  // The first row of table `k` ending at or after `pos` (its number of rows when none does).
  size_t FirstRowEndingFrom(size_t k, size_t pos) const;
  bool LayoutsCurrent() const { return m_layoutVersion == m_version; }
  void MoveForInsert(size_t pos, size_t count, const Range* self);

  WordApp* m_app;
  std::string m_name;
  std::string m_path;
  std::string m_template;
  bool m_saved = true;
  bool m_closed = false;
  std::vector<StoryItem> m_items;
  std::vector<CharFormat> m_charFormats;
  std::vector<ParaFormat> m_paraFormats;
  std::vector<CellFormat> m_cellFormats;
  std::map<int, TableProps> m_tables;
  int m_nextTable = 1;
  std::map<int, PictureData> m_pictures;
  int m_nextPicture = 1;
  std::map<int, FieldData> m_fields;
  int m_nextField = 1;
  std::vector<BookmarkData> m_bookmarks;
  std::map<std::string, StyleInfo> m_styles;
  std::map<std::string, std::string> m_core; // property name -> value
  std::string m_sectPr;                      // body section properties (XML)
  OoxmlPackage m_package;
  std::vector<Range*> m_ranges;
  Selection m_selection;
  unsigned long m_version = 0;
  mutable unsigned long m_layoutVersion = ~0ul;
  mutable std::vector<TableLayout> m_layouts;
  mutable std::vector<RowLag> m_lags;
};

// A piece of a document on the clipboard: items with their formats by value.
struct WordFragment {
  struct Item {
    char32_t ch = 0;
    CharFormat cf;
    ParaFormat pf;
    CellFormat xf;
    int obj = -1;
  };
  std::vector<Item> items;
  std::map<int, TableProps> tables;
  std::map<int, PictureData> pictures;
  std::map<int, FieldData> fields;
  std::vector<Document::BookmarkData> bookmarks; // positions relative to the fragment
  bool empty() const { return items.empty(); }
};

} // namespace office
