// TDbText.h - a text of the architecture drawing: string, position, height and style.
//
// Data codes: 1 text, 10 position, 40 height (mm on paper times the output scale), 7 style name,
// 50 rotation (radians), 72 horizontal alignment (as the host text's: 0 left ... 4 middle).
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
  double GetRotation() const { return m_rotation; }
  Acad::ErrorStatus SetRotation(double r);
  int GetAlignment() const { return m_align; }
  Acad::ErrorStatus SetAlignment(int mode);

  // Takes text, position, height, rotation, style, alignment, layer and colour of a host text.
  Acad::ErrorStatus ConvertFrom(const AcDbText& text);
  // Draws the text on a device as one host text entity.
  Acad::ErrorStatus Output2d(XOutputDevice& device) const;

  Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const override;

protected:
  void FileFields(TDbFieldIO& io) override;

private:
  std::string m_text;
  XPoint m_pos;
  double m_height = 350.0;
  std::string m_style;
  double m_rotation = 0.0;
  int m_align = 0;
};
