// AcDbText.h - a single line of text: insertion point, height (drawing units), rotation (radians),
// text style and the text itself.
//
// Filed as the subclass marker "AcDbText", 10 position, 40 height, 1 text, 50 rotation, 7 style
// name, 41 width factor, 210 normal, and 72 the horizontal alignment when it is not 0. A style the
// drawing lacks reads as the drawing's current style.
#pragma once

#include "cad/AcDbEntity.h"

#include <string>

class AcDbText : public AcDbEntity {
public:
  ACRX_DECLARE_MEMBERS(AcDbText);
  AcDbText();
  AcDbText(const AcGePoint3d& position, const char* text, AcDbObjectId style = AcDbObjectId(), double height = 0.0,
           double rotation = 0.0);
  ~AcDbText() override;

  const AcGePoint3d& position() const { return m_pos; }
  Acad::ErrorStatus setPosition(const AcGePoint3d& p);
  double height() const { return m_height; }
  Acad::ErrorStatus setHeight(double h);
  double rotation() const { return m_rotation; }
  Acad::ErrorStatus setRotation(double r);
  double widthFactor() const { return m_width; }
  Acad::ErrorStatus setWidthFactor(double f);
  // The text as a new malloc'ed copy (free with acdbFree), and as a string.
  char* textString() const;
  const std::string& textStringConst() const { return m_text; }
  Acad::ErrorStatus setTextString(const char* text);
  AcDbObjectId textStyle() const { return m_style; }
  Acad::ErrorStatus setTextStyle(AcDbObjectId style);
  const AcGeVector3d& normal() const { return m_normal; }
  // Horizontal alignment about the position: 0 left, 1 centre, 2 right, 3 aligned, 4 middle (centred
  // both ways), 5 fit.
  int horizontalMode() const { return m_horzMode; }
  Acad::ErrorStatus setHorizontalMode(int mode);

  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
  bool extentsFollowOwnData() const override { return true; }

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

protected:
  void subSetDatabaseDefaults(AcDbDatabase* db) override;

private:
  AcGePoint3d m_pos;
  double m_height = 2.5, m_rotation = 0.0, m_width = 1.0;
  std::string m_text;
  AcDbObjectId m_style;
  AcGeVector3d m_normal = AcGeVector3d::kZAxis;
  int m_horzMode = 0;
};
