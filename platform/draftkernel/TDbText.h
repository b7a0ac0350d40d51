// TDbText.h - a text of the architecture drawing: string, position, height and style.
//
// Data codes: 1 text, 10 position, 40 height (mm on paper times the output scale), 7 style name,
// 50 rotation (radians), 72 horizontal alignment (as the host text's: 0 left ... 4 middle), 44 print
// scale (drawing units per paper mm; a drawing without it reads the default).
//
// A text is kDefaultHeight mm high on paper at the print scale kDefaultPScale: 350 drawing units.
// Changing the print scale keeps the height on paper (the drawing height follows the scale);
// SetHeight sets the drawing height and so the height on paper at the present scale.
// Explode, and its own 2D output on a device, give a plain TEXT.
#pragma once

#include "draftkernel/TDbEntity.h"

#include <string>

class AcDbText;
class XOutputDevice;

class TDbText : public TDbEntity {
public:
  ACRX_DECLARE_MEMBERS(TDbText);
  TDbText();
  ~TDbText() override;

  const std::string& GetText() const { return m_text; }
  Acad::ErrorStatus SetText(const std::string& s);
  XPoint GetPosition() const { return m_pos; }
  Acad::ErrorStatus SetPosition(const XPoint& p);
  double GetHeight() const { return m_height; }
  Acad::ErrorStatus SetHeight(double h);
  const std::string& GetStyleName() const { return m_style; }
  Acad::ErrorStatus SetStyleName(const std::string& s);
  static constexpr double kDefaultHeight = 3.5;  // paper mm
  static constexpr double kDefaultPScale = 100.0; // drawing units per paper mm
  double GetPScale() const { return m_pscale; }
  // eInvalidInput for a scale not above 0.
  Acad::ErrorStatus SetPScale(double scale);
  double GetRotation() const { return m_rotation; }
  Acad::ErrorStatus SetRotation(double r);
  int GetAlignment() const { return m_align; }
  Acad::ErrorStatus SetAlignment(int mode);

  // Takes text, position, height, rotation, style, alignment, layer and colour of a host text.
  Acad::ErrorStatus ConvertFrom(const AcDbText& text);
  // Draws the text on a device as one host text entity.
  Acad::ErrorStatus Output2d(XOutputDevice& device) const;

  Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const override;
  // Moves and turns the text as the base does, and scales its height by the matrix's stretch across
  // the text line (a scaling by 3 makes it three times as high).
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;

protected:
  void FileFields(TDbFieldIO& io) override;
  void FieldsChanged() override;

private:
  std::string m_text;
  XPoint m_pos;
  double m_height = kDefaultHeight * kDefaultPScale;
  std::string m_style;
  double m_rotation = 0.0;
  int m_align = 0;
  double m_pscale = kDefaultPScale;
};
