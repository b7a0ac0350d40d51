// TDbPromptMark.h - a prompt mark: a text flag that points the user at a place in the drawing.
//
// Data codes: 10 position, 1 text, 40 size (mm).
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

protected:
  void FileFields(TDbFieldIO& io) override;

private:
  XPoint m_pos;
  std::string m_text;
  double m_size = 500.0;
};
