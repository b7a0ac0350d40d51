// TDbFieldIO.cpp - the field walk of architecture entities.
#include "draftkernel/TDbFieldIO.h"

#include "cad/AcDbDwgFiler.h"
#include "cad/AcDbDxfFiler.h"
#include "cad/AcGeVector3d.h"

#include <cmath>

TDbFieldIO TDbFieldIO::DwgOut(AcDbDwgFiler* f) {
  TDbFieldIO io(kDwgOut);
  io.m_dwg = f;
  return io;
}

TDbFieldIO TDbFieldIO::DwgIn(AcDbDwgFiler* f) {
  TDbFieldIO io(kDwgIn);
  io.m_dwg = f;
  return io;
}

TDbFieldIO TDbFieldIO::DxfOut(AcDbDxfFiler* f) {
  TDbFieldIO io(kDxfOut);
  io.m_dxf = f;
  return io;
}

TDbFieldIO TDbFieldIO::DxfIn(AcDbDxfFiler* f) {
  TDbFieldIO io(kDxfIn);
  io.m_dxf = f;
  return io;
}

TDbFieldIO TDbFieldIO::Get(int code) {
  TDbFieldIO io(kGet);
  io.m_code = code;
  return io;
}

TDbFieldIO TDbFieldIO::Set(const AcDbResValue& value) {
  TDbFieldIO io(kSet);
  io.m_code = value.code();
  io.m_value = value;
  return io;
}

TDbFieldIO TDbFieldIO::Transform(const AcGeMatrix3d& m) {
  TDbFieldIO io(kTransform);
  io.m_xform = m;
  return io;
}

TDbFieldIO TDbFieldIO::Extents() { return TDbFieldIO(kExtents); }

bool TDbFieldIO::Mirrors() const {
  if (m_mode != kTransform)
    return false;
  AcGeVector3d x(1.0, 0.0, 0.0), y(0.0, 1.0, 0.0);
  x.transformBy(m_xform);
  y.transformBy(m_xform);
  return x.x * y.y - x.y * y.x < 0.0;
}

void TDbFieldIO::Fail(Acad::ErrorStatus es) {
  if (m_status == Acad::eOk)
    m_status = es;
}

bool TDbFieldIO::IsNumber(const AcDbResValue& v) {
  return AcDbResValue::isIntegerType(v.type()) || v.type() == AcDbResValue::kReal;
}

bool TDbFieldIO::NextDxf(int code, AcDbResValue& out) {
  if (m_status != Acad::eOk)
    return false;
  if (m_dxf->readValue(out) != Acad::eOk)
    return false;
  if (out.code() != code) {
    m_dxf->pushBackItem();
    return false;
  }
  return true;
}

void TDbFieldIO::Int16(int code, int& v) {
  switch (m_mode) {
  case kDwgOut: m_dwg->writeInt16(static_cast<Adesk::Int16>(v)); break;
  case kDwgIn: {
    Adesk::Int16 x = 0;
    if (m_dwg->readInt16(&x) == Acad::eOk)
      v = x;
    break;
  }
  case kDxfOut: m_dxf->writeInt16(code, static_cast<Adesk::Int16>(v)); break;
  case kDxfIn: {
    AcDbResValue item;
    if (NextDxf(code, item)) {
      if (IsNumber(item))
        v = static_cast<int>(item.intValue());
      else
        Fail(Acad::eInvalidResBuf);
    }
    break;
  }
  case kGet:
    if (code == m_code && !m_found)
      m_found = AcDbResValue::integer(code, v, AcDbResValue::kInt16);
    break;
  case kSet:
    if (code == m_code && !m_matched && IsNumber(m_value)) {
      v = static_cast<int>(m_value.intValue());
      m_matched = true;
    }
    break;
  default: break;
  }
}

void TDbFieldIO::Int32(int code, int& v) {
  switch (m_mode) {
  case kDwgOut: m_dwg->writeInt32(v); break;
  case kDwgIn: {
    Adesk::Int32 x = 0;
    if (m_dwg->readInt32(&x) == Acad::eOk)
      v = x;
    break;
  }
  case kDxfOut: m_dxf->writeInt32(code, v); break;
  case kGet:
    if (code == m_code && !m_found)
      m_found = AcDbResValue::integer(code, v, AcDbResValue::kInt32);
    break;
  default: Int16(code, v); break; // reading by code and setting do not depend on the width
  }
}

void TDbFieldIO::Real(int code, double& v) {
  switch (m_mode) {
  case kDwgOut: m_dwg->writeDouble(v); break;
  case kDwgIn: m_dwg->readDouble(&v); break;
  case kDxfOut: m_dxf->writeDouble(code, v); break;
  case kDxfIn: {
    AcDbResValue item;
    if (NextDxf(code, item)) {
      if (IsNumber(item))
        v = item.realValue();
      else
        Fail(Acad::eInvalidResBuf);
    }
    break;
  }
  case kGet:
    if (code == m_code && !m_found)
      m_found = AcDbResValue::real(code, v);
    break;
  case kSet:
    if (code == m_code && !m_matched && IsNumber(m_value)) {
      v = m_value.realValue();
      m_matched = true;
    }
    break;
  default: break;
  }
}

void TDbFieldIO::Angle(int code, double& v) {
  if (m_mode != kTransform) {
    Real(code, v);
    return;
  }
  AcGeVector3d dir(std::cos(v), std::sin(v), 0.0);
  dir.transformBy(m_xform);
  if (std::hypot(dir.x, dir.y) > 0.0)
    v = std::atan2(dir.y, dir.x);
}

void TDbFieldIO::Text(int code, std::string& v) {
  switch (m_mode) {
  case kDwgOut: m_dwg->writeString(v); break;
  case kDwgIn: m_dwg->readString(v); break;
  case kDxfOut: m_dxf->writeString(code, v); break;
  case kDxfIn: {
    AcDbResValue item;
    if (NextDxf(code, item)) {
      if (item.type() == AcDbResValue::kText)
        v = item.textValue();
      else
        Fail(Acad::eInvalidResBuf);
    }
    break;
  }
  case kGet:
    if (code == m_code && !m_found)
      m_found = AcDbResValue::text(code, v);
    break;
  case kSet:
    if (code == m_code && !m_matched && m_value.type() == AcDbResValue::kText) {
      v = m_value.textValue();
      m_matched = true;
    }
    break;
  default: break;
  }
}

void TDbFieldIO::Point(int code, XPoint& v) {
  switch (m_mode) {
  case kDwgOut: m_dwg->writePoint3d(v.AsPoint()); break;
  case kDwgIn: {
    AcGePoint3d p = v.AsPoint();
    if (m_dwg->readPoint3d(&p) == Acad::eOk)
      v = XPoint(p);
    break;
  }
  case kDxfOut: m_dxf->writePoint3d(code, v.AsPoint()); break;
  case kDxfIn: {
    AcDbResValue item;
    if (NextDxf(code, item)) {
      if (item.type() == AcDbResValue::kPoint) {
        const auto& p = item.pointValue();
        v.Set(p[0], p[1], p[2]);
      } else {
        Fail(Acad::eInvalidResBuf);
      }
    }
    break;
  }
  case kGet:
    if (code == m_code && !m_found)
      m_found = AcDbResValue::point(code, v.x, v.y, v.z);
    break;
  case kSet:
    if (code == m_code && !m_matched && m_value.type() == AcDbResValue::kPoint) {
      const auto& p = m_value.pointValue();
      v.Set(p[0], p[1], p[2]);
      m_matched = true;
    }
    break;
  case kTransform: v.TransformBy(m_xform); break;
  case kExtents: m_positions.push_back(v); break;
  }
}

void TDbFieldIO::Vector(int code, XPoint& v) {
  if (m_mode == kTransform)
    v.TransformVecBy(m_xform);
  else if (m_mode != kExtents)
    Point(code, v);
}

void TDbFieldIO::Id(int code, AcDbObjectId& v) {
  switch (m_mode) {
  case kDwgOut: m_dwg->writeSoftPointerId(v); break;
  case kDwgIn: m_dwg->readSoftPointerId(&v); break;
  case kDxfOut: m_dxf->writeObjectId(code, v); break;
  case kDxfIn: {
    AcDbResValue item;
    if (NextDxf(code, item)) {
      if (item.type() == AcDbResValue::kId)
        v = item.idValue();
      else
        Fail(Acad::eInvalidResBuf);
    }
    break;
  }
  case kGet:
    if (code == m_code && !m_found)
      m_found = AcDbResValue::id(code, v);
    break;
  case kSet:
    if (code == m_code && !m_matched && m_value.type() == AcDbResValue::kId) {
      v = m_value.idValue();
      m_matched = true;
    }
    break;
  default: break;
  }
}

int TDbFieldIO::Count(int code, size_t n) {
  int count = static_cast<int>(n);
  if (m_mode == kGet) {
    if (code == m_code && !m_found)
      m_found = AcDbResValue::integer(code, count, AcDbResValue::kInt32);
    return count;
  }
  if (m_mode == kSet)
    return count; // a list's size is not set through its count
  Int32(code, count);
  // A file's count cannot promise more items than the file holds.
  if (count < 0 || count > (1 << 24) || (m_mode == kDxfIn && static_cast<size_t>(count) > m_dxf->remaining())) {
    Fail(Acad::eInvalidInput);
    return 0;
  }
  return count;
}

void TDbFieldIO::Ids(int countCode, int itemCode, std::vector<AcDbObjectId>& v) {
  const int n = Count(countCode, v.size());
  if (m_mode == kDwgIn || m_mode == kDxfIn)
    v.assign(static_cast<size_t>(n), AcDbObjectId());
  if (m_mode == kGet || m_mode == kSet)
    return;
  for (auto& id : v)
    Id(itemCode, id);
}

void TDbFieldIO::Reals(int countCode, int itemCode, std::vector<double>& v) {
  const int n = Count(countCode, v.size());
  if (m_mode == kDwgIn || m_mode == kDxfIn)
    v.assign(static_cast<size_t>(n), 0.0);
  if (m_mode == kGet || m_mode == kSet)
    return;
  for (auto& x : v)
    Real(itemCode, x);
}

void TDbFieldIO::Ints(int countCode, int itemCode, std::vector<int>& v) {
  const int n = Count(countCode, v.size());
  if (m_mode == kDwgIn || m_mode == kDxfIn)
    v.assign(static_cast<size_t>(n), 0);
  if (m_mode == kGet || m_mode == kSet)
    return;
  for (auto& x : v)
    Int32(itemCode, x);
}

void TDbFieldIO::Texts(int countCode, int itemCode, std::vector<std::string>& v) {
  const int n = Count(countCode, v.size());
  if (m_mode == kDwgIn || m_mode == kDxfIn)
    v.assign(static_cast<size_t>(n), std::string());
  if (m_mode == kGet || m_mode == kSet)
    return;
  for (auto& x : v)
    Text(itemCode, x);
}

void TDbFieldIO::Points(int countCode, int itemCode, XPointList& v) {
  const int n = Count(countCode, v.size());
  if (m_mode == kDwgIn || m_mode == kDxfIn) {
    v.Reset();
    for (int i = 0; i < n; ++i)
      v.Append(XPoint());
  }
  if (m_mode == kGet || m_mode == kSet)
    return;
  for (auto& p : v)
    Point(itemCode, p);
}

void TDbFieldIO::Poly(int countCode, int closedCode, int pointCode, int bulgeCode, XPoly2D& v) {
  if (m_mode == kTransform) {
    v.TransformBy(m_xform);
    return;
  }
  const int n = Count(countCode, v.GetCount());
  // A negative closed code: the polygon is always closed and its flag is not filed.
  int closed = closedCode < 0 || v.IsClosed() ? 1 : 0;
  if (m_mode == kGet || m_mode == kSet) {
    if (closedCode >= 0)
      Int16(closedCode, closed);
    v.SetClosed(closed != 0);
    return;
  }
  if (closedCode >= 0)
    Int16(closedCode, closed);
  if (m_mode == kDwgIn || m_mode == kDxfIn) {
    XPoly2D read;
    read.SetClosed(closed != 0);
    for (int i = 0; i < n && m_status == Acad::eOk; ++i) {
      XPoint p;
      double bulge = 0.0;
      Point(pointCode, p);
      Real(bulgeCode, bulge);
      read.AppendNode(p, 4.0 * std::atan(bulge));
    }
    v = read;
    return;
  }
  for (size_t i = 0; i < v.GetCount(); ++i) {
    XPoint p = v[i];
    double bulge = v.GetBulge(i);
    Point(pointCode, p);
    Real(bulgeCode, bulge);
  }
}

void TDbFieldIO::Polys(int listCode, int countCode, int closedCode, int pointCode, int bulgeCode,
                       std::vector<XPoly2D>& v) {
  const int n = Count(listCode, v.size());
  if (m_mode == kDwgIn || m_mode == kDxfIn)
    v.assign(static_cast<size_t>(n), XPoly2D());
  if (m_mode == kGet || m_mode == kSet)
    return;
  for (auto& poly : v)
    Poly(countCode, closedCode, pointCode, bulgeCode, poly);
}
