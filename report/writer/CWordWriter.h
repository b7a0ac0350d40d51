// CWordWriter.h - the word-processor writer: the one road by which the suite writes documents.
//
// Reports, review forms and the exports of the check dialogs open a document from a template and
// write it in sequence at the document's selection (the cursor): go to a bookmark or to the end,
// type text and headings, add tables with header rows, insert pictures, dates and section breaks,
// and move content between documents through the clipboard. The writer keeps nothing but the
// application and its document: the selection is the state.
//
// Binding: the writer calls the office layer's object model (office::WordApp, Document, Selection,
// Range, Table) directly, member by member; no member is looked up by name at run time. Texts are
// UTF-8 throughout; a missing text is an empty string. Colours are RGB with red in the lowest byte,
// alignments paragraph alignments (0 left, 1 centre, 2 right, 3 justify), widths points, positions
// the story positions of the office layer, rows and columns 1-based.
//
// The application a writer starts stays running when the writer goes, as a desktop program stays
// open (office/RunningPrograms.h): showing or quitting it is the caller's decision. Errors of the
// word processor (office::OfficeError): the typing operations, AppendHeading, the paragraph
// alignment, CopyAll, CopyFirstTable and CloseWordDocument show the error's message in a message
// box and go on; every other operation lets the error propagate to the run, which ends it.
#pragma once

#include "writer/CWordTable.h"

#include <memory>
#include <string>
#include <vector>

namespace office {
class Document;
class Range;
class Selection;
class WordApp;
} // namespace office

class CWordWriter {
public:
  // The document property a titled template copy carries.
  static constexpr const char* kReportTitle = "建筑能效测评报告书";

  CWordWriter();
  // Lets go of the document, then of the application; neither is closed or quit.
  ~CWordWriter();
  CWordWriter(const CWordWriter&) = delete;
  CWordWriter& operator=(const CWordWriter&) = delete;

  // ---- writer life and documents ----------------------------------------------------------------
  // Starts the word processor and makes a new document from the template (an empty path: a blank
  // document). With a save path the template is first copied there as a template whose document
  // property Title is "建筑能效测评报告书", and the new document is made from that copy (from the
  // template itself when the title cannot be set). False, after the message box
  // "不能执行Microsoft Word!", only when the word processor cannot be started; a template that is
  // missing or damaged raises the error naming the file, leaving no document half made.
  bool Open(const std::string& templatePath, const std::string& savePath = {});
  // A new document from the template becomes the writer's document and is activated; returns the
  // previous document, which the caller makes current again with SetDocument.
  std::shared_ptr<office::Document> NewFromTemplate(const std::string& templatePath);
  // Sets a built-in document property ("Title", "Subject" ...); false when it cannot be set.
  bool SetDocumentTitle(const std::string& property, const std::string& text);
  // Closes the writer's document without saving.
  void CloseDocument();
  // The whole document to the clipboard; 1, or 0 after an error's message box.
  int CopyAll();
  // Activates the writer's document and pastes the clipboard at its selection.
  void PasteIntoDocument();
  // The document's first table to the clipboard; 1, or 0 when it has no table (the clipboard is left
  // as it was) or after an error's message box.
  int CopyFirstTable();
  // Appends the bookmark names of the document in the word processor's order.
  void GetBookmarkNames(std::vector<std::string>& names);

  // ---- cursor and text --------------------------------------------------------------------------
  // To the start of the document's last line.
  void GoToEnd();
  // To the very end of the story.
  void GoToStoryEnd();
  // A paragraph mark in place of the selection; the cursor stays in front of it.
  void NewParagraph();
  // Types the text at the cursor; red (colour index 6) when asked. 0 after an error, else 1.
  int TypeText(const std::string& text, bool red = false);
  // Types the text in an RGB colour; bold set only when asked; size step: 0 unchanged, 6 or more the
  // size in points, 1 to 5 that many steps larger, negative that many steps smaller.
  void TypeColoredText(const std::string& text, uint32_t rgb, bool bold, int sizeStep);
  // As TypeColoredText, but bold is always set, on or off.
  void TypeFormattedText(const std::string& text, uint32_t rgb, bool bold, int sizeStep);
  // A heading of the given level (1 = the built-in style Heading 1) on a new last line; without
  // `keepNumbering` it carries no outline number. The cursor ends on the line below it. False after
  // an error.
  bool AppendHeading(const std::string& text, int level, bool keepNumbering = false);
  // Replaces the content of the bookmark `bookmark` (the template's contents) by the contents list
  // of the document's headings of outline levels `first` to `last` outside it, in order: one
  // paragraph per heading in the contents style of its level ("toc 1" ...), its text, a tab and a
  // page-reference field (PAGEREF) to a hidden bookmark over the heading ("_Toc" and a number), whose
  // number the word processor fills when it lays the document out (office suites compute it on
  // opening or converting; the document asks to update its fields when opened). The bookmark is set
  // again over the list. Returns the number of entries; 0, and nothing changed, without the bookmark
  // or without headings.
  int WriteContents(const std::string& bookmark, int first, int last);
  void SetParagraphAlign(int alignment);
  // The selection's paragraph alignment; 0 after an error.
  int GetParagraphAlign();
  // A section break that starts a new page.
  void InsertSectionBreak();
  // Inserts the picture file at the cursor (embedded, not linked) and moves to the end of the line;
  // returns the picture's id in the document (office::Document::PictureWidth ...).
  int InsertPicture(const std::string& path);

  // ---- bookmarks: 0 and nothing touched when the document has no such bookmark, else 1 --------------
  int GoToBookmark(const std::string& name);
  // Replaces the bookmark's text and adds the bookmark again over the new text.
  int SetBookmarkText(const std::string& name, const std::string& text, bool red = false);
  int SetBookmarkInt(const std::string& name, int value, bool red = false);
  // The value with `decimals` decimals; with `dash` a magnitude below 0.0001 writes "－".
  int SetBookmarkDouble(const std::string& name, double value, int decimals, bool red = false, bool dash = false);
  // Today's date written with the picture ("yyyy'年'M'月'd'日'"), as text, in place of the bookmark;
  // the bookmark is added again from the start of its line to the end of the date.
  int InsertDateAtBookmark(const std::string& name, const std::string& picture);
  // Inserts the character `code` of font `font` (a symbol font's private-use code, such as 0xF0FE of
  // "Wingdings") at the bookmark, red when asked; `unicode` says the code is a Unicode code point
  // (the only form this writer takes).
  int InsertSymbolAtBookmark(const std::string& name, int code, const std::string& font, bool unicode = true,
                             bool red = false);
  // A ticked box (0xF0FE) and an empty box (0xF0A8) of "Wingdings" at the bookmark.
  int TickBoxAtBookmark(const std::string& name) { return InsertSymbolAtBookmark(name, 0xF0FE, "Wingdings"); }
  int EmptyBoxAtBookmark(const std::string& name) { return InsertSymbolAtBookmark(name, 0xF0A8, "Wingdings"); }
  // Deletes the table rows that hold the bookmark.
  int DeleteBookmarkRows(const std::string& name);
  // Deletes the bookmark's content.
  int DeleteBookmarkContent(const std::string& name);
  // Removes the bookmark; its text stays.
  int DeleteBookmark(const std::string& name);
  int PasteAtBookmark(const std::string& name);
  // The first table inside the bookmark into `table`; 0 also when the bookmark holds no table.
  int GetBookmarkTable(const std::string& name, CWordTable& table);
  // A bookmark over the selection; 0 and nothing done when one of that name exists.
  int AddBookmark(const std::string& name);

  // ---- tables at the cursor ------------------------------------------------------------------------
  // A rows x cols table in place of the selection, its cells aligned vertically (0 top, 1 centre,
  // 3 bottom); the table is left selected.
  CWordTable InsertTable(int rows, int cols, int vAlign);
  // Selects the table and aligns its cells vertically.
  void SetTableCellsVAlign(const CWordTable& table, int vAlign);
  // InsertTable, the column widths (points, one per column) and outer borders of 1.5 pt.
  CWordTable AddTable(int rows, int cols, const double* widths, int vAlign);
  CWordTable AddTableWithWidths(int rows, int cols, const std::vector<double>& widths, int vAlign);
  // AddTableWithWidths and a header row: the header texts (as many as there are columns), light grey
  // and centred.
  CWordTable AddTableWithHeader(int rows, int cols, const std::vector<double>& widths,
                                const std::vector<std::string>& header, int vAlign);
  // AddTableWithHeader and a second header row, grey and centred: a non-empty text goes into row 2;
  // an empty one, with `merge`, records a merge with the header cell above (applied by the caller's
  // ApplyMerges).
  CWordTable AddTableWithTwoRowHeader(int rows, int cols, const std::vector<double>& widths,
                                      const std::vector<std::string>& header,
                                      const std::vector<std::string>& header2, int vAlign, bool merge);
  CWordTable AddTableWithMergedHeader(int rows, int cols, const std::vector<double>& widths,
                                      const std::vector<std::string>& header,
                                      const std::vector<std::string>& header2, int vAlign);

  // Lays the whole document out for paper as the suite's reports and forms are: groups of rows under
  // a merged cell (KeepMergedGroups, six rows), a heading's short text (KeepShortSections, twelve
  // paragraphs of 600 characters), short tables without a header (KeepHeaderlessTablesWhole, twenty rows), the first
  // three and the last three rows of figures of a table with a header, with its closing rows
  // ("标准依据", "《标准》依据", "检查依据", "标准要求", "结论", "检查结论"), one of at most ten body
  // rows whole (KeepHeadedTableEnds; with `shortTablesWhole` false only by their ends, for tables of
  // rows that may be too tall for one page together), and captions of up to thirty characters
  // (KeepTableCaptions). Called once the document is written. Returns what the passes kept together.
  int KeepPagesWhole(bool shortTablesWhole = true);
  // Every top-level table of the document without heading rows and of at most `maxRows` rows is
  // kept on one page: each row but its last is kept with the next and every row is kept whole. The
  // selection is as it was. Returns how many tables it keeps so.
  int KeepHeaderlessTablesWhole(int maxRows);
  // Every top-level table with heading rows keeps its beginning and its end from standing alone:
  // its first `firstRows` body rows stay on the page of its header (and so of the heading or caption
  // kept with the header), and its last `lastRows` rows on one page, so that no page ends with a
  // heading over a header and one row and none begins with a repeated header over a lone last row
  // ("结论"). The rows that close it, those at its end whose first cell reads one of `closingLabels`
  // ("标准依据", "标准要求", "结论"), go over a page with the last `lastRows` rows before them, so
  // that no page holds the repeated header over those labels alone or over one row of figures and
  // them. A table of at most `wholeRows` body rows is kept on one page whole. Rows are kept whole
  // and with the next; the selection is as it was. Returns how many tables it keeps so.
  int KeepHeadedTableEnds(int firstRows, int lastRows, int wholeRows,
                          const std::vector<std::string>& closingLabels = {});
  // The rows of each group of a top-level table, the rows below one cell merged down (an orientation
  // over its windows, a storey over its rooms), are kept on one page when they are at most `maxRows`:
  // a page never starts inside a group, under the blank rest of its merged cell. A longer group is
  // parted into runs of at most `maxRows` rows (as even as the groups inside it let them be, never
  // inside a group of at most `maxRows`), each kept on one page and each starting with the group's
  // text again in a merged cell of its own, so that the page a group goes on over starts with it.
  // Heading rows take no part. The selection is as it was. Returns the number of groups kept so.
  int KeepMergedGroups(int maxRows);
  // The paragraphs of text right under each heading, up to the next heading or empty paragraph,
  // stay on one page with it when they are at most `maxParagraphs` of `maxChars` characters in all (a
  // section's figures and its check, as the climate zone's degree days, sub-zone and verdict, or
  // "本工程无此项内容"): they are set in a table of one cell without borders or margins, a row kept
  // whole, which the heading is kept with (a run of paragraphs kept each with the next the office
  // suites move over a page only in part when it just overflows one, leaving its heading behind).
  // A run a table follows directly is left to the table. Returns how many sections it keeps so.
  int KeepShortSections(int maxParagraphs, size_t maxChars);
  // The paragraph right before each top-level table, when it is a caption (text of at most
  // `maxChars` characters on its own, as "2.　北向" over a facade's table), is kept with the table:
  // it never ends a page while the table starts the next. Returns how many captions it keeps so.
  int KeepTableCaptions(size_t maxChars);

  // ---- selection and ranges of the writer's document -----------------------------------------------
  long GetSelectionStart();
  long GetSelectionEnd();
  void SelectRange(long start, long end);
  office::Range GetRange(long start, long end);
  // Deletes the selected content (a collapsed selection: the character after it).
  void DeleteSelection();

  // ---- the application -------------------------------------------------------------------------
  void SetVisible(bool visible);
  bool IsVisible() const;
  // The word processor's default documents folder, where documents left open are saved.
  void SetDefaultFilePath(const std::string& folder);
  // Quits the word processor without saving; the writer lets go of it.
  void Quit();

  office::WordApp* App() const { return m_app.get(); }
  const std::shared_ptr<office::Document>& GetDocument() const { return m_doc; }
  // Makes `doc` the writer's document again (after NewFromTemplate) and activates it.
  void SetDocument(std::shared_ptr<office::Document> doc);

protected:
  // The selection of the writer's document; an error when the writer has no document.
  office::Selection& Sel() const;
  office::Document& Doc() const;

  std::shared_ptr<office::WordApp> m_app;
  std::shared_ptr<office::Document> m_doc;
};

// Closes a document without saving; an error is shown and skipped.
void CloseWordDocument(office::Document* doc);
