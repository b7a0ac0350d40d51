// SSpaceSide.h - one side of the space search: a wall axis from its start to its end point (plan,
// drawing units) with the distances that regions on either side keep from it.
//
// The first distance is kept by a region lying on the side's left (seen from start to end), the
// second by a region on its right. A wall with a space on one side and the outside on the other
// gives the space its distance through the value for the space's side.
#pragma once

#include "draftkernel/XPoint.h"

class SSpaceSide {
public:
  SSpaceSide() = default;
  SSpaceSide(const XPoint& start, const XPoint& end, double leftInset, double rightInset)
      : m_start(start), m_end(end), m_leftInset(leftInset), m_rightInset(rightInset) {}

  const XPoint& StartPoint() const { return m_start; }
  const XPoint& EndPoint() const { return m_end; }
  double LeftInset() const { return m_leftInset; }
  double RightInset() const { return m_rightInset; }
  double Length() const { return m_start.Distance2d(m_end); }

private:
  XPoint m_start;
  XPoint m_end;
  double m_leftInset = 0.0;
  double m_rightInset = 0.0;
};
