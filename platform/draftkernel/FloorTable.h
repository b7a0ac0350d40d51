// FloorTable.h - the drawing's floor table: which storeys the building has, how high each is, and
// where each storey's plan is drawn.
//
// A table line names natural storeys by a storey-number text ("1", "2~3", "1,3~5"; "0" is the
// site), gives their storey height (mm) and either the floor frame that holds their plan in this
// drawing (frame mode) or the file of a storey drawing (file mode). The table lives in the
// named-object dictionary as the extended record "QEL_FLOOR_TABLE": (70 mode: 0 frames, 1 files),
// then per line (1 storey numbers)(40 height) and (330 frame) or (3 file name).
//
// Expanding gives one entry per natural storey from the lowest number up, storey 0 (the site)
// left out. Storey 1 stands at elevation 0; each storey above stands on the one below it, each
// basement storey (negative numbers) under the one above it. A storey number given twice, a gap
// in the numbers or a height not above 0 fails the expansion.
#pragma once

#include "cad/AcDbObjectId.h"
#include "cad/AcadErrorStatus.h"
#include "draftkernel/XPoint.h"
#include "draftkernel/XPoly2D.h"

#include <string>
#include <vector>

class AcDbDatabase;

// One line of the table as stored.
struct SFloorTableLine {
  std::string m_sFloors;
  double m_dHeight = 3000.0; // mm
  AcDbObjectId m_frameId;    // frame mode
  std::string m_sFile;       // file mode
};

// Frame mode, one per table line: frame base point, storey numbers, height, frame outline.
struct SFloorData1 {
  XPoint m_ptBase;
  std::string m_sFloors;
  double m_dHeight = 0.0;
  XPoly2D m_frame;
  AcDbObjectId m_frameId;
};
// File mode, one per table line.
struct XFloorData1 {
  std::string m_sFloors;
  std::string m_sFile;
  double m_dHeight = 0.0;
};
// Frame mode, one per natural storey.
struct SFloorData3 {
  int m_nFloor = 0;
  std::string m_sFloors; // the numbers text of the line it came from
  XPoint m_ptBase;
  double m_dHeight = 0.0;
  XPoly2D m_frame;
  double m_dElevation = 0.0; // mm
};
// File mode, one per natural storey.
struct XFloorData {
  int m_nFloor = 0;
  std::string m_sFloors;
  std::string m_sFile;
  double m_dHeight = 0.0;
  double m_dElevation = 0.0; // mm
};

// Parses "1,3~5" into {1, 3, 4, 5} (pieces split by "," or "，", ranges by "~" or "～", blanks
// ignored, negative numbers allowed). Non-zero on success; 0 for an empty text or piece, a
// non-number, a range running downward or a list beyond 1000 numbers (out is then empty).
int StrToIntList(const std::string& text, std::vector<int>& out);

// Writes the table (mode 0 frames, 1 files) into the database (the working one for null).
Acad::ErrorStatus SetFloorTable(const std::vector<SFloorTableLine>& lines, int mode, AcDbDatabase* db = nullptr);
// Reads the stored table; false when the drawing has none or it is malformed.
bool ReadFloorTable(std::vector<SFloorTableLine>& lines, int& mode, AcDbDatabase* db = nullptr);

// The frame-mode lines, with each frame's base point and outline; non-zero when the table was read
// (frame mode, every frame opens).
int GetFloorData(std::vector<SFloorData1>& lines, AcDbDatabase* db = nullptr);
// The file-mode lines; non-zero when the table was read (file mode).
int GetFloorData(std::vector<XFloorData1>& lines, AcDbDatabase* db = nullptr);
// One entry per natural storey (see the file comment); non-zero on success.
int ExpandFloorData(const std::vector<SFloorData1>& lines, std::vector<SFloorData3>& storeys);
int ExpandFloorData(const std::vector<XFloorData1>& lines, std::vector<XFloorData>& storeys);
