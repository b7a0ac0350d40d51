// SheetChart.h - the charts drawn on a worksheet, as a workbook file describes them (DrawingML
// charts of ECMA-376 Part 1, clause 21.2), and their figures taken from the workbook's cells.
//
// A chart object is a graphic frame of the sheet's drawing part that holds a chart part; it goes by
// the name of its frame ("图表 1"). Of the chart part the first plot of the plot area is read: its
// kind, its series with the references of their names, categories and values, and the chart's
// title. Charts are read only: a workbook saved by this layer carries none.
//
// The figures of a chart are read from the workbook as it stands now, so that values written into
// its cells after opening show. Formulas are not evaluated here: a value cell that holds a formula,
// no number, or lies outside the workbook gives the chart no figures (an error naming the cell),
// never a number that the workbook's inputs may no longer give.
#pragma once

#include <string>
#include <vector>

namespace office {

class OoxmlPackage;
class Workbook;

enum class ChartKind { Column, Bar, Line, Pie, Other };

struct ChartSeries {
  std::string name;          // the series name the file holds (literal or the cached text)
  std::string nameRef;       // reference of the name cell ("Sheet1!$B$1"); empty for a literal
  std::string categoriesRef; // reference of the categories; empty when the file lists them
  std::vector<std::string> cachedCategories; // the categories the file lists with the series
  std::string valuesRef;     // reference of the values ("Sheet1!$B$2:$B$5")
};

struct SheetChart {
  std::string name; // the chart object's name on the sheet
  ChartKind kind = ChartKind::Other;
  std::string title; // the chart's own title text; empty when it has none
  std::vector<ChartSeries> series;
};

// The charts of the sheet stored in `sheetPart`, in the order of its drawing. A drawing or chart
// part that is missing or does not read is passed over: the sheet's cells do not depend on it.
std::vector<SheetChart> ReadSheetCharts(const OoxmlPackage& pkg, const std::string& sheetPart);

// The figures of a chart: one text per category, and per series its name and one value per
// category.
struct ChartTable {
  std::vector<std::string> categories;
  struct Series {
    std::string name;
    std::vector<double> values;
  };
  std::vector<Series> series;
};

// Reads the figures of `chart` from the cells of `book`. False, with the chart and the reference in
// `error`, when the chart has no series, a reference names no area of the workbook (or one of more
// than 4096 cells), a value cell holds a formula or no number, or the series differ in their
// number of values. Categories: the cells' texts of the first series' category range,
// else its listed categories, else "1", "2", ...; a series name: its name cell's text when it has
// one, else the name the file holds.
bool ReadChartTable(const Workbook& book, const SheetChart& chart, ChartTable& table, std::string& error);

} // namespace office
