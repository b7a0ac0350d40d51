// TableFit.cpp - a table's column widths made to fit the width it is laid out in.
#include "office/TableFit.h"

#include <algorithm>
#include <numeric>

namespace office {

namespace {
// A table this little wider than its space (points) is taken as fitting: the rounding of widths read
// in twips, not a column beyond the edge.
constexpr double kFitSlack = 0.5;
constexpr double kMinColumn = 1.0;
} // namespace

std::vector<double> FitColumnsToWidth(const std::vector<double>& widths, double available) {
  const double total = std::accumulate(widths.begin(), widths.end(), 0.0);
  if (!(available > 0.0) || widths.empty() || total <= available + kFitSlack)
    return widths;
  // The narrow columns (at most an even share of the width) keep their widths: the verdicts, marks
  // and short figures. The wide ones, the texts that wrap anyway, give up what the table has too
  // much, each in proportion to its width. The narrow columns together are less than the width
  // (each is at most its share and some column is wider), so the wide ones keep a positive width.
  const double share = available / static_cast<double>(widths.size());
  double narrow = 0.0, wide = 0.0;
  for (double w : widths)
    (w <= share ? narrow : wide) += w;
  const double f = (available - narrow) / wide;
  std::vector<double> fitted;
  fitted.reserve(widths.size());
  for (double w : widths)
    fitted.push_back(w <= share ? w : std::max(kMinColumn, w * f));
  return fitted;
}

} // namespace office
