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
// The space (ems) the word processor may set between an ideograph and a Latin letter or figure.
constexpr double kAsianLatinSpace = 0.25;

// Advance widths (thousandths of an em) of the printable ASCII characters, space to tilde, in the
// Times roman face (Adobe's Times-Roman font metrics, which the word processor's serif faces share).
constexpr short kSerifWidths[95] = {
    250, 333, 408, 500, 500, 833, 778, 333, 333, 333, 500, 564, 250, 333, 250, 278, // space to /
    500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 278, 278, 564, 564, 564, 444, // 0 to ?
    921, 722, 667, 667, 722, 611, 556, 722, 722, 333, 389, 722, 611, 889, 722, 722, // @ to O
    556, 722, 667, 556, 611, 722, 722, 944, 722, 722, 611, 333, 278, 333, 469, 500, // P to _
    333, 444, 500, 444, 500, 444, 333, 500, 500, 278, 278, 500, 278, 778, 500, 500, // ` to o
    500, 500, 333, 389, 278, 500, 500, 722, 500, 500, 444, 480, 200, 480, 541,      // p to ~
};

// How a character takes part in line breaking (a simplification of Unicode's line-breaking classes
// that never finds a break the word processor would not make inside a figure).
enum class EBreak {
  kSpace, // a blank: the line may break here; it takes no width in a run
  kIdeo,  // an ideograph, kana, hangul or full-width form: a line may break on either side
  kOpen,  // an opening bracket: never a break after it
  kClose, // a closing bracket or a stop: never a break before it
  kSlash, // a slash or hyphen: never a break before it; one after it unless a figure follows
  kOther, // figures, Latin letters, signs: a run of them stays together
};

EBreak BreakClass(char32_t c) {
  if (c == ' ' || c == '\t' || c == 0x3000)
    return EBreak::kSpace;
  if (c == '/' || c == '-')
    return EBreak::kSlash;
  if (c == '(' || c == '[' || c == '{' || c == 0xFF08 || c == 0xFF3B || c == 0xFF5B || c == 0x2018 || c == 0x201C ||
      (c >= 0x3008 && c <= 0x3011 && c % 2 == 0) || c == 0x3014 || c == 0x3016)
    return EBreak::kOpen;
  if (c == ')' || c == ']' || c == '}' || c == ',' || c == '.' || c == ':' || c == ';' || c == '!' || c == '?' ||
      c == '%' || c == 0xFF09 || c == 0xFF3D || c == 0xFF5D || c == 0xFF0C || c == 0xFF0E || c == 0xFF1A ||
      c == 0xFF1B || c == 0xFF01 || c == 0xFF1F || c == 0x3001 || c == 0x3002 || c == 0x2019 || c == 0x201D ||
      (c >= 0x3009 && c <= 0x3011 && c % 2 == 1) || c == 0x3015 || c == 0x3017)
    return EBreak::kClose;
  if ((c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
      (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
      (c >= 0xFFE0 && c <= 0xFFE6) || c >= 0x20000)
    return EBreak::kIdeo;
  return EBreak::kOther;
}

// The advance of a character in ems: by the serif face's metrics for ASCII, one em for the rest (the
// Chinese face sets Greek letters, signs such as ≤ and ² and full-width forms one em wide).
double Advance(char32_t c) { return c >= 0x20 && c <= 0x7E ? kSerifWidths[c - 0x20] / 1000.0 : 1.0; }

// The next code point of UTF-8 `s` from `i` (moved past it); U+FFFD for a broken sequence.
char32_t NextCodePoint(std::string_view s, size_t& i) {
  const auto b = static_cast<unsigned char>(s[i]);
  const size_t len = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
  if (len == 1 || i + len > s.size()) {
    ++i;
    return b < 0x80 ? b : 0xFFFD;
  }
  char32_t c = b & (len == 2 ? 0x1F : len == 3 ? 0x0F : 0x07);
  for (size_t k = 1; k < len; ++k)
    c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  i += len;
  return c;
}

// The columns' widths with the excess `excess` (points) taken from the columns marked in `giving`,
// each in proportion to its width and none below its floor; returns what could not be taken.
double Give(std::vector<double>& w, const std::vector<double>& floor, const std::vector<bool>& giving, double excess) {
  std::vector<bool> active = giving;
  while (excess > 1e-9) {
    double pool = 0.0;
    for (size_t i = 0; i < w.size(); ++i)
      if (active[i])
        pool += w[i];
    if (pool <= 0.0)
      break;
    // One factor for every active column; those it would take below their floor stop at it.
    const double f = std::max(0.0, (pool - excess) / pool);
    bool clamped = false;
    for (size_t i = 0; i < w.size(); ++i)
      if (active[i] && w[i] * f < floor[i]) {
        excess -= w[i] - floor[i];
        w[i] = floor[i];
        active[i] = false;
        clamped = true;
      }
    if (clamped)
      continue;
    for (size_t i = 0; i < w.size(); ++i)
      if (active[i])
        w[i] *= f;
    excess = 0.0;
  }
  return std::max(0.0, excess);
}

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
  std::vector<double> w = widths, floor(widths.size(), kMinColumn);
  std::vector<bool> wide(widths.size());
  for (size_t i = 0; i < w.size(); ++i)
    wide[i] = w[i] > share;
  Give(w, floor, wide, total - available);
  return w;
}

namespace {

// Each column's floor: at least its widest figure `least[i]` and, when it was as wide, room for one
// character between cell margins of `cellMargin`.
std::vector<double> Floors(const std::vector<double>& widths, const std::vector<double>& least, double cellMargin) {
  std::vector<double> floor(widths.size());
  for (size_t i = 0; i < widths.size(); ++i) {
    floor[i] = std::max(kMinColumn, std::min(widths[i], 2 * cellMargin + kBodyCharacter));
    if (i < least.size() && least[i] > 0.0)
      floor[i] = std::max(floor[i], least[i]);
  }
  return floor;
}

bool FloorsFit(const std::vector<double>& floor, double available) {
  return std::accumulate(floor.begin(), floor.end(), 0.0) <= available + kFitSlack;
}

} // namespace

std::vector<double> FitColumnsToWidth(const std::vector<double>& widths, double available,
                                      const std::vector<double>& least, double cellMargin) {
  if (!(available > 0.0) || widths.empty())
    return widths;
  std::vector<double> w = widths;
  const std::vector<double> floor = Floors(widths, least, cellMargin);
  // Figures too wide for the page together: they cannot all stay whole, and the columns are fitted
  // by their widths alone.
  if (!FloorsFit(floor, available))
    return FitColumnsToWidth(widths, available);
  for (size_t i = 0; i < w.size(); ++i)
    w[i] = std::max(w[i], floor[i]);
  const double total = std::accumulate(w.begin(), w.end(), 0.0);
  if (total <= available + kFitSlack)
    return w;
  // The wide columns (more than an even share), the texts that wrap anyway, give up what the table
  // has too much, each in proportion to its width, down to what their own figures need; then, if
  // that is not enough, the narrow ones likewise. The floors fit, so the whole excess is given.
  const double share = available / static_cast<double>(w.size());
  std::vector<bool> wide(w.size()), narrow(w.size());
  for (size_t i = 0; i < w.size(); ++i) {
    wide[i] = w[i] > share;
    narrow[i] = !wide[i];
  }
  Give(w, floor, narrow, Give(w, floor, wide, total - available));
  return w;
}

namespace {

// The columns fitted with each column's least width the widest of `runs` (figures, or figures and
// labels) between the default and then the narrow margins; false when they fit between neither.
bool FitBetweenMargins(const std::vector<double>& widths, double available, const std::vector<double>& runs,
                       SFittedColumns& fitted) {
  for (const double margin : {kDefaultCellMargin, kNarrowCellMargin}) {
    std::vector<double> least(runs.size(), 0.0);
    for (size_t i = 0; i < runs.size(); ++i)
      if (runs[i] > 0.0)
        least[i] = runs[i] + 2 * margin;
    if (available > 0.0 && !widths.empty() && FloorsFit(Floors(widths, least, margin), available)) {
      fitted = {FitColumnsToWidth(widths, available, least, margin), margin};
      return true;
    }
  }
  return false;
}

} // namespace

SFittedColumns FitColumnsToFigures(const std::vector<double>& widths, double available,
                                   const std::vector<double>& figures) {
  return FitColumnsToFigures(widths, available, figures, {});
}

SFittedColumns FitColumnsToFigures(const std::vector<double>& widths, double available,
                                   const std::vector<double>& figures, const std::vector<double>& labels) {
  SFittedColumns fitted;
  // Figures and labels whole where the page has room for both; else the figures, which a break
  // would misread, before the words.
  std::vector<double> both = figures;
  both.resize(std::max(figures.size(), labels.size()), 0.0);
  for (size_t i = 0; i < labels.size(); ++i)
    both[i] = std::max(both[i], labels[i]);
  if (both != figures && FitBetweenMargins(widths, available, both, fitted))
    return fitted;
  if (FitBetweenMargins(widths, available, figures, fitted))
    return fitted;
  return {FitColumnsToWidth(widths, available), kDefaultCellMargin};
}

double FigureRunWidth(std::string_view text, double sizePt) {
  double widest = 0.0, run = 0.0;
  bool holdsFigure = false;
  EBreak prev = EBreak::kSpace;
  for (size_t i = 0; i < text.size();) {
    const char32_t c = NextCodePoint(text, i);
    const EBreak cls = BreakClass(c);
    // A break before this character ends the run.
    const bool figure = c >= '0' && c <= '9';
    const bool breakHere = cls == EBreak::kSpace || prev == EBreak::kSpace ||
                           (prev != EBreak::kOpen && cls != EBreak::kClose && cls != EBreak::kSlash &&
                            (prev == EBreak::kIdeo || cls == EBreak::kIdeo || (prev == EBreak::kSlash && !figure)));
    if (breakHere) {
      run = 0.0;
      holdsFigure = false;
    }
    if (cls != EBreak::kSpace) {
      run += Advance(c) * sizePt;
      holdsFigure = holdsFigure || figure;
      if (holdsFigure)
        widest = std::max(widest, run);
    }
    prev = cls;
  }
  return widest;
}

double LabelWidth(std::string_view text, double sizePt) {
  double width = 0.0, blanks = 0.0, ems = 0.0;
  bool started = false;
  EBreak prev = EBreak::kSpace;
  for (size_t i = 0; i < text.size();) {
    const char32_t c = NextCodePoint(text, i);
    const EBreak cls = BreakClass(c);
    if (c == '=')
      return 0.0; // "气候分区=22": a figure's name and value, which its figure run keeps whole
    const double advance = Advance(c) * sizePt;
    if (cls == EBreak::kSpace) {
      if (started) {
        blanks += advance; // counted only when text follows it
        ems += Advance(c);
      }
      prev = cls;
      continue;
    }
    // The word processor sets a little space between an ideograph and a Latin letter or figure
    // beside it ("第 1 层"): a quarter of an em at most.
    if ((prev == EBreak::kIdeo && cls == EBreak::kOther) || (prev == EBreak::kOther && cls == EBreak::kIdeo))
      width += kAsianLatinSpace * sizePt;
    started = true;
    width += blanks + advance;
    ems += Advance(c);
    blanks = 0.0;
    prev = cls;
  }
  return ems <= kLabelEms + 1e-9 ? width : 0.0;
}

} // namespace office
