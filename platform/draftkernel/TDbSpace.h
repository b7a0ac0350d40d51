// TDbSpace.h - a space: a room, a storey outline or a dwelling unit, by its closed plan outline.
//
// The outline is closed and may carry arcs (plan, mm). The stored area (mm²) is the outline's
// area, kept up to date whenever the outline changes or is read. Kind (DXF 71): 0 room, 1 storey
// outline, 2 dwelling unit.
//
// Data codes: 71 kind, 90/10/42 outline (count, nodes, bulges; always closed), 11 label point, 1 name,
// 2 number, 40 area, 41 height, 91+330 boundary walls, 73 flag byte, 3 usage.
#pragma once

#include "draftkernel/TDbEntity.h"
#include "draftkernel/XPoly2D.h"

#include <string>
#include <vector>

class TDbSpace : public TDbEntity {
public:
  ACRX_DECLARE_MEMBERS(TDbSpace);
  enum Kind { kRoom = 0, kStoreyOutline = 1, kDwelling = 2 };

  TDbSpace();
  ~TDbSpace() override;

  int GetKind() const { return m_kind; }
  Acad::ErrorStatus SetKind(int k);
  const XPoly2D& GetOutline() const { return m_outline; }
  // Sets the outline (closed whatever its flag says) and the area with it.
  Acad::ErrorStatus SetOutline(const XPoly2D& outline);
  XPoint GetLabelPoint() const { return m_label; }
  Acad::ErrorStatus SetLabelPoint(const XPoint& p);
  const std::string& GetName() const { return m_name; }
  Acad::ErrorStatus SetName(const std::string& s);
  const std::string& GetNumber() const { return m_number; }
  Acad::ErrorStatus SetNumber(const std::string& s);
  // mm², the outline's area.
  double GetArea() const { return m_area; }
  double GetHeight() const { return m_height; } // mm
  Acad::ErrorStatus SetHeight(double h);
  const std::vector<AcDbObjectId>& GetWallIds() const { return m_walls; }
  Acad::ErrorStatus SetWallIds(const std::vector<AcDbObjectId>& ids);
  int GetFlag() const { return m_flag; }
  Acad::ErrorStatus SetFlag(int f);
  const std::string& GetUsage() const { return m_usage; }
  Acad::ErrorStatus SetUsage(const std::string& s);
  // The usage text shown for the space: what the program's usage callback answers (see
  // SetSpaceUsagePtr), else the stored usage.
  std::string GetUsageText();

  // Finds the outline from the boundary walls: the smallest closed region formed by the walls'
  // base curves that holds the label point becomes the outline. 0 when found, -1 when the walls
  // cannot be opened or no region holds the label point.
  int SearchBoundaryFromWall();

protected:
  void FileFields(TDbFieldIO& io) override;
  void FieldsChanged() override;

private:
  int m_kind = kRoom;
  XPoly2D m_outline;
  XPoint m_label;
  std::string m_name, m_number;
  double m_area = 0.0;
  double m_height = 3000.0;
  std::vector<AcDbObjectId> m_walls;
  int m_flag = 0;
  std::string m_usage;
};

// The callback through which the program that uses the library tells the usage text of a space:
// not 0 when it answered (`usage` then holds the text), 0 when it did not.
using PFN_SPACE_USAGE = int (*)(TDbSpace* space, std::string& usage);
// Installs the usage callback (null removes it); the previous one is returned.
PFN_SPACE_USAGE SetSpaceUsagePtr(PFN_SPACE_USAGE fn);
// The usage callback in force; null when none.
PFN_SPACE_USAGE GetSpaceUsagePtr();
