// MatRectTestUtil.h - material rectangles for the tests: made by their edges in model space, read
// back by id, and a drawing of their own for each test.
#pragma once

#include "draftkernel/DrawingSpace.h"
#include "draftkernel/TDbRect.h"

#include "cad/AcApDocManager.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcDbOpened.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// A material rectangle from x0 to x1 and y0 to y1 (mm) with the given conductivity, cells of 10,
// every side adiabatic; added to model space.
inline AcDbObjectId AddMatRect(double x0, double y0, double x1, double y1, double lambda = 1.0, unsigned number = 0,
                               int style = TDbRect::kMaterial) {
  auto* r = new TDbRect();
  r->SetRectStyle(style);
  r->SetCenter(XPoint((x0 + x1) / 2.0, (y0 + y1) / 2.0));
  r->SetSizeX(x1 - x0);
  r->SetSizeY(y1 - y0);
  r->SetConductivity(lambda);
  r->SetBlockIndex(number);
  r->SetUnitX(10.0);
  r->SetUnitY(10.0);
  SBoundarySpec adiabatic;
  adiabatic.m_nKind = 1;
  r->SetTopBound(adiabatic);
  r->SetBottomBound(adiabatic);
  r->SetLeftBound(adiabatic);
  r->SetRightBound(adiabatic);
  return AddToModelSpace(r);
}

// A free-standing copy of a rectangle of the drawing, as it is now (null when it cannot be read).
inline std::unique_ptr<TDbRect> ReadRect(AcDbObjectId id) {
  TDbRect* raw = nullptr;
  if (acdbOpenObject(raw, id, AcDb::kForRead) != Acad::eOk)
    return nullptr;
  AcDbOpened<TDbRect> rect(raw);
  return std::unique_ptr<TDbRect>(TDbRect::cast(rect->cloneEntity()));
}

// Edges of a rectangle of the drawing: left, bottom, right, top.
struct Edges {
  double x0, y0, x1, y1;
};
inline Edges EdgesOf(AcDbObjectId id) {
  const auto r = ReadRect(id);
  if (!r)
    return {-1, -1, -1, -1};
  const XPoint c = r->GetCenter();
  return {c.x - r->GetSizeX() / 2, c.y - r->GetSizeY() / 2, c.x + r->GetSizeX() / 2, c.y + r->GetSizeY() / 2};
}

// Every material rectangle of model space, in drawing order.
inline std::vector<AcDbObjectId> AllRects() {
  std::vector<AcDbObjectId> ids;
  GetEntByDxf("QEL_RECT", ids);
  return ids;
}

// A new drawing for the test, closed at the end.
class MatRectDrawing : public ::testing::Test {
protected:
  void SetUp() override {
    previous = acDocManager->curDocument();
    ASSERT_NE(acDocManager->newDocument(), nullptr);
  }
  void TearDown() override {
    acDocManager->closeDocument(acDocManager->curDocument());
    if (previous)
      acDocManager->setCurDocument(previous);
  }
  AcApDocument* previous = nullptr;
};
