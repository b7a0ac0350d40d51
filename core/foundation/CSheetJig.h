// CSheetJig.h - the rubber-band rectangle of a drawing table being placed.
//
// The jig shows the table's outline hanging right and down from the pointer: for a point (x, y) the
// closed rectangle (x, y), (x + width, y), (x + width, y - height), (x, y - height). Sizes are
// drawing units (mm).
#pragma once

#include "draftkernel/TEdJigEx.h"
#include "draftkernel/XPoint.h"

#include <memory>

class AcDbPolyline;

class CSheetJig : public TEdJigEx {
public:
  CSheetJig(double width, double height);
  CSheetJig(const CSheetJig& other);
  CSheetJig& operator=(const CSheetJig& other);
  ~CSheetJig() override;

  // Follows the point just acquired. Returns true (the host's 1).
  bool update() override;
  // The rectangle (owned by the jig).
  AcDbEntity* entity() const override;
  // The last point taken by update.
  XPoint GetInsertPt() const { return m_insert; }
  double GetWidth() const { return m_width; }
  double GetHeight() const { return m_height; }

private:
  std::unique_ptr<AcDbPolyline> m_rect;
  double m_width;
  double m_height;
  XPoint m_insert;
};
