// TDbFieldIO.h - one walk over an architecture entity's fields that files, reads by code and
// transforms them.
//
// Every architecture entity lists its fields once, in filing order, through a TDbFieldIO
// (TDbEntity::FileFields). The same list then serves the binary filer, the (group code, value)
// filer, reading or writing one field by its data code (Entity::GetData/SetData), transformation
// and extents. Each scalar field has its own data code within its class; a list files its count
// under its count code followed by its items. Codes follow the value ranges of the drawing
// exchange format (10-18 points, 40-59 and 140-149 reals, 60-79 and 170-179 16-bit integers,
// 90-99 32-bit integers, 300-309 texts, 330-369 ids), so hand-written drawings need no types.
//
// Reading by code is forgiving as the drawing file format promises: a field whose code does not
// come next keeps its default, so a hand-written file may leave fields out but not reorder them.
// A field whose code comes with a value of an unusable type (a text for a real) is an error.
#pragma once

#include "cad/AcDbObjectId.h"
#include "cad/AcDbResValue.h"
#include "cad/AcGeMatrix3d.h"
#include "cad/AcadErrorStatus.h"
#include "draftkernel/XPoint.h"
#include "draftkernel/XPointList.h"
#include "draftkernel/XPoly2D.h"

#include <optional>
#include <string>
#include <vector>

class AcDbDwgFiler;
class AcDbDxfFiler;

class TDbFieldIO {
public:
  enum Mode {
    kDwgOut,    // to the binary filer
    kDwgIn,     // from the binary filer
    kDxfOut,    // to the (code, value) filer
    kDxfIn,     // from the (code, value) filer
    kGet,       // the value of one data code
    kSet,       // a new value for one data code
    kTransform, // positions, directions and plan angles by a matrix
    kExtents,   // collects every position
  };

  static TDbFieldIO DwgOut(AcDbDwgFiler* f);
  static TDbFieldIO DwgIn(AcDbDwgFiler* f);
  static TDbFieldIO DxfOut(AcDbDxfFiler* f);
  static TDbFieldIO DxfIn(AcDbDxfFiler* f);
  static TDbFieldIO Get(int code);
  static TDbFieldIO Set(const AcDbResValue& value);
  static TDbFieldIO Transform(const AcGeMatrix3d& m);
  static TDbFieldIO Extents();

  Mode GetMode() const { return m_mode; }
  // kTransform: true when the matrix mirrors (plan arcs and sides swap).
  bool Mirrors() const;
  bool IsReading() const { return m_mode == kDwgIn || m_mode == kDxfIn || m_mode == kSet; }

  // Scalars. Int16 fields take codes 60-79/170-179 and hold flag words and kinds; Int32 fields
  // take 90-99 and hold wider flag words.
  void Int16(int code, int& v);
  void Int32(int code, int& v);
  void Real(int code, double& v);
  // A plan angle (radians, counter-clockwise from +x); turned by a transformation.
  void Angle(int code, double& v);
  void Text(int code, std::string& v);
  // A position (drawing units, mm), moved by a transformation and counted in the extents.
  void Point(int code, XPoint& v);
  // A direction or size vector: turned but not moved, not counted in the extents.
  void Vector(int code, XPoint& v);
  void Id(int code, AcDbObjectId& v);

  // Lists: count under countCode, then the items under itemCode.
  void Ids(int countCode, int itemCode, std::vector<AcDbObjectId>& v);
  void Reals(int countCode, int itemCode, std::vector<double>& v);
  void Ints(int countCode, int itemCode, std::vector<int>& v);
  void Texts(int countCode, int itemCode, std::vector<std::string>& v);
  void Points(int countCode, int itemCode, XPointList& v);
  // A polygon: count, closed flag (closedCode, Int16; a negative code for polygons that are always
  // closed and file no flag), then per node the point and its bulge (bulgeCode, real). Nodes keep
  // their z.
  void Poly(int countCode, int closedCode, int pointCode, int bulgeCode, XPoly2D& v);
  // A list of polygons (holes): their count under listCode, then each polygon as Poly.
  void Polys(int listCode, int countCode, int closedCode, int pointCode, int bulgeCode, std::vector<XPoly2D>& v);

  // After the walk.
  Acad::ErrorStatus Status() const { return m_status; }
  // kGet: the value found (empty when no field has that code); kSet: whether a field took it.
  const std::optional<AcDbResValue>& Found() const { return m_found; }
  bool Matched() const { return m_matched; }
  // kExtents: the positions met.
  const std::vector<XPoint>& Positions() const { return m_positions; }

private:
  explicit TDbFieldIO(Mode m) : m_mode(m) {}
  // kDxfIn: the next item when it has this code (else pushed back and null).
  bool NextDxf(int code, AcDbResValue& out);
  bool IsNumber(const AcDbResValue& v);
  int Count(int code, size_t n);
  void Fail(Acad::ErrorStatus es);

  Mode m_mode;
  AcDbDwgFiler* m_dwg = nullptr;
  AcDbDxfFiler* m_dxf = nullptr;
  int m_code = 0;
  AcDbResValue m_value;
  AcGeMatrix3d m_xform;
  std::optional<AcDbResValue> m_found;
  bool m_matched = false;
  std::vector<XPoint> m_positions;
  Acad::ErrorStatus m_status = Acad::eOk;
};
