// TableFit.h - a table's column widths made to fit the width it is laid out in.
//
// A table wider than its text column runs off the paper: the word processor prints its right-hand
// columns beyond the page's edge. Every table is saved with its columns fitted to the width it stands
// in (the page's text width, or the cell holding a nested table): the narrow columns - verdicts such
// as "结论" and "可否性能权衡", marks, short figures - keep their widths, and the wide text columns
// give up the excess in proportion to their widths.
//
// A column narrower than a figure it holds makes the word processor break the figure inside it
// ("0.70" over "0", "SHGC=0." over "39"): where a column's cells hold a run of text with a figure in
// it that cannot break ("0.700", "SHGC=0.39", "TC1[1815]") wider than the column, the column is
// widened to it, and the text columns give what the table then has too much.
//
// A short label broken over lines reads as two words ("未知结" over "论", "屋顶透光" over "部分热工"
// over "性能"): where the page has room for them too, a column is also widened to its widest label
// (a line of a cell no wider than kLabelEms characters). Labels give way to figures: a table whose
// figures and labels together do not fit keeps only its figures whole, and longer texts wrap as the
// word processor likes.
#pragma once

#include <string_view>
#include <vector>

namespace office {

// The cell margins (points) the word processor leaves on either side of a cell's content by default:
// what a nested table has of its cell's width is the width less twice this.
constexpr double kDefaultCellMargin = 5.4;

// The cell margins (points) of a table whose figures do not fit the width between the default
// margins: the tables of many narrow figure columns (a window table of fourteen columns on a portrait
// page) keep their figures whole with a little less air around them.
constexpr double kNarrowCellMargin = 1.8;

// The body text's size (points): a column keeps room for one such character.
constexpr double kBodyCharacter = 10.5;

// The least a column keeps when it gives width to a figure of another column (points): room for one
// character of the body text between the cell's margins. A column drawn narrower keeps its own width.
constexpr double kOneCharacterColumn = 2 * kDefaultCellMargin + kBodyCharacter;

// `widths` (points) fitted to `available` (points): unchanged when they fit already or when
// `available` is no width; otherwise the columns of at most available / (number of columns) keep
// their widths and the wider ones are scaled down by one factor so that the sum is `available`. Each
// column keeps at least one point.
std::vector<double> FitColumnsToWidth(const std::vector<double>& widths, double available);

// As above, each column first widened to its least width `least[i]` (points; missing or 0: none),
// the width its widest unbreakable figure needs. When the table is then wider than `available`,
// the wide columns (more than an even share) give first, each in proportion to its width and never
// below its least width, then the narrow ones likewise, none below kOneCharacterColumn. When the
// least widths themselves do not fit in `available`, the columns are fitted by their widths alone,
// as above (a figure may then break).
// `cellMargin`: the table's cell margins (points), which the room for one character is kept between.
std::vector<double> FitColumnsToWidth(const std::vector<double>& widths, double available,
                                      const std::vector<double>& least, double cellMargin = kDefaultCellMargin);

// The widest a line of a cell may be (in characters of its size, an ideograph one) to be kept on one
// line as a label: a verdict, an item's or a part's name, a row's key ("满足", "未知结论",
// "屋顶透光部分热工性能", "入口大堂全玻幕墙中非中空玻璃", "第2个房间"). A longer text is a sentence, which
// wraps.
constexpr double kLabelEms = 14.0;

// A table's column widths (points) and the cell margins (points) it is to be written with.
struct SFittedColumns {
  std::vector<double> widths;
  double cellMargin = kDefaultCellMargin;
};

// The columns fitted to `available` as above, each column's least width its widest figure
// `figures[i]` (points, without the cell's margins; 0: none) between the cell margins: the default
// margins where the figures fit between them, else kNarrowCellMargin where they fit between those,
// else the columns by their widths alone with the default margins (a figure may then break).
SFittedColumns FitColumnsToFigures(const std::vector<double>& widths, double available,
                                   const std::vector<double>& figures);

// As above, each column's least width first the wider of its widest figure `figures[i]` and its
// widest label `labels[i]` (points, without the cell's margins; 0: none), between the default and
// then the narrow margins; where those do not fit in `available`, its figure alone as above.
SFittedColumns FitColumnsToFigures(const std::vector<double>& widths, double available,
                                   const std::vector<double>& figures, const std::vector<double>& labels);

// The width (points) of the widest run of `text` (UTF-8) holding a figure (an ASCII digit) that a
// line is not broken in, at `sizePt` points in the document's Latin serif face (figures, Latin
// letters and signs by their advance widths; every other character taken as one em); 0 without a
// figure. Runs end at blanks, on either side of an ideograph or a full-width sign (but not inside
// brackets around one), and after a slash or hyphen not followed by a figure: where a line of Chinese
// text may break.
double FigureRunWidth(std::string_view text, double sizePt);

// The width (points) of `text` (UTF-8, one line of a cell) at `sizePt` points when it is a label: no
// wider than kLabelEms characters of that size, blanks at its ends left out, and no figure's name
// with its value ("气候分区=22", whose figure FigureRunWidth keeps); 0 otherwise. A line of Chinese
// text breaks between any two ideographs wherever it runs out of room, blanks or not, so a label is
// kept whole only as a whole line. Characters by their advance widths as FigureRunWidth, and a
// quarter of an em where an ideograph meets a Latin letter or figure ("第1层"), the room the word
// processor sets between them.
double LabelWidth(std::string_view text, double sizePt);

} // namespace office
