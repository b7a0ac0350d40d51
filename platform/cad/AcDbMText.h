// AcDbMText.h - multi-line text: location, text height, reference width (drawing units), rotation,
// attachment point, style and contents.
//
// Filed as the subclass marker "AcDbMText", 10 location, 40 text height, 41 width, 71 attachment
// (1 top left ... 9 bottom right), 1 contents, 50 rotation, 7 style name, 210 normal.
#pragma once

#include "cad/AcDbEntity.h"

#include <string>

class AcDbMText : public AcDbEntity {
public:
  ACRX_DECLARE_MEMBERS(AcDbMText);
  AcDbMText();
  ~AcDbMText() override;

  const AcGePoint3d& location() const { return m_pos; }
  Acad::ErrorStatus setLocation(const AcGePoint3d& p);
  double textHeight() const { return m_height; }
  Acad::ErrorStatus setTextHeight(double h);
  double width() const { return m_width; }
  Acad::ErrorStatus setWidth(double w);
  double rotation() const { return m_rotation; }
  Acad::ErrorStatus setRotation(double r);
  int attachment() const { return m_attachment; }
  Acad::ErrorStatus setAttachment(int attachment);
  // The contents as a new malloc'ed copy (free with acdbFree), and as a string.
  char* contents() const;
  const std::string& contentsConst() const { return m_text; }
  Acad::ErrorStatus setContents(const char* text);
  AcDbObjectId textStyle() const { return m_style; }
  Acad::ErrorStatus setTextStyle(AcDbObjectId style);

  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

protected:
  void subSetDatabaseDefaults(AcDbDatabase* db) override;

private:
  AcGePoint3d m_pos;
  double m_height = 2.5, m_width = 0.0, m_rotation = 0.0;
  int m_attachment = 1;
  std::string m_text;
  AcDbObjectId m_style;
  AcGeVector3d m_normal = AcGeVector3d::kZAxis;
};
