// TDbDimChain.h - a chain of linear dimensions: the distances between neighbouring points measured
// along one direction, written on one dimension line.
//
// The points are the measured positions (mm); the dimension line runs in the measuring direction
// (a plan angle) through its line point. Exploding gives plain entities: the dimension line from
// the first to the last foot of the points on it, an extension line from each point to its foot
// (none when the point lies on the line), a tick through each foot (a stroke half a text height
// long each way, turned 45° from the line) and per span the distance in whole drawing units as a
// text of the text height, centred one text height beside the middle of the span, turned with the
// line. Fewer than two points explode into nothing.
// Data codes: 91 point count, then 10 per point; 11 line point, 50 direction, 40 text height.
#pragma once

#include "draftkernel/TDbEntity.h"
#include "draftkernel/XPointList.h"

#include <string>

class AcDbText;

class TDbDimChain : public TDbEntity {
public:
  ACRX_DECLARE_MEMBERS(TDbDimChain);
  TDbDimChain();
  ~TDbDimChain() override;

  const XPointList& GetPoints() const { return m_points; }
  Acad::ErrorStatus SetPoints(const XPointList& points) { return SetField(m_points, points); }
  const XPoint& GetLinePoint() const { return m_linePoint; }
  Acad::ErrorStatus SetLinePoint(const XPoint& p) { return SetField(m_linePoint, p); }
  double GetDirection() const { return m_direction; }
  Acad::ErrorStatus SetDirection(double angle) { return SetField(m_direction, angle); }
  double GetTextHeight() const { return m_height; }
  Acad::ErrorStatus SetTextHeight(double h) { return SetField(m_height, h); }

  Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const override;

protected:
  void FileFields(TDbFieldIO& io) override;

private:
  XPointList m_points;
  XPoint m_linePoint;
  double m_direction = 0.0;
  double m_height = 500.0;
};

// A new text (not in a drawing; the caller owns it) of that height, turned by `rotation`, placed so
// that the centre of its extents lies on `centre`.
AcDbText* NewTextCentredAt(const XPoint& centre, const std::string& text, double height, double rotation);
