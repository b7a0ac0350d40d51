// WordRange.h - a range of a word-processor document's story, as the object model's Range.
//
// A range is a live pair of positions: edits elsewhere in the document move it, as they move
// bookmarks and the selection. Setting its text replaces what it covers, and the range then covers
// the new text. Format getters read the first character of the range (the paragraph mark for an
// empty one). Operations on a range of a closed document raise OfficeError.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace office {

class Document;
class Table;

class Range {
public:
  Range() = default;
  Range(Document* doc, size_t start, size_t end);
  Range(const Range& other);
  Range& operator=(const Range& other);
  ~Range();

  Document* Doc() const { return m_doc; }
  size_t Start() const { return m_start; }
  size_t End() const { return m_end; }
  // Positions are clamped to the story; a start beyond the end moves the end too and vice versa.
  void SetStart(size_t pos);
  void SetEnd(size_t pos);
  void SetRange(size_t start, size_t end);
  // Collapses to the start (true) or the end (false).
  void Collapse(bool toStart);

  // The text as the object model gives it: paragraph marks "\r", cell and row marks "\r\a", line
  // breaks "\v", page and section breaks "\f", pictures "\x01"; field codes are left out.
  std::string Text() const;
  // Replaces the range's content by `text` ("\n", "\r" or "\r\n" make paragraphs, "\v" a line break,
  // "\f" a page break). Table structure inside the range stays; only content goes.
  void SetText(const std::string& text);

  // Character formatting of every character in the range, paragraph marks included.
  void SetBold(bool on);
  void SetItalic(bool on);
  void SetSize(double points);
  void SetFontName(const std::string& name);
  void SetColor(uint32_t rgb);
  void SetColorIndex(int index);
  // One step up or down the list of font sizes (5 ... 72 pt; beyond it, 10 pt steps).
  void GrowFont();
  void ShrinkFont();
  bool Bold() const;
  bool Italic() const;
  double Size() const;  // effective size, points
  uint32_t Color() const;
  int ColorIndex() const;
  std::string FontName() const;

  // Paragraph formatting of every paragraph the range touches.
  void SetAlignment(int alignment);
  int Alignment() const;
  // ParagraphFormat.KeepWithNext of the paragraphs the range touches: each is kept on the page of
  // the paragraph after it. The getter answers for the first paragraph.
  void SetKeepWithNext(bool on);
  bool KeepWithNext() const;
  // A built-in style by its index (-1 Normal, -(n+1) Heading n) or a style by name or id.
  void SetStyle(int builtinIndex);
  void SetStyle(const std::string& nameOrId);
  std::string Style() const; // style name, e.g. "heading 1"
  void RemoveNumbers();

  // Tables that overlap the range, outermost first in document order.
  std::vector<Table> Tables() const;
  // Updates the contents fields in the range (and the fields containing it); returns how many.
  int UpdateFields();

private:
  friend class Document;
  void Attach();
  void Detach();
  Document& Live() const;

  Document* m_doc = nullptr;
  size_t m_start = 0;
  size_t m_end = 0;
};

} // namespace office
