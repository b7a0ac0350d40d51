// SRootEntity.cpp - the library side of an entity: drawing, explode, extents, snaps, listing,
// extended properties and the drawing scale's filing.
#include "draftkernel/SRootEntity.h"

#include "cad/AcDbArc.h"
#include "cad/AcDbCircle.h"
#include "cad/AcDbDictionary.h"
#include "cad/AcDbDwgFiler.h"
#include "cad/AcDbDxfFiler.h"
#include "cad/AcDbLine.h"
#include "cad/AcDbPolyline.h"
#include "cad/AcDbText.h"
#include "cad/AcDbXrecord.h"
#include "cad/AcGiViewportDraw.h"
#include "cad/AcGiWorldDraw.h"
#include "draftkernel/XDrawDevice.h"
#include "draftkernel/XEntityDevice.h"

#include "base/AdsOut.h"
#include "base/StrFormat.h"

namespace {
const char* const kExPropKey = "QEL_EXPROP";

// The snap points of one exploded piece for a mode (see the file comment of the header).
void PieceSnaps(const AcDbEntity* e, AcDb::OsnapMode mode, AcGePoint3dArray& out) {
  if (const auto* line = AcDbLine::cast(e)) {
    if (mode == AcDb::kOsModeEnd) {
      out.append(line->startPoint());
      out.append(line->endPoint());
    } else if (mode == AcDb::kOsModeMid) {
      out.append(line->startPoint() + (line->endPoint() - line->startPoint()) * 0.5);
    }
  } else if (const auto* pl = AcDbPolyline::cast(e)) {
    const unsigned n = pl->numVerts();
    for (unsigned i = 0; i < n; ++i) {
      AcGePoint3d p;
      pl->getPointAt(i, p);
      if (mode == AcDb::kOsModeEnd)
        out.append(p);
      const bool last = i + 1 == n;
      double bulge = 0.0;
      pl->getBulgeAt(i, bulge);
      if (mode == AcDb::kOsModeMid && bulge == 0.0 && (!last || pl->isClosed()) && n > 1) {
        AcGePoint3d q;
        pl->getPointAt(last ? 0 : i + 1, q);
        out.append(p + (q - p) * 0.5);
      }
    }
  } else if (const auto* arc = AcDbArc::cast(e)) {
    if (mode == AcDb::kOsModeEnd) {
      out.append(arc->startPoint());
      out.append(arc->endPoint());
    } else if (mode == AcDb::kOsModeCen) {
      out.append(arc->center());
    }
  } else if (const auto* circle = AcDbCircle::cast(e)) {
    if (mode == AcDb::kOsModeCen)
      out.append(circle->center());
  } else if (const auto* text = AcDbText::cast(e)) {
    if (mode == AcDb::kOsModeIns)
      out.append(text->position());
  }
}
} // namespace

SRootEntity::SRootEntity() = default;
SRootEntity::~SRootEntity() = default;

void SRootEntity::SetExProp(const std::string& name, const std::string& value) {
  for (auto& [n, v] : m_exProps)
    if (n == name) {
      v = value;
      return;
    }
  m_exProps.emplace_back(name, value);
}

Acad::ErrorStatus SRootEntity::CopyPropertiesFrom(const AcDbEntity* source, int) {
  if (source == nullptr)
    return Acad::eNullObjectPointer;
  if (const auto* other = dynamic_cast<const SRootEntity*>(source)) {
    m_pscale = other->m_pscale;
    m_exProps = other->m_exProps;
  }
  return Acad::eOk;
}

Acad::ErrorStatus SRootEntity::Output3d(XOutputDevice&) const { return Acad::eOk; }

Acad::ErrorStatus SRootEntity::Output2d(XOutputDevice&) const { return Acad::eOk; }

void SRootEntity::OutputMidPointMark(XOutputDevice&) const {}

void SRootEntity::GetObjTips(std::vector<SObjectTip>&) const {}

Acad::ErrorStatus SRootEntity::GetGripHint(int, std::string&) const { return Acad::eOk; }

bool SRootEntity::WorldDraw(AcGiWorldDraw* wd) const {
  if (wd == nullptr)
    return true;
  XDrawDevice device(wd);
  Output2d(device);
  Output3d(device);
  return true;
}

void SRootEntity::ViewportDraw(AcGiViewportDraw*) const {}

Adesk::UInt32 SRootEntity::ViewportDrawLogicalFlags(AcGiViewportDraw*, Adesk::UInt32 flags) const { return flags; }

Acad::ErrorStatus SRootEntity::Explode(AcDbVoidPtrArray& entitySet) const {
  XEntityDevice device(entitySet, GetHostEntity());
  return Output2d(device);
}

bool SRootEntity::GetExtents(AcGePoint3d& minPt, AcGePoint3d& maxPt) const {
  AcDbVoidPtrArray parts;
  if (Explode(parts) != Acad::eOk) {
    ReleaseEntSet(parts);
    return false;
  }
  AcDbExtents box;
  bool any = false;
  for (int i = 0; i < parts.length(); ++i) {
    AcDbExtents e;
    if (static_cast<const AcDbEntity*>(parts[i])->getGeomExtents(e) == Acad::eOk) {
      box.addExt(e);
      any = true;
    }
  }
  ReleaseEntSet(parts);
  if (any) {
    minPt = box.minPoint();
    maxPt = box.maxPoint();
  }
  return any;
}

Acad::ErrorStatus SRootEntity::GetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker, const AcGePoint3d&,
                                              const AcGePoint3d&, const AcGeMatrix3d&, AcGePoint3dArray& snapPoints,
                                              AcDbIntArray&) const {
  AcDbVoidPtrArray parts;
  const Acad::ErrorStatus es = Explode(parts);
  for (int i = 0; es == Acad::eOk && i < parts.length(); ++i)
    PieceSnaps(static_cast<const AcDbEntity*>(parts[i]), mode, snapPoints);
  ReleaseEntSet(parts);
  return es;
}

void SRootEntity::ListMe() const {
  if (const AcDbEntity* host = GetHostEntity())
    host->AcDbEntity::list();
  adsout << StrFormat("\n绘图比例: %g", m_pscale);
}

Adesk::UInt32 SRootEntity::SetAttributes(AcGiDrawableTraits*, Adesk::UInt32 hostResult) { return hostResult; }

void SRootEntity::InitDictPropFrom(const AcDbObject* source) {
  if (const auto* other = dynamic_cast<const SRootEntity*>(source))
    m_exProps = other->m_exProps;
}

Acad::ErrorStatus SRootEntity::AddExProp2Dict() {
  AcDbEntity* host = GetHostEntity();
  if (m_exProps.empty() || host == nullptr || !host->isDatabaseResident())
    return Acad::eOk;
  if (!host->isWriteEnabled())
    return Acad::eNotOpenForWrite;
  if (host->extensionDictionary().isNull()) {
    const Acad::ErrorStatus es = host->createExtensionDictionary();
    if (es != Acad::eOk)
      return es;
  }
  AcDbDictionary* dict = nullptr;
  Acad::ErrorStatus es = acdbOpenObject(dict, host->extensionDictionary(), AcDb::kForWrite);
  if (es != Acad::eOk)
    return es;
  std::vector<AcDbResValue> items;
  for (const auto& [name, value] : m_exProps) {
    items.push_back(AcDbResValue::text(1, name));
    items.push_back(AcDbResValue::text(300, value));
  }
  AcDbObjectId id;
  AcDbXrecord* rec = nullptr;
  if (dict->getAt(kExPropKey, id) == Acad::eOk && acdbOpenObject(rec, id, AcDb::kForWrite) == Acad::eOk) {
    es = rec->setItems(std::move(items));
    rec->close();
  } else {
    rec = new AcDbXrecord();
    rec->setItems(std::move(items));
    es = dict->setAt(kExPropKey, rec, id);
    if (es == Acad::eOk)
      rec->close();
    else
      delete rec;
  }
  dict->close();
  return es;
}

Acad::ErrorStatus SRootEntity::DwgOut(AcDbDwgFiler* filer) const { return filer->writeDouble(m_pscale); }

Acad::ErrorStatus SRootEntity::DwgIn(AcDbDwgFiler* filer) {
  double scale = m_pscale;
  const Acad::ErrorStatus es = filer->readDouble(&scale);
  if (es == Acad::eOk)
    m_pscale = scale;
  return es;
}

Acad::ErrorStatus SRootEntity::DxfOut(AcDbDxfFiler* filer) const { return filer->filerStatus(); }

Acad::ErrorStatus SRootEntity::DxfIn(AcDbDxfFiler* filer) { return filer->filerStatus(); }
