// TDbSymbIndexPointer.h - an index pointer: a named node mark with a leader to a point.
//
// The mark stands at its node position (the insertion point) and is `size` across (drawing units,
// mm). Its texts are the lines written in it; the first names a node of a detail table as "a/b",
// node a of the column whose prefix is b ("3/W" is the node W-3).
//
// A node mark placed by hand also keeps the rotation of its text (radians, the angle of the user
// coordinate system's x axis in the world), the signed horizontal offset of its text from the
// mark (mm; negative: to the left) and the diameter of the range of the node it points at (mm).
// It names two text styles of the drawing (0 and 1); a null style is drawn with the drawing's
// current text style.
//
// Data codes: 1 node name, 10 node position, 11 pointed point, 40 text height (mm), 41 size (mm),
// 92 + 302 texts, 50 rotation, 42 text offset (mm), 43 range diameter (mm), 340 and 341 the text
// styles.
#pragma once

#include "draftkernel/TDbEntity.h"

#include <string>
#include <vector>

class TDbSymbIndexPointer : public TDbEntity {
public:
  ACRX_DECLARE_MEMBERS(TDbSymbIndexPointer);
  TDbSymbIndexPointer();
  ~TDbSymbIndexPointer() override;

  const std::string& GetName() const { return m_name; }
  Acad::ErrorStatus SetName(const std::string& s);
  XPoint GetPosition() const { return m_pos; }
  XPoint GetTarget() const { return m_target; }
  Acad::ErrorStatus SetPoints(const XPoint& position, const XPoint& target);
  double GetTextHeight() const { return m_height; }
  Acad::ErrorStatus SetTextHeight(double h);
  // Across the mark (mm); 0 for a mark drawn without one.
  double GetSize() const { return m_size; }
  Acad::ErrorStatus SetSize(double size);
  const std::vector<std::string>& GetTexts() const { return m_texts; }
  Acad::ErrorStatus SetTexts(const std::vector<std::string>& texts);
  double GetRotation() const { return m_rotation; }
  Acad::ErrorStatus SetRotation(double radians);
  double GetTextOffset() const { return m_textOffset; }
  Acad::ErrorStatus SetTextOffset(double mm);
  double GetRangeDiameter() const { return m_rangeDiameter; }
  Acad::ErrorStatus SetRangeDiameter(double mm);
  // Text style 0 or 1; a null id for any other index.
  AcDbObjectId GetTextStyle(int index) const;
  Acad::ErrorStatus SetTextStyle(int index, AcDbObjectId style);
  // The length (mm) that holds the longest text line: half a text height per code-page-936 byte,
  // with `flag` nonzero one text height more (half a height of margin at either end).
  double GetDefaultTextBaseLen(int flag) const;

protected:
  void FileFields(TDbFieldIO& io) override;

private:
  std::string m_name;
  XPoint m_pos, m_target;
  double m_height = 350.0;
  double m_size = 0.0;
  std::vector<std::string> m_texts;
  double m_rotation = 0.0;
  double m_textOffset = 0.0;
  double m_rangeDiameter = 0.0;
  AcDbObjectId m_textStyles[2];
};
