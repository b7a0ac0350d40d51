// WordFormats.h - the items and formats of a word-processor document's story.
//
// A story is a flat sequence of items, as the word processor's object model sees it: a position
// is an index into that sequence, a range is a pair of positions. An item is a character of text
// (a Unicode code point) or one of the marks below; marks lie beyond U+10FFFF so no text can be
// taken for one. Tables are delimited by table start and end marks; a cell's content ends with a
// cell mark, which also acts as the paragraph mark of its last paragraph; a row ends with a row mark.
//
// Colours are RGB with red in the lowest byte (0x00BBGGRR); alignments 0 left, 1 centre, 2 right,
// 3 justify; sizes in points; table widths in points; border line widths in eighths of a point.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace office {

enum StoryMark : char32_t {
  kParaEnd = 0x110000, // paragraph mark
  kCellEnd,            // end of a table cell (and of its last paragraph)
  kRowEnd,             // end of a table row
  kTableStart,         // start of a table (obj = table id)
  kTableEnd,           // end of a table (obj = table id)
  kSectionEnd,         // section break, next page (ends a paragraph)
  kPageBreak,
  kLineBreak,
  kPicture,            // inline picture (obj = picture id)
  kFieldBegin,         // start of a field's result (obj = field id)
  kFieldEnd,           // end of a field's result (obj = field id)
};

// "Automatic" colour and "no shading".
constexpr uint32_t kAutoColor = 0xFF000000u;
// What a format getter answers when the range holds mixed values.
constexpr int kUndefinedValue = 9999999;

struct CharFormat {
  bool bold = false;
  bool italic = false;
  double size = 0;                // points; 0 = the paragraph style's size
  uint32_t color = kAutoColor;    // 0x00BBGGRR or kAutoColor
  std::string font;               // empty = the style's font
  bool symbol = false;            // a symbol: the character is its code in `font` (w:sym)
  bool operator==(const CharFormat&) const = default;
};

struct ParaFormat {
  std::string style;              // style id; empty = "Normal"
  int align = -1;                 // -1 = the style's alignment
  bool noNumbering = false;       // numbering removed from this paragraph
  // Kept on the page of the paragraph that follows it (ParagraphFormat.KeepWithNext, w:keepNext);
  // false leaves it to the style. In every paragraph of a table row it keeps the row with the next.
  bool keepNext = false;
  bool operator==(const ParaFormat&) const = default;
};

struct CellFormat {
  int gridSpan = 1;               // grid columns the cell spans
  int vMerge = 0;                 // 0 none, 1 starts a vertical merge, 2 continues one
  uint32_t shading = kAutoColor;  // background colour; kAutoColor = none
  int vAlign = -1;                // -1 unset, 0 top, 1 centre, 3 bottom (the object model's values)
  bool operator==(const CellFormat&) const = default;
};

struct StoryItem {
  char32_t ch = 0;
  uint32_t cf = 0;  // character format id
  uint32_t pf = 0;  // paragraph format id (paragraph, cell and section marks)
  uint32_t xf = 0;  // cell format id (cell marks)
  int32_t obj = -1; // table, picture or field id
};

inline bool IsParagraphMark(char32_t c) { return c == kParaEnd || c == kCellEnd || c == kSectionEnd; }
inline bool IsTableMark(char32_t c) {
  return c == kCellEnd || c == kRowEnd || c == kTableStart || c == kTableEnd;
}

// Border items of a table: -1 top, -2 left, -3 bottom, -4 right, -5 horizontal, -6 vertical.
struct TableBorder {
  int lineWidth = 4;           // eighths of a point (4 = 0.5 pt)
  uint32_t color = kAutoColor;
  bool visible = true;
  bool operator==(const TableBorder&) const = default;
};

struct TableProps {
  std::vector<double> gridWidths; // points, one per grid column
  TableBorder borders[6];         // index = -item - 1
  bool shadow = false;
  bool allowAutoFit = true;
  // The first `headingRows` rows are the table's heading: repeated at the top of every page the
  // table continues on (Rows.HeadingFormat, w:tblHeader on each of them).
  int headingRows = 0;
  // A row may be split between two pages (Rows.AllowBreakAcrossPages); false keeps every row whole
  // (w:cantSplit on each row).
  bool allowRowBreak = true;
  // The left and right margins (points) of the table's cells (Table.LeftPadding / RightPadding);
  // negative: the word processor's default, or the narrower ones the figures of its columns need.
  double cellMargin = -1;
};

struct PictureData {
  std::string bytes;
  std::string ext;   // "png", "jpeg", "gif", "bmp", "wmf"
  double widthPt = 0;
  double heightPt = 0;
};

struct FieldData {
  std::string code; // field code, e.g. TOC \o "1-3" \h \z \u
};

// Appends the UTF-8 form of a code point (marks are not text and append nothing).
void AppendUtf8(std::string& out, char32_t c);

// Colour index of the object model (0 auto, 1 black ... 6 red, 7 yellow, 8 white ... 16 grey 25 %)
// to RGB; kAutoColor for 0 or an unknown index.
uint32_t ColorFromIndex(int index);
// The colour index of an RGB colour of the palette; 0 for automatic, kUndefinedValue otherwise.
int IndexFromColor(uint32_t rgb);
// "RRGGBB" of a 0x00BBGGRR colour, "auto" for kAutoColor.
std::string HexColor(uint32_t rgb);
// Parses "RRGGBB" (or "auto"); false when it is neither.
bool ParseHexColor(const std::string& text, uint32_t& rgb);

// Built-in paragraph styles by the object model's index: -1 Normal, -2..-10 Heading 1..9,
// -20..-28 TOC 1..9. Empty id for an unknown index.
std::string BuiltinStyleId(int index);
// Heading level 1..9 of a style id ("Heading2" -> 2), 0 when not a heading.
int HeadingLevel(const std::string& styleId);

} // namespace office
