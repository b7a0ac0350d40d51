// WriterTestSupport.cpp - the report template and picture fixtures of the writer tests.
#include "WriterTestSupport.h"

#include "office/OoxmlPackage.h"
#include "office/WordDocument.h"

namespace writertest {
namespace {

// Ends in a slash because the last word of a relationship type is appended directly, both to find
// the styles part and to add the numbering one.
const char* const kRelBase = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

// Normal, and headings 1 to 3 as a word processor in Chinese stores them: ids "1" to "3", built-in
// names, each numbered at its level of list 1.
std::string Styles() {
  std::string x =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
      "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/>"
      "<w:rPr><w:sz w:val=\"21\"/></w:rPr></w:style>";
  // Font sizes in half-points, so "32" is 16 pt.
  const char* sizes[] = {"32", "30", "28"};
  for (int level = 1; level <= 3; ++level) {
    const std::string l = std::to_string(level);
    // Style ids count from 1 but list and outline levels from 0: heading 2 gets id "2" with ilvl
    // and outlineLvl 1. The ids must match the pStyle values in Numbering(), and numId its w:num.
    x += "<w:style w:type=\"paragraph\" w:styleId=\"" + l + "\"><w:name w:val=\"heading " + l +
         "\"/><w:basedOn w:val=\"Normal\"/><w:next w:val=\"Normal\"/><w:qFormat/><w:pPr><w:keepNext/>"
         "<w:numPr><w:ilvl w:val=\"" + std::to_string(level - 1) +
         "\"/><w:numId w:val=\"1\"/></w:numPr><w:outlineLvl w:val=\"" + std::to_string(level - 1) +
         "\"/></w:pPr><w:rPr><w:b/><w:sz w:val=\"" + sizes[level - 1] + "\"/></w:rPr></w:style>";
  }
  return x + "</w:styles>";
}

// One outline list: "1", "1.1", "1.1.1", each level tied to its heading style.
std::string Numbering() {
  std::string x =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<w:numbering xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
      "<w:abstractNum w:abstractNumId=\"0\"><w:multiLevelType w:val=\"multilevel\"/>";
  // Each %n stands for the current number of level n, so the first heading 2 under the first
  // heading 1 reads "1.1"; the space suffix then gives the "1.1 围护结构" that the LibreOffice test
  // looks for.
  const char* texts[] = {"%1", "%1.%2", "%1.%2.%3"};
  for (int level = 0; level < 3; ++level)
    x += "<w:lvl w:ilvl=\"" + std::to_string(level) +
         "\"><w:start w:val=\"1\"/><w:numFmt w:val=\"decimal\"/><w:pStyle w:val=\"" +
         std::to_string(level + 1) + "\"/><w:suff w:val=\"space\"/><w:lvlText w:val=\"" + texts[level] +
         "\"/><w:lvlJc w:val=\"left\"/></w:lvl>";
  return x + "</w:abstractNum><w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num></w:numbering>";
}

// Appends the low `bytes` bytes of v, lowest first: 54 in 4 bytes becomes 36 00 00 00 in hex.
// `bytes` must not exceed 4, since a shift by 32 bits or more is undefined.
void Le(std::string& out, unsigned v, int bytes) {
  for (int i = 0; i < bytes; ++i)
    out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

} // namespace

std::string MakeReportTemplate(const TempFolder& dir) {
  office::WordApp app;
  auto doc = app.AddDocument();
  office::Selection& sel = doc->GetSelection();
  sel.TypeText("建筑节能计算报告书\n项目名称：");
  // Taken before the placeholder is typed, so that the bookmark spans the bracketed text and not
  // the label before it.
  size_t at = sel.Start();
  sel.TypeText("[项目名称]");
  doc->AddBookmark("项目名称", doc->MakeRange(at, sel.Start()));
  sel.TypeText("\n日期：");
  at = sel.Start();
  sel.TypeText("[日期]");
  doc->AddBookmark("日期", doc->MakeRange(at, sel.Start()));
  sel.TypeText("\n");
  const std::string dotx = dir.File("节能报告.dotx");
  doc->SaveAs(dotx, 1);

  // The styles and the outline list of the template, as its word processor would store them.
  office::OoxmlPackage pkg;
  std::string error;
  EXPECT_TRUE(pkg.Load(dotx, error)) << error;
  // Used only when the document has no styles relationship; otherwise its target names the part to
  // replace.
  std::string stylesPart = "word/styles.xml";
  auto rels = pkg.Rels("word/document.xml");
  for (const office::PackageRel& r : rels)
    if (r.type == std::string(kRelBase) + "styles")
      stylesPart = r.target;
  pkg.SetPart(stylesPart, Styles(),
              "application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml");
  pkg.SetPart("word/numbering.xml", Numbering(),
              "application/vnd.openxmlformats-officedocument.wordprocessingml.numbering+xml");
  // A part is found through its relationship, so without this entry the numId in the heading
  // styles would lead to no list.
  rels.push_back({"rIdFixtureNumbering", std::string(kRelBase) + "numbering", "word/numbering.xml", false});
  pkg.SetRels("word/document.xml", rels);
  EXPECT_TRUE(pkg.Save(dotx, error)) << error;
  // The returned name ends in .dot while the file saved above ends in .dotx, so the writer's Open
  // has to get from one to the other.
  return dir.File("节能报告.dot");
}

std::string MakeBmp(int width, int height, unsigned rgb) {
  // Rows are padded to a multiple of 4 bytes: width 5 needs 15 and takes 16, width 64 fills 192
  // exactly.
  const int rowBytes = (width * 3 + 3) / 4 * 4;
  // The pixels start after 54 bytes, a 14-byte file header and a 40-byte info header; 64 x 32
  // gives 54 + 6144 = 6198.
  const unsigned size = 54 + static_cast<unsigned>(rowBytes * height);
  std::string bmp = "BM";
  Le(bmp, size, 4);
  Le(bmp, 0, 4);
  Le(bmp, 54, 4);
  Le(bmp, 40, 4); // BITMAPINFOHEADER
  Le(bmp, static_cast<unsigned>(width), 4);
  // A positive height means rows stored bottom up, which makes no difference in a picture of one
  // colour.
  Le(bmp, static_cast<unsigned>(height), 4);
  Le(bmp, 1, 2);
  Le(bmp, 24, 2);
  Le(bmp, 0, 4);
  Le(bmp, static_cast<unsigned>(rowBytes * height), 4);
  Le(bmp, 2835, 4); // 72 dpi
  Le(bmp, 2835, 4);
  Le(bmp, 0, 4);
  Le(bmp, 0, 4);
  for (int y = 0; y < height; ++y) {
    std::string row;
    for (int x = 0; x < width; ++x) {
      // 0x2060C0 is stored as C0, 60, 20.
      row += static_cast<char>(rgb & 0xFF); // blue, green, red
      row += static_cast<char>((rgb >> 8) & 0xFF);
      row += static_cast<char>((rgb >> 16) & 0xFF);
    }
    row.resize(static_cast<size_t>(rowBytes), '\0');
    bmp += row;
  }
  return bmp;
}

} // namespace writertest
