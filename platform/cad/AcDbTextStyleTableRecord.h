// AcDbTextStyleTableRecord.h - a text style: font file, big-font file, fixed height and width factor.
//
// Filed as group 3 font file, 4 big-font file, 40 fixed text height (drawing units, 0 = not fixed),
// 41 width factor.
#pragma once

#include "cad/AcDbSymbolTableRecord.h"

class AcDbTextStyleTableRecord : public AcDbSymbolTableRecord {
public:
  ACRX_DECLARE_MEMBERS(AcDbTextStyleTableRecord);
  AcDbTextStyleTableRecord();
  ~AcDbTextStyleTableRecord() override;

  const std::string& fileName() const { return m_font; }
  Acad::ErrorStatus setFileName(const char* font);
  const std::string& bigFontFileName() const { return m_bigFont; }
  Acad::ErrorStatus setBigFontFileName(const char* font);
  double textSize() const { return m_size; }
  Acad::ErrorStatus setTextSize(double size);
  double xScale() const { return m_xScale; }
  Acad::ErrorStatus setXScale(double scale);

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
  std::string m_font, m_bigFont;
  double m_size = 0.0, m_xScale = 1.0;
};
