// TDbText.h - a text of the architecture drawing: string, position, height and style.
//
// Data codes: 1 text, 10 position, 40 height (mm on paper times the output scale), 7 style name,
// 50 rotation (radians). Explode gives a plain TEXT.
#pragma once

#include "draftkernel/TDbEntity.h"

#include <string>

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

  Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const override;

protected:
  void FileFields(TDbFieldIO& io) override;

private:
  std::string m_text;
  XPoint m_pos;
  double m_height = 350.0;
  std::string m_style;
  double m_rotation = 0.0;
};
