// TableFit.h - a table's column widths made to fit the width it is laid out in.
//
// A table wider than its text column runs off the paper: the word processor prints its right-hand
// columns beyond the page's edge. Every table is saved with its columns fitted to the width it stands
// in (the page's text width, or the cell holding a nested table): the narrow columns - verdicts such
// as "结论" and "可否性能权衡", marks, short figures - keep their widths, and the wide text columns
// give up the excess in proportion to their widths.
#pragma once

#include <vector>

namespace office {

// The cell margins (points) the word processor leaves on either side of a cell's content by default:
// what a nested table has of its cell's width is the width less twice this.
constexpr double kDefaultCellMargin = 5.4;

// `widths` (points) fitted to `available` (points): unchanged when they fit already or when
// `available` is no width; otherwise the columns of at most available / (number of columns) keep
// their widths and the wider ones are scaled down by one factor so that the sum is `available`. Each
// column keeps at least one point.
std::vector<double> FitColumnsToWidth(const std::vector<double>& widths, double available);

} // namespace office
