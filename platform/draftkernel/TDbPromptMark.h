// TDbPromptMark.h - a prompt mark: a text flag that points the user at a place in the drawing.
//
// Data codes: 10 position, 1 text, 40 size (mm), 41 second size (mm), 70 shape kind, 71 text drawn
// (1) or not (0), 340 text style.
#pragma once

#include "draftkernel/TDbEntity.h"

#include <string>

class TDbPromptMark : public TDbEntity {
public:
  ACRX_DECLARE_MEMBERS(TDbPromptMark);
  TDbPromptMark();
  ~TDbPromptMark() override;

  XPoint GetPosition() const { return m_pos; }
  Acad::ErrorStatus SetPosition(const XPoint& p);
  const std::string& GetText() const { return m_text; }
  Acad::ErrorStatus SetText(const std::string& s);
  double GetSize() const { return m_size; }
  Acad::ErrorStatus SetSize(double s);
  double GetSize2() const { return m_size2; }
  Acad::ErrorStatus SetSize2(double s);
  int GetShape() const { return m_shape; }
  Acad::ErrorStatus SetShape(int kind);
  bool GetDrawText() const { return m_drawText != 0; }
  Acad::ErrorStatus SetDrawText(bool on);
  AcDbObjectId GetTextStyle() const { return m_textStyle; }
  Acad::ErrorStatus SetTextStyle(AcDbObjectId style);

protected:
  void FileFields(TDbFieldIO& io) override;

private:
  XPoint m_pos;
  std::string m_text;
  double m_size = 500.0;
  double m_size2 = 500.0;
  int m_shape = 0;
  int m_drawText = 1;
  AcDbObjectId m_textStyle;
};
