// EdCoordSys.cpp - conversions between coordinate systems.
#include "cad/EdCoordSys.h"

#include "cad/AcApDocManager.h"
#include "cad/AcDbDxfFiler.h"
#include "cad/AcDbObject.h"
#include "cad/AcGePoint3d.h"
#include "cad/AcutResbuf.h"
#include "cad/EdViewState.h"

namespace {

// The extrusion direction (DXF 210) an entity files; the z axis when it files none.
bool EntityNormal(const ads_name name, AcGeVector3d& normal) {
  AcDbObjectId id;
  if (acdbGetObjectId(id, name) != Acad::eOk)
    return false;
  AcDbObject* obj = nullptr;
  if (acdbOpenAcDbObject(obj, id, AcDb::kForRead) != Acad::eOk)
    return false;
  AcDbDxfFiler filer(id.database());
  obj->dxfOutFields(&filer);
  obj->close();
  normal = AcGeVector3d::kZAxis;
  for (const AcDbResValue& v : filer.items())
    if (v.code() == 210 && v.type() == AcDbResValue::kPoint) {
      normal.set(v.pointValue()[0], v.pointValue()[1], v.pointValue()[2]);
      break;
    }
  return true;
}

bool ReadSystem(const resbuf* rb, EdCoordSys& sys) {
  if (!rb)
    return false;
  long code = -1;
  switch (rb->restype) {
  case RTSHORT:
    code = rb->resval.rint;
    break;
  case RTLONG:
    code = rb->resval.rlong;
    break;
  case RTPOINT:
  case RT3DPOINT:
    sys = EdCoordSys::Entity({rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]});
    return !sys.normal.isZeroLength();
  case RTENAME: {
    AcGeVector3d n;
    if (!EntityNormal(rb->resval.rlname, n))
      return false;
    sys = EdCoordSys::Entity(n);
    return !n.isZeroLength();
  }
  default:
    return false;
  }
  if (code < 0 || code > 3)
    return false;
  sys = EdCoordSys{static_cast<EdCoordSys::Kind>(code), AcGeVector3d::kZAxis};
  return true;
}

} // namespace

bool EdSystemToWorld(const EdViewState& view, const EdCoordSys& sys, AcGeMatrix3d& m) {
  switch (sys.kind) {
  case EdCoordSys::kWorld:
    m = AcGeMatrix3d::kIdentity;
    return true;
  case EdCoordSys::kUser:
    m = view.ucsToWorld();
    return true;
  case EdCoordSys::kDisplay:
  case EdCoordSys::kPaperDisplay:
    m = view.dcsToWorld();
    return true;
  case EdCoordSys::kEntity:
    if (sys.normal.isZeroLength())
      return false;
    m = AcGeMatrix3d::planeToWorld(sys.normal);
    return true;
  }
  return false;
}

bool EdTransform(const EdViewState& view, const double in[3], const EdCoordSys& from, const EdCoordSys& to,
                 bool displacement, double out[3]) {
  AcGeMatrix3d a, b;
  if (!EdSystemToWorld(view, from, a) || !EdSystemToWorld(view, to, b))
    return false;
  const AcGeMatrix3d m = b.inverse() * a;
  if (displacement) {
    AcGeVector3d v(in[0], in[1], in[2]);
    v.transformBy(m);
    out[0] = v.x, out[1] = v.y, out[2] = v.z;
  } else {
    const AcGePoint3d p = m * AcGePoint3d(in[0], in[1], in[2]);
    out[0] = p.x, out[1] = p.y, out[2] = p.z;
  }
  return true;
}

int acedTrans(const ads_point pt, const resbuf* from, const resbuf* to, int disp, ads_point result) {
  EdCoordSys a, b;
  if (!pt || !result || !ReadSystem(from, a) || !ReadSystem(to, b))
    return RTERROR;
  static const EdViewState kNoDocument;
  AcApDocument* doc = curDoc();
  double out[3];
  if (!EdTransform(doc ? doc->viewState() : kNoDocument, pt, a, b, disp != 0, out))
    return RTERROR;
  result[0] = out[0], result[1] = out[1], result[2] = out[2];
  return RTNORM;
}
