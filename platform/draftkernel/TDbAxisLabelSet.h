// TDbAxisLabelSet.h - the labels of a set of grid axes, shown in 3D views only.
//
// Each axis has a label text and the two ends of its line (mm). InitAxisTwoDim sets a plain
// orthogonal grid: labels "1", "2", ... on the x positions and "A", "B", ... on the y positions.
// Exploding gives per axis its bubble, a circle of the text height as radius beyond the start of
// the axis (centred one radius before the start, against the axis' direction), and its label as a
// text of the text height centred in it. InitAxisTwoDim(i) makes the dimension chain of the
// axes of one direction: i = 0 the axes running along y (more along y than along x), measured
// along x; i = 1 the others, measured along y; the chain's line runs through the start of the
// first such axis, its points are the axes' starts, its text height the set's.
// Data codes: 91 axis count, then per axis 1 label, 10 start, 11 end; 40 text height (mm).
#pragma once

#include "draftkernel/TDbEntity.h"

#include <string>
#include <vector>

class TDbDimChain;

class TDbAxisLabelSet : public TDbEntity {
public:
  ACRX_DECLARE_MEMBERS(TDbAxisLabelSet);
  TDbAxisLabelSet();
  ~TDbAxisLabelSet() override;

  int GetAxisCount() const { return static_cast<int>(m_labels.size()); }
  const std::string& GetLabel(int i) const { return m_labels.at(static_cast<size_t>(i)); }
  XPoint GetAxisStart(int i) const { return m_starts.at(static_cast<size_t>(i)); }
  XPoint GetAxisEnd(int i) const { return m_ends.at(static_cast<size_t>(i)); }
  Acad::ErrorStatus AddAxis(const std::string& label, const XPoint& start, const XPoint& end);
  // Axes at the given x positions (vertical lines from y0 to y1) and y positions (horizontal
  // lines from x0 to x1), with the extents taken from the other list.
  Acad::ErrorStatus InitAxisTwoDim(const std::vector<double>& xs, const std::vector<double>& ys);
  double GetTextHeight() const { return m_height; }
  Acad::ErrorStatus SetTextHeight(double h) { return SetField(m_height, h); }
  // A new chain (not in a drawing; the caller owns it) for the axes of direction i (0 or 1); null
  // when fewer than two axes run that way.
  TDbDimChain* InitAxisTwoDim(int i) const;

  Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const override;

protected:
  void FileFields(TDbFieldIO& io) override;

private:
  std::vector<std::string> m_labels;
  std::vector<XPoint> m_starts, m_ends;
  double m_height = 500.0;
};
