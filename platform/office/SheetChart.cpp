// SheetChart.cpp - the charts of a worksheet's drawing and their figures.
#include "office/SheetChart.h"

#include "office/CellAddress.h"
#include "office/CellText.h"
#include "office/OoxmlPackage.h"
#include "office/Workbook.h"
#include "office/Worksheet.h"
#include "office/XmlPart.h"

#include <algorithm>
#include <initializer_list>

namespace office {

namespace {

// The most points a series of a chart may have: a reference to more is no chart's data.
constexpr long long kMaxChartPoints = 4096;

bool RelOfKind(const PackageRel& r, const char* kind) {
  const size_t slash = r.type.rfind('/');
  return !r.external && slash != std::string::npos && r.type.compare(slash + 1, std::string::npos, kind) == 0;
}

// The descendant reached through the children named by `path`, each the first of its name.
const TiXmlElement* Path(const TiXmlElement* e, std::initializer_list<const char*> path) {
  for (const char* local : path)
    e = e ? FirstChildNamed(e, local) : nullptr;
  return e;
}

// The texts of a string or number cache, in point order ("c:pt" with "c:v").
std::vector<std::string> CachedPoints(const TiXmlElement* cache) {
  std::vector<std::string> points;
  for (const TiXmlElement* pt = FirstChildNamed(cache, "pt"); pt; pt = NextNamed(pt, "pt")) {
    const long long idx = AttrInt(pt, "idx", -1);
    if (idx < 0 || idx > kMaxSheetRows)
      continue;
    if (points.size() <= static_cast<size_t>(idx))
      points.resize(static_cast<size_t>(idx) + 1);
    points[static_cast<size_t>(idx)] = TextOf(FirstChildNamed(pt, "v"));
  }
  return points;
}

// The reference ("c:f") and the cached points of a data source ("c:tx", "c:cat" or "c:val"), which
// holds a string or number reference, or a literal.
void ReadSource(const TiXmlElement* source, std::string& ref, std::vector<std::string>& points) {
  ref.clear();
  points.clear();
  if (!source)
    return;
  for (const char* kind : {"strRef", "numRef", "multiLvlStrRef"})
    if (const TiXmlElement* r = FirstChildNamed(source, kind)) {
      ref = TextOf(FirstChildNamed(r, "f"));
      for (const char* cache : {"strCache", "numCache", "multiLvlStrCache"})
        if (const TiXmlElement* c = FirstChildNamed(r, cache))
          points = CachedPoints(c);
      return;
    }
  for (const char* kind : {"strLit", "numLit"})
    if (const TiXmlElement* lit = FirstChildNamed(source, kind)) {
      points = CachedPoints(lit);
      return;
    }
  if (const TiXmlElement* v = FirstChildNamed(source, "v"))
    points.push_back(TextOf(v));
}

// The text of a chart title: its rich text runs, else its referenced text's cache.
std::string TitleText(const TiXmlElement* title) {
  const TiXmlElement* tx = FirstChildNamed(title, "tx");
  if (!tx)
    return {};
  std::string text;
  if (const TiXmlElement* rich = FirstChildNamed(tx, "rich")) {
    for (const TiXmlElement* p = FirstChildNamed(rich, "p"); p; p = NextNamed(p, "p")) {
      if (!text.empty())
        text += "\n";
      for (const TiXmlElement* r = FirstChildNamed(p, "r"); r; r = NextNamed(r, "r"))
        text += TextOf(FirstChildNamed(r, "t"));
    }
    return text;
  }
  std::string ref;
  std::vector<std::string> points;
  ReadSource(tx, ref, points);
  return points.empty() ? std::string() : points.front();
}

ChartKind KindOf(const TiXmlElement* plot, const char* local) {
  const std::string kind = local;
  if (kind == "barChart" || kind == "bar3DChart")
    return AttrOr(FirstChildNamed(plot, "barDir"), "val", "col") == "bar" ? ChartKind::Bar : ChartKind::Column;
  if (kind == "lineChart" || kind == "line3DChart")
    return ChartKind::Line;
  if (kind == "pieChart" || kind == "pie3DChart" || kind == "doughnutChart")
    return ChartKind::Pie;
  return ChartKind::Other;
}

// Reads the chart part into `chart` (its name already set); false when it does not read.
bool ReadChartPart(const OoxmlPackage& pkg, const std::string& part, SheetChart& chart) {
  const std::string* xml = pkg.Part(part);
  TiXmlDocument doc;
  std::string error;
  if (!xml || !ParseXmlPart(part, *xml, doc, error))
    return false;
  const TiXmlElement* c = FirstChildNamed(doc.RootElement(), "chart");
  if (!c)
    return false;
  chart.title = TitleText(FirstChildNamed(c, "title"));
  const TiXmlElement* area = FirstChildNamed(c, "plotArea");
  for (const TiXmlElement* plot = area ? area->FirstChildElement() : nullptr; plot; plot = plot->NextSiblingElement()) {
    const char* local = LocalName(plot);
    if (std::string(local) == "layout" || std::string(local).find("Chart") == std::string::npos)
      continue;
    chart.kind = KindOf(plot, local);
    for (const TiXmlElement* ser = FirstChildNamed(plot, "ser"); ser; ser = NextNamed(ser, "ser")) {
      ChartSeries s;
      std::vector<std::string> points;
      ReadSource(FirstChildNamed(ser, "tx"), s.nameRef, points);
      s.name = points.empty() ? std::string() : points.front();
      ReadSource(FirstChildNamed(ser, "cat"), s.categoriesRef, s.cachedCategories);
      ReadSource(FirstChildNamed(ser, "val"), s.valuesRef, points);
      chart.series.push_back(std::move(s));
    }
    break; // the first plot of the area
  }
  return true;
}

const Worksheet* SheetNamed(const Workbook& book, const std::string& name) {
  for (const auto& s : book.SheetList())
    if (s->Name() == name)
      return s.get();
  return nullptr;
}

// The cells of a one-row or one-column reference, in order; false when the reference names no area
// of a sheet of the workbook.
bool RefCells(const Workbook& book, const std::string& ref, const Worksheet*& sheet,
              std::vector<std::pair<int, int>>& cells) {
  std::string sheetName;
  CellArea area;
  cells.clear();
  if (!ParseSheetReference(ref, sheetName, area) || !(sheet = SheetNamed(book, sheetName)))
    return false;
  if (static_cast<long long>(area.Rows()) * area.Columns() > kMaxChartPoints)
    return false;
  for (int r = area.row1; r <= area.row2; ++r)
    for (int c = area.col1; c <= area.col2; ++c)
      cells.emplace_back(r, c);
  return true;
}

std::string CellShownText(const Workbook& book, const Worksheet& sheet, int row, int col) {
  const SheetCell* cell = sheet.Find(row, col);
  if (!cell)
    return {};
  return DisplayText(cell->value, book.StyleAt(cell->style).numberFormat);
}

} // namespace

std::vector<SheetChart> ReadSheetCharts(const OoxmlPackage& pkg, const std::string& sheetPart) {
  std::vector<SheetChart> charts;
  for (const PackageRel& drawingRel : pkg.Rels(sheetPart)) {
    if (!RelOfKind(drawingRel, "drawing"))
      continue;
    const std::string* xml = pkg.Part(drawingRel.target);
    TiXmlDocument doc;
    std::string error;
    if (!xml || !ParseXmlPart(drawingRel.target, *xml, doc, error))
      continue;
    std::vector<PackageRel> chartRels;
    for (const PackageRel& r : pkg.Rels(drawingRel.target))
      if (RelOfKind(r, "chart"))
        chartRels.push_back(r);
    for (const TiXmlElement* anchor = doc.RootElement()->FirstChildElement(); anchor;
         anchor = anchor->NextSiblingElement()) {
      const TiXmlElement* frame = FirstChildNamed(anchor, "graphicFrame");
      const TiXmlElement* ref = Path(frame, {"graphic", "graphicData", "chart"});
      if (!ref)
        continue;
      const std::string id = AttrOr(ref, "id");
      for (const PackageRel& r : chartRels)
        if (r.id == id) {
          SheetChart chart;
          chart.name = AttrOr(Path(frame, {"nvGraphicFramePr", "cNvPr"}), "name");
          if (ReadChartPart(pkg, r.target, chart))
            charts.push_back(std::move(chart));
          break;
        }
    }
  }
  return charts;
}

bool ReadChartTable(const Workbook& book, const SheetChart& chart, ChartTable& table, std::string& error) {
  table = {};
  const std::string what = "chart \"" + chart.name + "\"";
  if (chart.series.empty()) {
    error = what + ": no series";
    return false;
  }
  size_t count = 0;
  for (const ChartSeries& s : chart.series) {
    ChartTable::Series out;
    out.name = s.name;
    const Worksheet* sheet = nullptr;
    std::vector<std::pair<int, int>> cells;
    if (!s.nameRef.empty() && RefCells(book, s.nameRef, sheet, cells) && !cells.empty())
      out.name = CellShownText(book, *sheet, cells.front().first, cells.front().second);
    if (!RefCells(book, s.valuesRef, sheet, cells)) {
      error = what + ": the values " + (s.valuesRef.empty() ? std::string("have no reference") : s.valuesRef) +
              " name no cells of the workbook";
      return false;
    }
    for (const auto& [row, col] : cells) {
      const SheetCell* cell = sheet->Find(row, col);
      const std::string at = SheetReference(sheet->Name(), CellArea{row, col, row, col});
      if (cell && !cell->formula.empty()) {
        error = what + ": " + at + " holds a formula, which is not computed here";
        return false;
      }
      if (!cell || cell->value.kind != CellValue::Number) {
        error = what + ": " + at + " holds no number";
        return false;
      }
      out.values.push_back(cell->value.number);
    }
    count = std::max(count, out.values.size());
    table.series.push_back(std::move(out));
  }
  const ChartSeries& first = chart.series.front();
  const Worksheet* sheet = nullptr;
  std::vector<std::pair<int, int>> cells;
  if (!first.categoriesRef.empty() && RefCells(book, first.categoriesRef, sheet, cells)) {
    for (const auto& [row, col] : cells)
      table.categories.push_back(CellShownText(book, *sheet, row, col));
  } else {
    table.categories = first.cachedCategories;
  }
  for (size_t i = table.categories.size(); i < count; ++i)
    table.categories.push_back(std::to_string(i + 1));
  table.categories.resize(count);
  // One figure per category in every series: a shorter series would leave categories without a
  // figure, which no reader of the table can tell from a figure of 0.
  for (const ChartTable::Series& s : table.series)
    if (s.values.size() != count) {
      error = what + ": the series \"" + s.name + "\" has " + std::to_string(s.values.size()) +
              " values where the chart has " + std::to_string(count) + " categories";
      table = {};
      return false;
    }
  return true;
}

} // namespace office
