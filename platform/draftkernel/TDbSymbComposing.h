// TDbSymbComposing.h - a leader annotation: a leader polyline ending in lines of text.
//
// The leader runs through its points (mm) from the annotated point to the text; the text lines
// stand one above the other from the last leader point. Data codes: 91+10 leader points, 92+1 text
// lines, 40 text height (mm).
#pragma once

#include "draftkernel/TDbEntity.h"
#include "draftkernel/XPointList.h"

#include <string>
#include <vector>

class TDbSymbComposing : public TDbEntity {
public:
  ACRX_DECLARE_MEMBERS(TDbSymbComposing);
  TDbSymbComposing();
  ~TDbSymbComposing() override;

  const XPointList& GetLeader() const { return m_leader; }
  Acad::ErrorStatus SetLeader(const XPointList& pts);
  const std::vector<std::string>& GetLines() const { return m_lines; }
  Acad::ErrorStatus SetLines(const std::vector<std::string>& lines);
  double GetTextHeight() const { return m_height; }
  Acad::ErrorStatus SetTextHeight(double h);

protected:
  void FileFields(TDbFieldIO& io) override;

private:
  XPointList m_leader;
  std::vector<std::string> m_lines;
  double m_height = 350.0;
};
