// ReportTemplateGen.cpp - writes the report templates of the installation ("sys\STD\建筑节能计算报告.dotx",
// "sys\ReportRef.docx", the spreadsheet template "sys\STD\耗电指数.xltx") from their readable UTF-8
// source (data/sys/src/ReportTemplates.txt).
//
//   ReportTemplateGen <source> <data folder>
//
// Source lines (blank lines and lines starting with "#" are skipped):
//   FILE <path below the data folder> TEMPLATE|DOCUMENT   starts a file (the path may hold spaces)
//   TITLE <text>            a centred title line, bold, 22 pt
//   LINE <text>             a paragraph; "{name}" in it is a bookmark that reads "－" until filled,
//                           "{name=text}" one that reads the text (which may be empty)
//   HEADING <level> <text>  a heading of level 1 to 4 (the numbered heading styles); bookmarks as
//                           in LINE
//   NUMBERING OFF           (first in a document) its heading styles are not numbered: the
//                           headings carry their own numbers
//   MARK <name> <text>      a paragraph holding a bookmark over <text> ("目录", "二维码", "计算依据")
//   TOC                     a contents field (levels 1 to 3) under the bookmark "目录"
//   PAGEBREAK               a page break
//   TABLE                   a table: ROW lines follow until END, cells separated by "|", a cell
//   ROW a|b|...             "{name}" is a bookmark reading "－"; the first column is shaded
//   HEAD <n>                (inside a table) the first n rows are its header, shaded and centred,
//                           instead of the first column
//   WIDTHS w1|w2|...        (inside a table) the column widths in points
//   MERGE r1 c1 r2 c2       (inside a table) cells (r1, c1) to (r2, c2) become one, after the rows
//                           are written (write a merged cell's text into its first cell)
//   KEEP r1 r2              (inside a table) rows r1 to r2 stay on one page: each but the last kept
//                           with the next, every row of the table kept whole (a form's checks with
//                           their overall conclusion)
//   END
//   NOTE <name> <text>      a paragraph whose text is the bookmark <name> (the reference notes)
//   SPAN <name>             starts a bookmark over the paragraphs up to ENDSPAN (a block a report
//   ENDSPAN <name>          copies, such as "DataTab")
// Text files (a template's bookmark index):
//   FILE <path> TEXT        starts a UTF-8 text file
//   FILE <path> TEXT936     the same, written in code page 936 (the review forms' alias files)
//   TEXT <text>             one line of it, as it stands (CR LF line ends in a TEXT936 file)
// Spreadsheet templates:
//   FILE <path> WORKBOOK    starts a spreadsheet template (saved as a template package)
//   SHEET <name>            appends a worksheet of that name
//   CELL <row> <col> <text> a label in the last worksheet (row and column from 1)
//   NAME <name> <ref>       a defined name of the workbook ("=Sheet1!$B$2"): a review-form field
//   FITWIDTH                the last worksheet printed one page wide (as many pages down as it takes)
// Pictures (report pictures, tool bar bitmaps) and slides, drawn from slide records (CSlide.h):
//   FILE <path> PICTURE     starts a picture: a bitmap file by the extension (".bmp", ".png",
//                           ".jpg"), the slide below painted to fit it, texts and lines in black
//   PIXELS <w> <h>          its size in pixels (required)
//   BACKGROUND <r> <g> <b>  its background (white when not given)
//   SLIDE ... and the other slide records: the drawing
//   FILE <path> SLIDE       starts a slide file: the slide records that follow, checked and written
// Drawing forms (a review form placed in the drawing):
//   FILE <path> DRAWING     starts a drawing (".dwx")
//   DTEXT <x> <y> <height> <layer> <text>   a single-line text (mm) on the layer; on "报审表属性"
//                           the text is a field name
//   DSHEET <x> <y> <row height> <column width> <layer>   a drawing table whose upper-left corner is
//   ROW a|b|...             at (x, y) on the layer: ROW lines follow until END, one per table row
//   END
// The styles and the outline numbering are written into the package directly: headings 1 to 4,
// numbered "1", "1.1", "1.1.1", "1.1.1.1".
#include "office/OoxmlPackage.h"
#include "office/SheetRange.h"
#include "office/Workbook.h"
#include "office/Worksheet.h"
#include "office/WordApp.h"
#include "office/WordDocument.h"
#include "office/WordRange.h"
#include "office/WordSelection.h"
#include "office/WordTable.h"

#include "base/Cp936.h"

#include "draftkernel/BitmapFile.h"
#include "draftkernel/CSlide.h"

#include "ui/CBitmap.h"
#include "ui/CDC.h"

#include "base/FileIO.h"

#include "cad/AcDbDatabase.h"
#include "cad/AcDbText.h"
#include "draftkernel/ArchEntities.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/StdLayers.h"
#include "draftkernel/TDbSheet.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char* const kRelBase = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
const char* const kDash = "－";

std::string Styles(bool numbered) {
  std::string x =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
      "<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"Times New Roman\" w:hAnsi=\"Times New Roman\""
      " w:eastAsia=\"宋体\"/><w:sz w:val=\"21\"/><w:lang w:eastAsia=\"zh-CN\"/></w:rPr></w:rPrDefault></w:docDefaults>"
      "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/>"
      "<w:pPr><w:spacing w:line=\"360\" w:lineRule=\"auto\"/></w:pPr><w:rPr><w:sz w:val=\"21\"/></w:rPr></w:style>";
  const char* sizes[] = {"32", "30", "28", "24"};
  for (int level = 1; level <= 4; ++level) {
    const std::string l = std::to_string(level);
    x += "<w:style w:type=\"paragraph\" w:styleId=\"Heading" + l + "\"><w:name w:val=\"heading " + l +
         "\"/><w:basedOn w:val=\"Normal\"/><w:next w:val=\"Normal\"/><w:qFormat/><w:pPr><w:keepNext/>"
         "<w:spacing w:before=\"240\" w:after=\"120\"/>" +
         (numbered ? "<w:numPr><w:ilvl w:val=\"" + std::to_string(level - 1) + "\"/><w:numId w:val=\"1\"/></w:numPr>"
                   : std::string()) +
         "<w:outlineLvl w:val=\"" + std::to_string(level - 1) +
         "\"/></w:pPr><w:rPr><w:rFonts w:eastAsia=\"黑体\"/><w:b/><w:sz w:val=\"" + sizes[level - 1] +
         "\"/></w:rPr></w:style>";
  }
  for (int level = 1; level <= 3; ++level) {
    const std::string l = std::to_string(level);
    x += "<w:style w:type=\"paragraph\" w:styleId=\"TOC" + l + "\"><w:name w:val=\"toc " + l +
         "\"/><w:basedOn w:val=\"Normal\"/><w:next w:val=\"Normal\"/><w:pPr><w:ind w:left=\"" +
         std::to_string((level - 1) * 420) + "\"/></w:pPr></w:style>";
  }
  x += "<w:style w:type=\"table\" w:default=\"1\" w:styleId=\"TableNormal\"><w:name w:val=\"Normal Table\"/>"
       "<w:tblPr><w:tblCellMar><w:left w:w=\"108\" w:type=\"dxa\"/><w:right w:w=\"108\" w:type=\"dxa\"/>"
       "</w:tblCellMar></w:tblPr></w:style>";
  return x + "</w:styles>";
}

std::string Numbering() {
  std::string x =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<w:numbering xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
      "<w:abstractNum w:abstractNumId=\"0\"><w:multiLevelType w:val=\"multilevel\"/>";
  const char* texts[] = {"%1", "%1.%2", "%1.%2.%3", "%1.%2.%3.%4"};
  for (int level = 0; level < 4; ++level)
    x += "<w:lvl w:ilvl=\"" + std::to_string(level) +
         "\"><w:start w:val=\"1\"/><w:numFmt w:val=\"decimal\"/><w:pStyle w:val=\"Heading" +
         std::to_string(level + 1) + "\"/><w:suff w:val=\"space\"/><w:lvlText w:val=\"" + texts[level] +
         "\"/><w:lvlJc w:val=\"left\"/></w:lvl>";
  return x + "</w:abstractNum><w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num></w:numbering>";
}

struct Output {
  std::string path;
  bool isTemplate = false;
  std::shared_ptr<office::Document> doc;
  std::shared_ptr<office::Workbook> book;
  bool isText = false;
  std::string text;
  bool cp936 = false;
  std::shared_ptr<AcDbDatabase> drawing;
  bool numbered = true; // the heading styles' outline numbering
  // A picture or a slide: the slide records collected in `text`.
  bool isPicture = false, isSlide = false;
  std::vector<int> sourceLines; // the source's line of each collected record
  int width = 0, height = 0;
  COLORREF background = RGB(255, 255, 255);
};

// A table of a document as its source gives it.
struct TableSource {
  std::vector<std::vector<std::string>> rows;
  int headRows = 0;
  std::vector<double> widths;
  std::vector<std::array<int, 4>> merges;
  std::vector<std::array<int, 2>> keeps; // rows kept on one page, first and last
};

// A drawing table on a layer of the drawing, its rows as given (cells as written, the table as wide
// as its widest row).
struct DrawingSheet {
  double x = 0, y = 0, rowHeight = 0, colWidth = 0;
  std::string layer;
};

bool AddDrawingEntity(AcDbDatabase& db, AcDbEntity* ent, const std::string& layer) {
  ent->setLayer(AssureLayer(layer, 0, &db));
  if (!AddToModelSpace(ent, 1, &db).isNull())
    return true;
  delete ent;
  return false;
}

bool WriteDrawingSheet(AcDbDatabase& db, const DrawingSheet& at, const std::vector<std::vector<std::string>>& rows) {
  size_t cols = 0;
  for (const auto& r : rows)
    cols = std::max(cols, r.size());
  if (rows.empty() || cols == 0)
    return false;
  auto* sheet = new TDbSheet;
  if (sheet->InitSheet(static_cast<int>(rows.size()), static_cast<int>(cols), at.rowHeight, at.colWidth) != Acad::eOk) {
    delete sheet;
    return false;
  }
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c)
      sheet->SetText(static_cast<int>(r), static_cast<int>(c), rows[r][c]);
  sheet->SetInsertPoint(XPoint(at.x, at.y));
  return AddDrawingEntity(db, sheet, at.layer);
}

// A bookmark of the source, "{name}" or "{name=text}": its name and the text it reads ("－" unless
// given).
struct BookmarkSource {
  std::string name, text;
};

BookmarkSource ParseBookmark(const std::string& inner) {
  const size_t eq = inner.find('=');
  if (eq == std::string::npos)
    return {inner, kDash};
  return {inner.substr(0, eq), inner.substr(eq + 1)};
}

// Types `text` at the cursor, turning each "{name}" into a bookmark over "－" and each
// "{name=text}" into one over the text.
void TypeWithBookmarks(office::Document& doc, const std::string& text) {
  office::Selection& sel = doc.GetSelection();
  size_t from = 0;
  while (from < text.size()) {
    const size_t open = text.find('{', from);
    const size_t close = open == std::string::npos ? std::string::npos : text.find('}', open);
    if (close == std::string::npos) {
      sel.TypeText(text.substr(from));
      return;
    }
    if (open > from)
      sel.TypeText(text.substr(from, open - from));
    const BookmarkSource mark = ParseBookmark(text.substr(open + 1, close - open - 1));
    const size_t at = sel.Start();
    if (!mark.text.empty())
      sel.TypeText(mark.text);
    doc.AddBookmark(mark.name, doc.MakeRange(at, sel.Start()));
    from = close + 1;
  }
}

std::vector<std::string> SplitCells(const std::string& row) {
  std::vector<std::string> cells;
  size_t from = 0;
  for (;;) {
    const size_t bar = row.find('|', from);
    cells.push_back(row.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
    if (bar == std::string::npos)
      return cells;
    from = bar + 1;
  }
}

void WriteTable(office::Document& doc, const TableSource& source) {
  const auto& rows = source.rows;
  size_t cols = 0;
  for (const auto& r : rows)
    cols = std::max(cols, r.size());
  office::Selection& sel = doc.GetSelection();
  office::Table table = doc.AddTable(sel.GetRange(), static_cast<int>(rows.size()), static_cast<int>(cols));
  // Cells are filled from the last to the first so that earlier positions do not move.
  for (int r = static_cast<int>(rows.size()); r >= 1; --r) {
    for (int c = static_cast<int>(rows[r - 1].size()); c >= 1; --c) {
      const std::string& text = rows[r - 1][c - 1];
      office::Range cell = table.CellRange(r, c);
      if (text.size() > 2 && text.front() == '{' && text.back() == '}') {
        const BookmarkSource mark = ParseBookmark(text.substr(1, text.size() - 2));
        cell.SetText(mark.text);
        doc.AddBookmark(mark.name, doc.MakeRange(cell.Start(), cell.End()));
      } else {
        cell.SetText(text);
      }
      if (source.headRows > 0 ? r <= source.headRows : c == 1)
        table.SetCellShading(r, c, 0xE6E6E6);
      if (r <= source.headRows)
        table.CellRange(r, c).SetAlignment(1);
    }
  }
  for (size_t c = 0; c < source.widths.size() && c < cols; ++c)
    table.SetColumnWidth(static_cast<int>(c) + 1, source.widths[c]);
  // A header repeats on every page the table continues on and stays with the row after it; rows
  // are kept whole.
  if (source.headRows > 0) {
    table.SetHeadingRows(source.headRows);
    table.SetAllowRowBreak(false);
    for (int r = 1; r <= table.HeadingRows(); ++r) {
      table.SelectRow(r);
      sel.SetKeepWithNext(true);
    }
  }
  for (const auto& k : source.keeps) {
    table.SetAllowRowBreak(false);
    for (int r = k[0]; r < k[1]; ++r) {
      table.SelectRow(r);
      sel.SetKeepWithNext(true);
    }
  }
  // Merged from the last to the first, so that the cells of a row not yet merged keep their places.
  for (auto m = source.merges.rbegin(); m != source.merges.rend(); ++m)
    table.MergeCells((*m)[0], (*m)[1], (*m)[2], (*m)[3]);
  sel.EndKey(6, 0);
}

// Paints the picture's slide into a bitmap of its size and saves it by the file's extension.
bool WritePicture(const Output& out, const std::string& path, std::string& error) {
  CSlide slide;
  if (!slide.Parse(out.text, error))
    return false;
  if (out.width <= 0 || out.height <= 0) {
    error = "PIXELS <w> <h> missing";
    return false;
  }
  CBitmap bmp;
  if (!bmp.CreateBitmap(out.width, out.height)) {
    error = "the bitmap cannot be made";
    return false;
  }
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  dc.SelectObject(&bmp);
  slide.Paint(dc, CRect(0, 0, out.width, out.height), out.background, RGB(0, 0, 0));
  dc.DeleteDC();
  return SaveBitmapToFile(bmp, path, &error);
}

bool Finish(Output& out, const std::string& dataDir) {
  // The folder of the file is made when it is missing (a new folder of the installation).
  if (out.isText || out.book || out.doc || out.drawing || out.isPicture || out.isSlide) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(dataDir + "/" + out.path).parent_path(), ec);
  }
  if (out.isPicture || out.isSlide) {
    const std::string path = dataDir + "/" + out.path;
    std::string error;
    CSlide slide;
    const bool ok = out.isPicture ? WritePicture(out, path, error)
                                  : slide.Parse(out.text, error) && WriteFileAtomic(path, slide.ToText(), &error);
    if (!ok) {
      // A slide's "第N行" is the N-th record collected: named by its line of the source.
      int n = 0;
      const std::string colon = "：";
      if (std::sscanf(error.c_str(), "第%d行", &n) == 1 && n >= 1 && static_cast<size_t>(n) <= out.sourceLines.size() &&
          error.find(colon) != std::string::npos)
        error = "source line " + std::to_string(out.sourceLines[n - 1]) + ": " + error.substr(error.find(colon) + colon.size());
      std::cerr << path << ": " << error << "\n";
      return false;
    }
    std::cout << path << "\n";
    return true;
  }
  if (out.isText) {
    const std::string path = dataDir + "/" + out.path;
    std::string bytes = out.text;
    if (out.cp936 && !Cp936FromUtf8(out.text, bytes)) {
      std::cerr << path << ": a text outside code page 936\n";
      return false;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << bytes;
    if (!file.flush()) {
      std::cerr << path << ": cannot write\n";
      return false;
    }
    std::cout << path << "\n";
    return true;
  }
  if (out.drawing) {
    const std::string path = dataDir + "/" + out.path;
    if (out.drawing->saveAs(path.c_str()) != Acad::eOk) {
      std::cerr << path << ": " << out.drawing->lastError() << "\n";
      return false;
    }
    std::cout << path << "\n";
    return true;
  }
  if (out.book) {
    const std::string path = dataDir + "/" + out.path;
    out.book->SaveAs(path, 54);
    std::cout << path << "\n";
    return true;
  }
  if (!out.doc)
    return true;
  const std::string path = dataDir + "/" + out.path;
  out.doc->SaveAs(path, out.isTemplate ? 1 : 16);
  office::OoxmlPackage pkg;
  std::string error;
  if (!pkg.Load(path, error)) {
    std::cerr << path << ": " << error << "\n";
    return false;
  }
  std::string stylesPart = "word/styles.xml";
  auto rels = pkg.Rels("word/document.xml");
  bool hasNumbering = false;
  for (const office::PackageRel& r : rels) {
    if (r.type == std::string(kRelBase) + "styles")
      stylesPart = r.target;
    if (r.type == std::string(kRelBase) + "numbering")
      hasNumbering = true;
  }
  pkg.SetPart(stylesPart, Styles(out.numbered), "application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml");
  pkg.SetPart("word/numbering.xml", Numbering(),
              "application/vnd.openxmlformats-officedocument.wordprocessingml.numbering+xml");
  if (!hasNumbering)
    rels.push_back({"rIdNumbering", std::string(kRelBase) + "numbering", "word/numbering.xml", false});
  pkg.SetRels("word/document.xml", rels);
  if (!pkg.Save(path, error)) {
    std::cerr << path << ": " << error << "\n";
    return false;
  }
  std::cout << path << "\n";
  return true;
}

std::string Rest(const std::string& line, size_t words) {
  size_t at = 0;
  for (size_t i = 0; i < words; ++i) {
    at = line.find(' ', at);
    if (at == std::string::npos)
      return {};
    ++at;
  }
  return line.substr(at);
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: ReportTemplateGen <source> <data folder>\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << argv[1] << ": cannot read\n";
    return 1;
  }
  const std::string dataDir = argv[2];
  try {
    office::WordApp app;
    Output out;
    TableSource table;
    bool inTable = false;
    DrawingSheet sheetAt;
    std::map<std::string, size_t> spans; // open SPAN bookmarks and where they start
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
      ++lineNo;
      if (!line.empty() && line.back() == '\r')
        line.pop_back();
      if (line.empty() || line[0] == '#')
        continue;
      std::istringstream words(line);
      std::string op;
      words >> op;
      if (inTable) {
        if (op == "ROW") {
          table.rows.push_back(SplitCells(Rest(line, 1)));
          continue;
        }
        if (op == "HEAD" && !out.drawing) {
          words >> table.headRows;
          if (!words || table.headRows < 1) {
            std::cerr << argv[1] << ":" << lineNo << ": HEAD <rows> expected\n";
            return 1;
          }
          continue;
        }
        if (op == "WIDTHS" && !out.drawing) {
          for (const std::string& w : SplitCells(Rest(line, 1))) {
            char* stop = nullptr;
            const double v = std::strtod(w.c_str(), &stop);
            if (stop == w.c_str() || *stop != '\0' || !(v > 0)) {
              std::cerr << argv[1] << ":" << lineNo << ": a width in points expected, not \"" << w << "\"\n";
              return 1;
            }
            table.widths.push_back(v);
          }
          continue;
        }
        if (op == "MERGE" && !out.drawing) {
          std::array<int, 4> m{};
          words >> m[0] >> m[1] >> m[2] >> m[3];
          if (!words || m[0] < 1 || m[1] < 1 || m[2] < m[0] || m[3] < m[1]) {
            std::cerr << argv[1] << ":" << lineNo << ": MERGE <r1> <c1> <r2> <c2> expected\n";
            return 1;
          }
          table.merges.push_back(m);
          continue;
        }
        if (op == "KEEP" && !out.drawing) {
          std::array<int, 2> k{};
          words >> k[0] >> k[1];
          if (!words || k[0] < 1 || k[1] <= k[0]) {
            std::cerr << argv[1] << ":" << lineNo << ": KEEP <first row> <last row> expected\n";
            return 1;
          }
          table.keeps.push_back(k);
          continue;
        }
        if (op != "END") {
          std::cerr << argv[1] << ":" << lineNo << ": ROW or END expected\n";
          return 1;
        }
        if (out.drawing) {
          if (!WriteDrawingSheet(*out.drawing, sheetAt, table.rows)) {
            std::cerr << argv[1] << ":" << lineNo << ": the drawing table could not be made\n";
            return 1;
          }
        } else {
          for (const auto& m : table.merges)
            if (static_cast<size_t>(m[2]) > table.rows.size()) {
              std::cerr << argv[1] << ":" << lineNo << ": a merge beyond the table's rows\n";
              return 1;
            }
          for (const auto& k : table.keeps)
            if (static_cast<size_t>(k[1]) > table.rows.size()) {
              std::cerr << argv[1] << ":" << lineNo << ": rows kept beyond the table's rows\n";
              return 1;
            }
          WriteTable(*out.doc, table);
        }
        table = TableSource();
        inTable = false;
        continue;
      }
      if (op == "FILE") {
        if (!Finish(out, dataDir))
          return 1;
        // The kind is the last word: a path may hold spaces ("...(SZJG 29—2009).dotx").
        std::string rest, path, kind;
        std::getline(words >> std::ws, rest);
        const std::size_t space = rest.find_last_of(' ');
        if (space != std::string::npos) {
          path = rest.substr(0, space);
          kind = rest.substr(space + 1);
        } else {
          path = rest;
        }
        spans.clear();
        if (kind == "PICTURE" || kind == "SLIDE") {
          out = Output();
          out.path = path;
          out.isPicture = kind == "PICTURE";
          out.isSlide = kind == "SLIDE";
          continue;
        }
        if (kind == "DRAWING") {
          RegisterArchEntities();
          out = Output();
          out.path = path;
          out.drawing = std::make_shared<AcDbDatabase>(true, true);
          continue;
        }
        out = Output();
        out.path = path;
        if (kind == "WORKBOOK") {
          out.isTemplate = true;
          out.book = std::make_shared<office::Workbook>();
        } else if (kind == "TEXT" || kind == "TEXT936") {
          out.isText = true;
          out.cp936 = kind == "TEXT936";
        } else {
          out.isTemplate = kind == "TEMPLATE";
          out.doc = app.AddDocument();
        }
        continue;
      }
      if (out.isPicture || out.isSlide) {
        if (out.isPicture && op == "PIXELS") {
          words >> out.width >> out.height;
          if (!words || out.width < 1 || out.height < 1) {
            std::cerr << argv[1] << ":" << lineNo << ": PIXELS <w> <h> expected\n";
            return 1;
          }
        } else if (out.isPicture && op == "BACKGROUND") {
          int r = -1, g = -1, b = -1;
          words >> r >> g >> b;
          if (!words || r < 0 || r > 255 || g < 0 || g > 255 || b < 0 || b > 255) {
            std::cerr << argv[1] << ":" << lineNo << ": BACKGROUND <r> <g> <b> expected\n";
            return 1;
          }
          out.background = RGB(r, g, b);
        } else {
          out.text += line + "\n"; // a slide record, checked when the file is written
          out.sourceLines.push_back(lineNo);
        }
        continue;
      }
      if (out.isText) {
        if (op != "TEXT") {
          std::cerr << argv[1] << ":" << lineNo << ": TEXT expected\n";
          return 1;
        }
        out.text += Rest(line, 1) + (out.cp936 ? "\r\n" : "\n");
        continue;
      }
      if (out.drawing) {
        if (op == "DTEXT") {
          double x = 0, y = 0, height = 0;
          std::string layer;
          words >> x >> y >> height >> layer;
          const std::string text = Rest(line, 5);
          if (!words || height <= 0 || text.empty()) {
            std::cerr << argv[1] << ":" << lineNo << ": DTEXT <x> <y> <height> <layer> <text> expected\n";
            return 1;
          }
          if (!AddDrawingEntity(*out.drawing, new AcDbText(AcGePoint3d(x, y, 0), text.c_str(), AcDbObjectId(), height),
                                layer)) {
            std::cerr << argv[1] << ":" << lineNo << ": the text could not be added\n";
            return 1;
          }
        } else if (op == "DSHEET") {
          words >> sheetAt.x >> sheetAt.y >> sheetAt.rowHeight >> sheetAt.colWidth;
          sheetAt.layer = Rest(line, 5);
          if (!words || sheetAt.rowHeight <= 0 || sheetAt.colWidth <= 0 || sheetAt.layer.empty()) {
            std::cerr << argv[1] << ":" << lineNo << ": DSHEET <x> <y> <row height> <column width> <layer> expected\n";
            return 1;
          }
          inTable = true;
        } else {
          std::cerr << argv[1] << ":" << lineNo << ": DTEXT or DSHEET expected\n";
          return 1;
        }
        continue;
      }
      if (out.book) {
        if (op == "SHEET") {
          out.book->AddSheet(Rest(line, 1));
        } else if (op == "CELL" && out.book->SheetCount() > 0) {
          int row = 0, col = 0;
          words >> row >> col;
          if (row < 1 || col < 1) {
            std::cerr << argv[1] << ":" << lineNo << ": row and column from 1 expected\n";
            return 1;
          }
          out.book->Sheet(out.book->SheetCount()).Cells(row, col).SetValue(Rest(line, 3));
        } else if (op == "NAME") {
          std::string name, ref;
          words >> name >> ref;
          out.book->AddName(name, ref);
        } else if (op == "FITWIDTH" && out.book->SheetCount() > 0) {
          office::SheetPageSetup page;
          page.fitToPage = true;
          page.pagesWide = 1;
          page.pagesTall = 0;
          out.book->Sheet(out.book->SheetCount()).SetPageSetup(page);
        } else {
          std::cerr << argv[1] << ":" << lineNo << ": SHEET, CELL, NAME or FITWIDTH expected\n";
          return 1;
        }
        continue;
      }
      if (!out.doc) {
        std::cerr << argv[1] << ":" << lineNo << ": FILE expected\n";
        return 1;
      }
      office::Document& doc = *out.doc;
      office::Selection& sel = doc.GetSelection();
      if (op == "TITLE") {
        sel.SetStyle("Normal");
        sel.SetAlignment(1);
        sel.SetBold(true);
        sel.SetSize(22);
        TypeWithBookmarks(doc, Rest(line, 1));
        sel.TypeText("\n");
        sel.SetBold(false);
        sel.SetSize(10.5);
        sel.SetAlignment(0);
      } else if (op == "LINE") {
        sel.SetStyle("Normal");
        TypeWithBookmarks(doc, Rest(line, 1));
        sel.TypeText("\n");
      } else if (op == "HEADING") {
        int level = 1;
        words >> level;
        sel.SetStyle(-1 - (level < 1 ? 1 : level > 4 ? 4 : level)); // built-in heading 1 to 4
        TypeWithBookmarks(doc, Rest(line, 2));
        sel.TypeText("\n");
        sel.SetStyle("Normal");
      } else if (op == "MARK" || op == "NOTE") {
        std::string name;
        words >> name;
        sel.SetStyle("Normal");
        const size_t at = sel.Start();
        sel.TypeText(Rest(line, 2));
        doc.AddBookmark(name, doc.MakeRange(at, sel.Start()));
        sel.TypeText("\n");
      } else if (op == "TOC") {
        sel.SetStyle("Normal");
        const size_t at = sel.Start();
        doc.InsertField(sel.GetRange(), "TOC \\o \"1-3\" \\h \\z \\u");
        sel.EndKey(6, 0);
        doc.AddBookmark("目录", doc.MakeRange(at, sel.Start()));
        sel.TypeText("\n");
      } else if (op == "NUMBERING") {
        if (Rest(line, 1) != "OFF") {
          std::cerr << argv[1] << ":" << lineNo << ": NUMBERING OFF expected\n";
          return 1;
        }
        out.numbered = false;
      } else if (op == "PAGEBREAK") {
        sel.InsertBreak(7);
      } else if (op == "TABLE") {
        inTable = true;
      } else if (op == "SPAN") {
        spans[Rest(line, 1)] = sel.Start();
      } else if (op == "ENDSPAN") {
        auto it = spans.find(Rest(line, 1));
        if (it == spans.end()) {
          std::cerr << argv[1] << ":" << lineNo << ": ENDSPAN without SPAN\n";
          return 1;
        }
        doc.AddBookmark(it->first, doc.MakeRange(it->second, sel.Start()));
        spans.erase(it);
      } else {
        std::cerr << argv[1] << ":" << lineNo << ": unknown line \"" << op << "\"\n";
        return 1;
      }
    }
    if (inTable) {
      std::cerr << argv[1] << ": END missing\n";
      return 1;
    }
    return Finish(out, dataDir) ? 0 : 1;
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
}
