// XlsxFile.cpp - SpreadsheetML reader and writer of the workbook model.
#include "office/XlsxFile.h"

#include "office/OoxmlPackage.h"
#include "office/SheetChart.h"
#include "office/Workbook.h"
#include "office/XmlPart.h"

#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "base/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

namespace office {
namespace {

const char kMain[] = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const char kRelNs[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const char kRelBase[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
const char kWorkbookType[] =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml";
const char kTemplateType[] =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.template.main+xml";
const char kSheetType[] =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml";
const char kStylesType[] = "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml";
const char kCoreRel[] =
    "http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties";
const char kCoreType[] = "application/vnd.openxmlformats-package.core-properties+xml";

// A column's stored width counts the 5-pixel cell padding of a 7-pixel digit (characters).
constexpr double kColumnPadding = 5.0 / 7.0;
// Defined names the spreadsheet keeps under the "_xlnm." prefix.
const char* const kBuiltinNames[] = {"Print_Area", "Print_Titles", "Criteria", "Extract",
                                     "Database", "Consolidate_Area", "Sheet_Title"};

const struct {
  int id;
  const char* code;
} kBuiltinFormats[] = {{0, "General"}, {1, "0"},     {2, "0.00"},     {3, "#,##0"},
                       {4, "#,##0.00"}, {9, "0%"},   {10, "0.00%"},   {11, "0.00E+00"},
                       {49, "@"}};

bool RelIs(const PackageRel& r, const char* kind) {
  const size_t slash = r.type.rfind('/');
  return slash != std::string::npos && r.type.compare(slash + 1, std::string::npos, kind) == 0;
}

std::string Argb(uint32_t bgr) {
  return StrFormat("FF%02X%02X%02X", bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

bool ParseArgb(const std::string& text, uint32_t& bgr) {
  if (text.size() != 8 && text.size() != 6)
    return false;
  char* end = nullptr;
  const unsigned long v = std::strtoul(text.c_str(), &end, 16);
  if (*end != '\0')
    return false;
  bgr = ((v >> 16) & 0xFF) | (v & 0xFF00) | ((v & 0xFF) << 16);
  return true;
}

std::string BorderStyleName(const SheetBorder& b) {
  switch (b.lineStyle) {
  case -4142: return {};
  case -4115: return b.weight == -4138 || b.weight == 4 ? "mediumDashed" : "dashed";
  case -4118: return "dotted";
  case -4119: return "double";
  case 4: return "dashDot";
  case 5: return "dashDotDot";
  case 13: return "slantDashDot";
  default:
    return b.weight == 1 ? "hair" : b.weight == -4138 ? "medium" : b.weight == 4 ? "thick" : "thin";
  }
}

SheetBorder BorderFromName(const std::string& n) {
  if (n.empty() || n == "none")
    return {};
  if (n == "hair") return {1, 1};
  if (n == "medium") return {1, -4138};
  if (n == "thick") return {1, 4};
  if (n == "dashed") return {-4115, 2};
  if (n == "mediumDashed") return {-4115, -4138};
  if (n == "dotted") return {-4118, 2};
  if (n == "double") return {-4119, 4};
  if (n == "dashDot") return {4, 2};
  if (n == "dashDotDot") return {5, 2};
  if (n == "slantDashDot") return {13, -4138};
  return {1, 2};
}

const char* HName(int a) {
  switch (a) {
  case -4131: return "left";
  case -4108: return "center";
  case -4152: return "right";
  case 7: return "centerContinuous";
  case -4130: return "justify";
  default: return nullptr;
  }
}
int HFromName(const std::string& n) {
  if (n == "left") return -4131;
  if (n == "center") return -4108;
  if (n == "right") return -4152;
  if (n == "centerContinuous") return 7;
  if (n == "justify") return -4130;
  return 1;
}
const char* VName(int a) {
  switch (a) {
  case -4160: return "top";
  case -4108: return "center";
  case -4130: return "justify";
  default: return nullptr;
  }
}
int VFromName(const std::string& n) {
  if (n == "top") return -4160;
  if (n == "center") return -4108;
  if (n == "justify") return -4130;
  return -4107;
}

std::string NumberText(double v) {
  std::string s = StrFormat("%.15g", v);
  double back = 0;
  if (!ParseDouble(s, back) || back != v)
    s = StrFormat("%.17g", v);
  return s;
}

// Local names are "Sheet!Name" in the model and a name with a sheet index in the file.
void SplitLocal(const std::string& full, std::string& sheet, std::string& name) {
  const size_t bang = full.rfind('!');
  if (bang == std::string::npos) {
    sheet.clear();
    name = full;
  } else {
    sheet = full.substr(0, bang);
    name = full.substr(bang + 1);
  }
}

// ---- writing --------------------------------------------------------------------------------

std::string StylesXml(const Workbook& book) {
  std::vector<std::string> fonts, fills{"<fill><patternFill patternType=\"none\"/></fill>",
                                        "<fill><patternFill patternType=\"gray125\"/></fill>"},
      borders;
  std::map<std::string, int> fontIds, fillIds, borderIds, formatIds;
  std::string numFmts;
  int nextFormat = 164;
  auto idOf = [](std::vector<std::string>& list, std::map<std::string, int>& ids,
                 const std::string& xml) {
    auto it = ids.find(xml);
    if (it != ids.end())
      return it->second;
    list.push_back(xml);
    return ids[xml] = static_cast<int>(list.size() - 1);
  };
  fillIds[fills[0]] = 0;
  fillIds[fills[1]] = 1;
  std::string xfs;
  for (const CellStyle& s : book.Styles()) {
    std::string font = "<font>";
    if (s.bold) font += "<b/>";
    if (s.italic) font += "<i/>";
    font += "<sz val=\"" + NumberText(s.fontSize > 0 ? s.fontSize : 11) + "\"/>";
    font += s.fontColor == kNoSheetColor ? "<color theme=\"1\"/>"
                                         : "<color rgb=\"" + Argb(s.fontColor) + "\"/>";
    font += "<name val=\"" + XmlEscape(s.fontName.empty() ? "宋体" : s.fontName) +
            "\"/><charset val=\"134\"/></font>";
    const int fontId = idOf(fonts, fontIds, font);
    const int fillId =
        s.fill == kNoSheetColor
            ? 0
            : idOf(fills, fillIds,
                   "<fill><patternFill patternType=\"solid\"><fgColor rgb=\"" + Argb(s.fill) +
                       "\"/><bgColor indexed=\"64\"/></patternFill></fill>");
    std::string border = "<border>";
    for (const auto& [tag, b] : {std::pair<const char*, SheetBorder>{"left", s.left},
                                 {"right", s.right}, {"top", s.top}, {"bottom", s.bottom}}) {
      const std::string name = BorderStyleName(b);
      border += name.empty() ? std::string("<") + tag + "/>"
                             : std::string("<") + tag + " style=\"" + name +
                                   "\"><color indexed=\"64\"/></" + tag + ">";
    }
    border += "<diagonal/></border>";
    const int borderId = idOf(borders, borderIds, border);
    int formatId = -1;
    for (const auto& f : kBuiltinFormats)
      if (s.numberFormat == f.code)
        formatId = f.id;
    if (formatId < 0) {
      auto it = formatIds.find(s.numberFormat);
      if (it == formatIds.end()) {
        formatId = formatIds[s.numberFormat] = nextFormat++;
        numFmts += "<numFmt numFmtId=\"" + std::to_string(formatId) + "\" formatCode=\"" +
                   XmlEscape(s.numberFormat) + "\"/>";
      } else
        formatId = it->second;
    }
    xfs += "<xf numFmtId=\"" + std::to_string(formatId) + "\" fontId=\"" + std::to_string(fontId) +
           "\" fillId=\"" + std::to_string(fillId) + "\" borderId=\"" + std::to_string(borderId) +
           "\" xfId=\"0\"";
    if (formatId) xfs += " applyNumberFormat=\"1\"";
    if (fontId) xfs += " applyFont=\"1\"";
    if (fillId) xfs += " applyFill=\"1\"";
    if (borderId) xfs += " applyBorder=\"1\"";
    const char* h = HName(s.hAlign);
    const char* v = VName(s.vAlign);
    if (h || v || s.wrap) {
      xfs += " applyAlignment=\"1\"><alignment";
      if (h) xfs += std::string(" horizontal=\"") + h + "\"";
      if (v) xfs += std::string(" vertical=\"") + v + "\"";
      else xfs += " vertical=\"bottom\"";
      if (s.wrap) xfs += " wrapText=\"1\"";
      xfs += "/></xf>";
    } else
      xfs += "/>";
  }
  std::string x = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<styleSheet xmlns=\"" +
                  std::string(kMain) + "\">";
  if (!numFmts.empty())
    x += "<numFmts count=\"" + std::to_string(formatIds.size()) + "\">" + numFmts + "</numFmts>";
  x += "<fonts count=\"" + std::to_string(fonts.size()) + "\">" + Join(fonts, "") + "</fonts>";
  x += "<fills count=\"" + std::to_string(fills.size()) + "\">" + Join(fills, "") + "</fills>";
  x += "<borders count=\"" + std::to_string(borders.size()) + "\">" + Join(borders, "") + "</borders>";
  x += "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>";
  x += "<cellXfs count=\"" + std::to_string(book.Styles().size()) + "\">" + xfs + "</cellXfs>";
  x += "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>";
  return x + "</styleSheet>";
}

std::string SheetXml(const Worksheet& sheet) {
  std::string x = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<worksheet xmlns=\"" +
                  std::string(kMain) + "\" xmlns:r=\"" + kRelNs + "\">";
  const SheetPageSetup& page = sheet.PageSetup();
  if (page.fitToPage)
    x += "<sheetPr><pageSetUpPr fitToPage=\"1\"/></sheetPr>";
  x += "<sheetFormatPr defaultRowHeight=\"" + NumberText(Worksheet::kDefaultRowHeight) + "\"/>";
  if (!sheet.ColumnWidths().empty()) {
    x += "<cols>";
    for (const auto& [col, w] : sheet.ColumnWidths())
      x += "<col min=\"" + std::to_string(col) + "\" max=\"" + std::to_string(col) + "\" width=\"" +
           NumberText(w + kColumnPadding) + "\" customWidth=\"1\"" + (w == 0 ? " hidden=\"1\"" : "") +
           "/>";
    x += "</cols>";
  }
  x += "<sheetData>";
  auto cell = sheet.CellMap().begin();
  auto height = sheet.RowHeights().begin();
  while (cell != sheet.CellMap().end() || height != sheet.RowHeights().end()) {
    int row = cell != sheet.CellMap().end() ? cell->first.first : kMaxSheetRows + 1;
    if (height != sheet.RowHeights().end())
      row = std::min(row, height->first);
    x += "<row r=\"" + std::to_string(row) + "\"";
    if (height != sheet.RowHeights().end() && height->first == row) {
      x += " ht=\"" + NumberText(height->second) + "\" customHeight=\"1\"";
      ++height;
    }
    x += ">";
    for (; cell != sheet.CellMap().end() && cell->first.first == row; ++cell) {
      const SheetCell& c = cell->second;
      x += "<c r=\"" + CellName(row, cell->first.second) + "\"";
      if (c.style)
        x += " s=\"" + std::to_string(c.style) + "\"";
      if (!c.formula.empty()) {
        x += "><f>" + XmlEscape(c.formula) + "</f></c>";
        continue;
      }
      switch (c.value.kind) {
      case CellValue::Empty: x += "/>"; break;
      case CellValue::Number: x += "><v>" + NumberText(c.value.number) + "</v></c>"; break;
      case CellValue::Bool: x += std::string(" t=\"b\"><v>") + (c.value.number ? "1" : "0") + "</v></c>"; break;
      case CellValue::Text:
        x += " t=\"inlineStr\"><is><t xml:space=\"preserve\">" + XmlEscape(c.value.text) +
             "</t></is></c>";
        break;
      }
    }
    x += "</row>";
  }
  x += "</sheetData>";
  if (!sheet.Merges().empty()) {
    x += "<mergeCells count=\"" + std::to_string(sheet.Merges().size()) + "\">";
    for (const CellArea& m : sheet.Merges())
      x += "<mergeCell ref=\"" + AreaName(m) + "\"/>";
    x += "</mergeCells>";
  }
  x += "<pageMargins left=\"0.75\" right=\"0.75\" top=\"1\" bottom=\"1\" header=\"0.5\" footer=\"0.5\"/>";
  if (page.fitToPage || page.landscape)
    x += std::string("<pageSetup orientation=\"") + (page.landscape ? "landscape" : "portrait") + "\" fitToWidth=\"" +
         std::to_string(page.pagesWide) + "\" fitToHeight=\"" + std::to_string(page.pagesTall) + "\"/>";
  return x + "</worksheet>";
}

} // namespace

bool XlsxFile::Write(const Workbook& book, bool asTemplate, OoxmlPackage& pkg, std::string& error) {
  if (book.SheetCount() == 0) {
    error = "a workbook needs at least one sheet";
    return false;
  }
  std::string wb = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<workbook xmlns=\"" +
                   std::string(kMain) + "\" xmlns:r=\"" + kRelNs + "\"><bookViews><workbookView/></bookViews><sheets>";
  std::vector<PackageRel> rels;
  const auto& sheets = book.SheetList();
  for (size_t i = 0; i < sheets.size(); ++i) {
    const std::string n = std::to_string(i + 1);
    const std::string part = "xl/worksheets/sheet" + n + ".xml";
    pkg.SetPart(part, SheetXml(*sheets[i]), kSheetType);
    rels.push_back({"rId" + n, std::string(kRelBase) + "worksheet", part, false});
    wb += "<sheet name=\"" + XmlEscape(sheets[i]->Name()) + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
  }
  wb += "</sheets>";
  if (!book.Names().empty()) {
    wb += "<definedNames>";
    for (const DefinedName& d : book.Names()) {
      std::string sheet, name;
      SplitLocal(d.name, sheet, name);
      int local = -1;
      for (size_t i = 0; i < sheets.size(); ++i)
        if (!sheet.empty() && EqualsNoCase(sheets[i]->Name(), sheet))
          local = static_cast<int>(i);
      if (local < 0)
        name = d.name;
      for (const char* b : kBuiltinNames)
        if (local >= 0 && name == b)
          name = std::string("_xlnm.") + b;
      wb += "<definedName name=\"" + XmlEscape(name) + "\"";
      if (local >= 0)
        wb += " localSheetId=\"" + std::to_string(local) + "\"";
      const std::string ref = !d.refersTo.empty() && d.refersTo[0] == '=' ? d.refersTo.substr(1) : d.refersTo;
      wb += ">" + XmlEscape(ref) + "</definedName>";
    }
    wb += "</definedNames>";
  }
  wb += "<calcPr calcId=\"0\" fullCalcOnLoad=\"1\"/></workbook>";
  pkg.SetPart("xl/workbook.xml", wb, asTemplate ? kTemplateType : kWorkbookType);
  pkg.SetPart("xl/styles.xml", StylesXml(book), kStylesType);
  rels.push_back({"rIdStyles", std::string(kRelBase) + "styles", "xl/styles.xml", false});
  pkg.SetRels("xl/workbook.xml", rels);
  pkg.SetPart("docProps/core.xml",
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<cp:coreProperties "
              "xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
              "xmlns:dc=\"http://purl.org/dc/elements/1.1/\"/>",
              kCoreType);
  pkg.SetRels("", {{"rId1", std::string(kRelBase) + "officeDocument", "xl/workbook.xml", false},
                   {"rId2", kCoreRel, "docProps/core.xml", false}});
  pkg.SetDefaultType("xml", "application/xml");
  return true;
}

// ---- reading --------------------------------------------------------------------------------

namespace {

struct StyleTables {
  std::vector<CellStyle> fonts, fills, borders; // partial styles holding one aspect each
  std::map<long long, std::string> formats;
  std::vector<uint32_t> xfToStyle;
};

const TiXmlElement* Root(const OoxmlPackage& pkg, const std::string& part, TiXmlDocument& doc,
                         std::string& error) {
  const std::string* xml = pkg.Part(part);
  if (xml == nullptr) {
    error = "missing part " + part;
    return nullptr;
  }
  return ParseXmlPart(part, *xml, doc, error) ? doc.RootElement() : nullptr;
}

void ReadStyles(const OoxmlPackage& pkg, const std::string& part, Workbook& book, StyleTables& t) {
  TiXmlDocument doc;
  std::string error;
  const TiXmlElement* root = Root(pkg, part, doc, error);
  if (root == nullptr)
    return;
  for (const auto& f : kBuiltinFormats)
    t.formats[f.id] = f.code;
  for (const TiXmlElement* n = FirstChildNamed(FirstChildNamed(root, "numFmts"), "numFmt"); n;
       n = NextNamed(n, "numFmt"))
    t.formats[AttrInt(n, "numFmtId", -1)] = AttrOr(n, "formatCode", "General");
  for (const TiXmlElement* f = FirstChildNamed(FirstChildNamed(root, "fonts"), "font"); f;
       f = NextNamed(f, "font")) {
    CellStyle s;
    s.bold = OnOff(f, "b", false);
    s.italic = OnOff(f, "i", false);
    double size = 0;
    if (ParseDouble(AttrOr(FirstChildNamed(f, "sz"), "val"), size) && size != 11)
      s.fontSize = size;
    ParseArgb(AttrOr(FirstChildNamed(f, "color"), "rgb"), s.fontColor);
    s.fontName = AttrOr(FirstChildNamed(f, "name"), "val");
    if (s.fontName == "宋体")
      s.fontName.clear();
    t.fonts.push_back(s);
  }
  for (const TiXmlElement* f = FirstChildNamed(FirstChildNamed(root, "fills"), "fill"); f;
       f = NextNamed(f, "fill")) {
    CellStyle s;
    const TiXmlElement* p = FirstChildNamed(f, "patternFill");
    if (AttrOr(p, "patternType") == "solid")
      ParseArgb(AttrOr(FirstChildNamed(p, "fgColor"), "rgb"), s.fill);
    t.fills.push_back(s);
  }
  for (const TiXmlElement* b = FirstChildNamed(FirstChildNamed(root, "borders"), "border"); b;
       b = NextNamed(b, "border")) {
    CellStyle s;
    s.left = BorderFromName(AttrOr(FirstChildNamed(b, "left"), "style"));
    s.right = BorderFromName(AttrOr(FirstChildNamed(b, "right"), "style"));
    s.top = BorderFromName(AttrOr(FirstChildNamed(b, "top"), "style"));
    s.bottom = BorderFromName(AttrOr(FirstChildNamed(b, "bottom"), "style"));
    t.borders.push_back(s);
  }
  for (const TiXmlElement* x = FirstChildNamed(FirstChildNamed(root, "cellXfs"), "xf"); x;
       x = NextNamed(x, "xf")) {
    CellStyle s;
    const auto pick = [](const std::vector<CellStyle>& list, long long i) -> const CellStyle* {
      return i >= 0 && i < static_cast<long long>(list.size()) ? &list[i] : nullptr;
    };
    if (const CellStyle* f = pick(t.fonts, AttrInt(x, "fontId", 0))) {
      s.bold = f->bold;
      s.italic = f->italic;
      s.fontSize = f->fontSize;
      s.fontColor = f->fontColor;
      s.fontName = f->fontName;
    }
    if (const CellStyle* f = pick(t.fills, AttrInt(x, "fillId", 0)))
      s.fill = f->fill;
    if (const CellStyle* b = pick(t.borders, AttrInt(x, "borderId", 0))) {
      s.left = b->left;
      s.right = b->right;
      s.top = b->top;
      s.bottom = b->bottom;
    }
    auto fmt = t.formats.find(AttrInt(x, "numFmtId", 0));
    if (fmt != t.formats.end())
      s.numberFormat = fmt->second;
    if (const TiXmlElement* a = FirstChildNamed(x, "alignment")) {
      s.hAlign = HFromName(AttrOr(a, "horizontal"));
      s.vAlign = VFromName(AttrOr(a, "vertical"));
      s.wrap = AttrOr(a, "wrapText") == "1" || AttrOr(a, "wrapText") == "true";
    }
    t.xfToStyle.push_back(book.InternStyle(s));
  }
}

std::string StringItem(const TiXmlElement* si) {
  if (const TiXmlElement* t = FirstChildNamed(si, "t"))
    return TextOf(t);
  std::string s;
  for (const TiXmlElement* r = FirstChildNamed(si, "r"); r; r = NextNamed(r, "r"))
    s += TextOf(FirstChildNamed(r, "t"));
  return s;
}

bool ReadSheet(const TiXmlElement* root, const std::vector<std::string>& strings,
               const StyleTables& styles, Worksheet& sheet, std::string& error) {
  // The page setup: "fit to" pages when the sheet's properties ask for it.
  SheetPageSetup page;
  const std::string fit = AttrOr(FirstChildNamed(FirstChildNamed(root, "sheetPr"), "pageSetUpPr"), "fitToPage");
  page.fitToPage = fit == "1" || fit == "true";
  if (const TiXmlElement* ps = FirstChildNamed(root, "pageSetup")) {
    page.pagesWide = static_cast<int>(std::clamp(AttrInt(ps, "fitToWidth", 1), 0ll, 32767ll));
    page.pagesTall = static_cast<int>(std::clamp(AttrInt(ps, "fitToHeight", 1), 0ll, 32767ll));
    page.landscape = AttrOr(ps, "orientation") == "landscape";
  }
  sheet.SetPageSetup(page);
  for (const TiXmlElement* c = FirstChildNamed(FirstChildNamed(root, "cols"), "col"); c;
       c = NextNamed(c, "col")) {
    double width = 0;
    if (!ParseDouble(AttrOr(c, "width"), width))
      continue;
    const long long lo = std::max(1ll, AttrInt(c, "min", 1));
    const long long hi = std::min<long long>(kMaxSheetColumns, AttrInt(c, "max", lo));
    if (hi - lo > 1024) // a style for whole column blocks, not widths the layer set
      continue;
    for (long long col = lo; col <= hi; ++col)
      sheet.SetColumnWidth(static_cast<int>(col), std::clamp(width - kColumnPadding, 0.0, 255.0));
  }
  for (const TiXmlElement* row = FirstChildNamed(FirstChildNamed(root, "sheetData"), "row"); row;
       row = NextNamed(row, "row")) {
    const long long r = AttrInt(row, "r", 0);
    if (r < 1 || r > kMaxSheetRows) {
      error = "row without a valid number";
      return false;
    }
    double ht = 0;
    if (ParseDouble(AttrOr(row, "ht"), ht) && AttrOr(row, "customHeight") == "1")
      sheet.SetRowHeight(static_cast<int>(r), std::clamp(ht, 0.0, 409.0));
    for (const TiXmlElement* c = FirstChildNamed(row, "c"); c; c = NextNamed(c, "c")) {
      int cr = 0, cc = 0;
      if (!ParseCellName(AttrOr(c, "r"), cr, cc)) {
        error = "cell without a valid address in row " + std::to_string(r);
        return false;
      }
      SheetCell& cell = sheet.At(cr, cc);
      const long long s = AttrInt(c, "s", 0);
      if (s > 0 && s < static_cast<long long>(styles.xfToStyle.size()))
        cell.style = styles.xfToStyle[s];
      if (const TiXmlElement* f = FirstChildNamed(c, "f"))
        cell.formula = TextOf(f);
      const std::string type = AttrOr(c, "t", "n");
      const std::string v = TextOf(FirstChildNamed(c, "v"));
      if (type == "inlineStr") {
        cell.value.kind = CellValue::Text;
        cell.value.text = StringItem(FirstChildNamed(c, "is"));
      } else if (type == "s") {
        long long i = -1;
        if (!ParseInt64(v, i) || i < 0 || i >= static_cast<long long>(strings.size())) {
          error = "cell " + CellName(cr, cc) + ": no such shared string";
          return false;
        }
        cell.value.kind = CellValue::Text;
        cell.value.text = strings[i];
      } else if (type == "str" || type == "e") {
        cell.value.kind = v.empty() ? CellValue::Empty : CellValue::Text;
        cell.value.text = v;
      } else if (type == "b") {
        cell.value.kind = CellValue::Bool;
        cell.value.number = v == "1";
      } else if (!v.empty()) {
        if (!ParseDouble(v, cell.value.number)) {
          error = "cell " + CellName(cr, cc) + ": \"" + v + "\" is not a number";
          return false;
        }
        cell.value.kind = CellValue::Number;
      }
    }
  }
  for (const TiXmlElement* m = FirstChildNamed(FirstChildNamed(root, "mergeCells"), "mergeCell"); m;
       m = NextNamed(m, "mergeCell")) {
    CellArea a;
    if (ParseAreaName(AttrOr(m, "ref"), a))
      sheet.AddMerge(a);
  }
  return true;
}

} // namespace

bool XlsxFile::Read(const OoxmlPackage& pkg, Workbook& book, std::string& error) {
  std::string main = "xl/workbook.xml";
  for (const PackageRel& r : pkg.Rels(""))
    if (RelIs(r, "officeDocument") && !r.external)
      main = r.target;
  TiXmlDocument doc;
  const TiXmlElement* root = Root(pkg, main, doc, error);
  if (root == nullptr)
    return false;
  if (!IsNamed(root, "workbook")) {
    error = main + ": not a SpreadsheetML workbook";
    return false;
  }
  std::map<std::string, PackageRel> rels;
  std::string stylesPart, stringsPart;
  for (const PackageRel& r : pkg.Rels(main)) {
    rels[r.id] = r;
    if (RelIs(r, "styles"))
      stylesPart = r.target;
    if (RelIs(r, "sharedStrings"))
      stringsPart = r.target;
  }
  StyleTables styles;
  if (!stylesPart.empty())
    ReadStyles(pkg, stylesPart, book, styles);
  std::vector<std::string> strings;
  if (!stringsPart.empty()) {
    TiXmlDocument sdoc;
    const TiXmlElement* sroot = Root(pkg, stringsPart, sdoc, error);
    if (sroot == nullptr)
      return false;
    for (const TiXmlElement* si = FirstChildNamed(sroot, "si"); si; si = NextNamed(si, "si"))
      strings.push_back(StringItem(si));
  }
  for (const TiXmlElement* s = FirstChildNamed(FirstChildNamed(root, "sheets"), "sheet"); s;
       s = NextNamed(s, "sheet")) {
    auto rel = rels.find(AttrOr(s, "id"));
    if (rel == rels.end()) {
      error = main + ": sheet \"" + AttrOr(s, "name") + "\" has no part";
      return false;
    }
    auto sheet = std::make_unique<Worksheet>(&book, AttrOr(s, "name", "Sheet"));
    TiXmlDocument sdoc;
    const TiXmlElement* sroot = Root(pkg, rel->second.target, sdoc, error);
    if (sroot == nullptr)
      return false;
    if (!ReadSheet(sroot, strings, styles, *sheet, error)) {
      error = rel->second.target + ": " + error;
      return false;
    }
    sheet->SetCharts(ReadSheetCharts(pkg, rel->second.target));
    book.SheetList().push_back(std::move(sheet));
  }
  if (book.SheetCount() == 0) {
    error = main + ": a workbook without sheets";
    return false;
  }
  for (const TiXmlElement* d = FirstChildNamed(FirstChildNamed(root, "definedNames"), "definedName");
       d; d = NextNamed(d, "definedName")) {
    std::string name = AttrOr(d, "name");
    if (name.compare(0, 6, "_xlnm.") == 0)
      name.erase(0, 6);
    const long long local = AttrInt(d, "localSheetId", -1);
    if (local >= 0 && local < book.SheetCount())
      name = book.SheetList()[local]->Name() + "!" + name;
    if (!name.empty())
      book.NameList().push_back({name, "=" + TextOf(d)});
  }
  return true;
}

} // namespace office
