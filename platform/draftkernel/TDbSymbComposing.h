// TDbSymbComposing.h - a composed leader annotation: a leader from an annotated point to lines of
// text that stand one under the other, each on a base line.
//
// The leader runs through its points from the start point (the annotated point) to the end point
// (its last point); the first text line stands on a base line that runs from the end point along +x,
// the next lines under it, one line pitch (1.6 text heights) apart. Heights and the base length are
// kept on paper (mm) and drawn at the print scale (drawing units per paper mm); the text height is
// filed as drawn (mm), as the texts of the library file theirs.
//
// Explode gives, in this order: one LINE per leader segment (start first); then per text line, the
// first one first, a TDbText (left aligned, at half a text height right of the end point and a
// quarter height above its base line, in the annotation's text style, height and print scale)
// followed by the LINE of its base line. With bit 0 of the option byte set every text line has its
// base line; without it only the first one has. The base line is the text base length long (at
// the print scale), or GetDefaultTextBaseLen(1) long when that length is 0. So an annotation of n
// lines explodes into exactly n TDbText pieces, in line order, and nothing else but LINEs.
//
// Data codes: 91 + 10 leader points, 92 + 1 text lines, 40 text height (mm as drawn), then 340 text
// style, 70 option byte, 41 text base length (paper mm, 0: the default), 44 print scale. The last
// four come after the others, so drawings written before them read with their defaults.
#pragma once

#include "draftkernel/TDbEntity.h"
#include "draftkernel/XPointList.h"

#include <string>
#include <vector>

class TDbSymbComposing : public TDbEntity {
public:
  ACRX_DECLARE_MEMBERS(TDbSymbComposing);
  TDbSymbComposing();
  ~TDbSymbComposing() override;

  static constexpr double kDefaultPScale = 100.0; // drawing units per paper mm
  static constexpr double kLinePitch = 1.6;       // text heights from one base line to the next

  const XPointList& GetLeader() const { return m_leader; }
  Acad::ErrorStatus SetLeader(const XPointList& pts);
  // The first and the last leader point (the origin when there is no leader). Setting the start
  // point of an empty leader makes it one point; setting the end point of a leader of fewer than two
  // points appends it (an empty leader starts and ends there).
  XPoint GetStartPoint() const;
  Acad::ErrorStatus SetStartPoint(const XPoint& p);
  XPoint GetEndPoint() const;
  Acad::ErrorStatus SetEndPoint(const XPoint& p);

  const std::vector<std::string>& GetLines() const { return m_lines; }
  Acad::ErrorStatus SetLines(const std::vector<std::string>& lines);
  // The lines as one text joined by "\n"; SetText splits a text there (an empty text: no line).
  std::string GetText() const;
  Acad::ErrorStatus SetText(const std::string& text);

  // Text height as drawn (mm).
  double GetTextHeight() const { return m_height; }
  Acad::ErrorStatus SetTextHeight(double h);
  AcDbObjectId GetTextStyle() const { return m_style; }
  Acad::ErrorStatus SetTextStyle(AcDbObjectId style);
  int GetOption() const { return m_option; }
  // Option byte; bit 0: every text line on a base line of its own. eOutOfRange outside 0-255.
  Acad::ErrorStatus SetOption(int option);
  // Text base length (paper mm; 0: the default length).
  double GetTextBaseLen() const { return m_baseLen; }
  Acad::ErrorStatus SetTextBaseLen(double paperMm);
  // The length on paper (mm) that holds the longest text line: half a text height per code-page-936
  // byte (a Chinese character as wide as the text is high); with `flag` nonzero one text height more,
  // half a height of margin at either end.
  double GetDefaultTextBaseLen(int flag) const;
  // Print scale; changing it keeps the heights on paper (the drawn height follows it). eInvalidInput
  // for a scale not above 0.
  double GetPScale() const { return m_pscale; }
  Acad::ErrorStatus SetPScale(double scale);

  Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const override;

protected:
  void FileFields(TDbFieldIO& io) override;
  void FieldsChanged() override;

private:
  XPointList m_leader;
  std::vector<std::string> m_lines;
  double m_height = 3.5 * kDefaultPScale;
  AcDbObjectId m_style;
  int m_option = 0;
  double m_baseLen = 0.0;
  double m_pscale = kDefaultPScale;
};
