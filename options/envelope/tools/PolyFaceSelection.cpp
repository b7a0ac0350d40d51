// PolyFaceSelection.cpp - polyface meshes selected by orientation and layer.
#include "tools/PolyFaceSelection.h"

#include "tools/CDlgSelOptPolyFace.h"
#include "tools/ModelessDlgGuard.h"
#include "tools/SelectWithKeywords.h"

#include "foundation/CAutoSysVar.h"
#include "foundation/TrueAzimuth.h"
#include "settings/CVesStdSetting.h"

#include "cad/AcDbAttribute.h"
#include "cad/AcDbBlockReference.h"
#include "cad/AcDbEntity.h"
#include "cad/AcDbObject.h"
#include "cad/AcDbPolyFaceMesh.h"
#include "cad/AdsCodes.h"
#include "cad/EdEntityWalk.h"
#include "cad/EdPrompts.h"
#include "draftkernel/EntitySelection.h"
#include "draftkernel/PickSet.h"
#include "draftkernel/RBList.h"
#include "draftkernel/StdLayers.h"
#include "draftkernel/X3DFace.h"
#include "ui/HostFrame.h"

#include "base/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace {

// Selects polyface meshes by facing direction and layer and leaves them as the pick-first set.
// CmdSelPolyFaces runs the selection prompt beside a modeless options dialog; the keyword T leads
// to PickFilterLayers, which puts layer names into that dialog. When the selection ends,
// FilterPolyFaces applies the options, asking PolyFaceOrientType for the class of the normal that
// PolyFaceMeanNormal computes. The dialog object carries the options between these steps, so
// ReadDialog has to run before they are used.
constexpr double kDegPerRad = 180.0 / std::numbers::pi;
// A triangle whose doubled area vector has a squared length not above this has no area.
constexpr double kNoAreaSquared = 1e-6;
// Layer states of AssureLayer: picked layers are turned off while the user picks, on afterwards.
constexpr int kLayerShown = 1;
constexpr int kLayerHidden = 2;

// The three cross products add up to (b - a) x (c - a), whose length is twice the area. Corners
// (0,0,0), (4,0,0) and (0,3,0) give s = (0,0,12), so the area is 6.
double TriangleArea(const XPoint& a, const XPoint& b, const XPoint& c) {
  auto cross = [](const XPoint& u, const XPoint& v) {
    return XPoint(u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x);
  };
  const XPoint s = cross(a, b) + cross(b, c) + cross(c, a);
  const double sq = s.x * s.x + s.y * s.y + s.z * s.z;
  return sq > kNoAreaSquared ? 0.5 * std::sqrt(sq) : 0.0;
}

} // namespace

bool PolyFaceMeanNormal(const AcDbPolyFaceMesh& mesh, XPoint& normal) {
  std::vector<XPoint> positions;
  double areaSum = 0.0;
  XPoint weighted;
  std::unique_ptr<AcDbObjectIterator> it(mesh.vertexIterator());
  for (it->start(); !it->done(); it->step()) {
    AcDbEntity* entry = it->entity();
    if (auto* vertex = dynamic_cast<AcDbPolyFaceMeshVertex*>(entry)) {
      // Faces refer to vertices by 1-based number in this order, and a face is checked against the
      // vertices read so far, so the vertices have to come first in the iteration.
      const AcGePoint3d& p = vertex->position();
      positions.emplace_back(p.x, p.y, p.z);
      continue;
    }
    auto* face = dynamic_cast<AcDbFaceRecord*>(entry);
    if (!face)
      continue;
    int number[4] = {0, 0, 0, 0};
    bool usable = true;
    for (int i = 0; i < 4 && usable; ++i) {
      Adesk::Int16 n = 0;
      face->getVertexAt(i, n);
      number[i] = std::abs(static_cast<int>(n));
      // Numbers 5, -6, 7, 0 become 5, 6, 7, 5, which closes the face as a triangle. A 0 at the
      // first corner has nothing to repeat, stays 0 and makes the face unusable.
      if (number[i] == 0)
        number[i] = i == 3 ? number[0] : (i > 0 ? number[i - 1] : 0);
      usable = number[i] >= 1 && number[i] <= static_cast<int>(positions.size());
    }
    if (!usable)
      continue;
    XPoint c[4];
    for (int i = 0; i < 4; ++i)
      c[i] = positions[static_cast<size_t>(number[i] - 1)];
    const X3DFace f(c[0], c[1], c[2], c[3]);
    double area = TriangleArea(c[0], c[1], c[2]);
    // A four-cornered face is measured as two triangles along the diagonal from corner 0 to corner
    // 2.
    if (!f.IsTriangle())
      area += TriangleArea(c[0], c[2], c[3]);
    if (area <= 0.0)
      continue;
    weighted = weighted + f.GetNormal() * area;
    areaSum += area;
  }
  if (areaSum <= 0.0)
    return false;
  // The mean is not a unit vector: normal (0,0,1) with area 3 and normal (1,0,0) with area 1 give
  // (0.25, 0, 0.75). A caller that needs an angle must divide by the length.
  normal = weighted * (1.0 / areaSum);
  return true;
}

int PolyFaceOrientType(const AcDbPolyFaceMesh& mesh) {
  XPoint n;
  if (!PolyFaceMeanNormal(mesh, n))
    return Vesk::kOrientUndetermined;
  const double len = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
  // Opposite faces of equal area cancel to a zero vector although their area sum is positive, and
  // the division below needs a length above 0.
  if (len <= 0.0)
    return Vesk::kOrientUndetermined;
  // The tilt is measured from the +Z axis: 0 faces straight up, 90 sideways, 180 straight down.
  // The clamp keeps a rounding error just beyond 1 from turning acos into NaN.
  const double tilt = std::acos(std::clamp(n.z / len, -1.0, 1.0)) * kDegPerRad;
  const int byTilt = CVesStdSetting::g_stdSet.CalTiltType(tilt);
  // The tilt class wins; the azimuth is asked only when the tilt gives no class, since a normal
  // close to vertical has no meaningful compass direction.
  if (byTilt != Vesk::kOrientUndetermined)
    return byTilt;
  const double azimuth = TrueAzimuth(std::atan2(n.y, n.x)) * kDegPerRad;
  return CVesStdSetting::g_stdSet.CalAzimuthType(azimuth, nullptr);
}

void FilterPolyFaces(const CDlgSelOptPolyFace& dlg, PickSet& set) {
  // Group 8 is the layer name and accepts several names separated by commas, the form in which
  // PickFilterLayers joins them.
  if (dlg.m_bLayer && !Trim(dlg.m_sLayers).empty())
    set = set.BaseFilter(RBList(RTDXF0, "POLYLINE", 8, dlg.m_sLayers.c_str()));
  if (!dlg.m_bOrientation)
    return;
  PickSet kept;
  for (const AcDbObjectId& id : set.GetIds()) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk || !entity) {
      kept.Add(id);
      continue;
    }
    const auto* mesh = dynamic_cast<const AcDbPolyFaceMesh*>(entity);
    // POLYLINE also covers plain 2D and 3D polylines; these have no orientation to test and are
    // kept.
    const bool keep = !mesh || dlg.IsTicked(PolyFaceOrientType(*mesh));
    entity->close();
    if (keep)
      kept.Add(id);
  }
  set = kept;
}

std::vector<std::string> LayersOfPick(AcDbObjectId id) {
  std::vector<std::string> layers;
  AcDbEntity* entity = nullptr;
  if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk || !entity)
    return layers;
  layers.push_back(entity->layer());
  const bool insert = AcDbBlockReference::cast(entity) != nullptr;
  entity->close();
  ads_name picked, next;
  AcDbObjectId nextId;
  // For an insertion with attributes acdbEntNext yields the first attribute. Otherwise it yields
  // whatever follows in the drawing, which then fails to open as an AcDbAttribute and adds no
  // layer.
  if (!insert || acdbGetAdsName(picked, id) != Acad::eOk || acdbEntNext(picked, next) != RTNORM ||
      acdbGetObjectId(nextId, next) != Acad::eOk)
    return layers;
  AcDbAttribute* attribute = nullptr;
  if (acdbOpenObject(attribute, nextId, AcDb::kForRead) == Acad::eOk) {
    layers.push_back(attribute->layer());
    attribute->close();
  }
  return layers;
}

void PickFilterLayers(CDlgSelOptPolyFace& dlg) {
  std::vector<std::string> layers;
  const RBList filter(RTDXF0, "POLYLINE");
  int rc = RTNORM;
  for (;;) {
    const char* prompt = "\n选择过滤图层<退出>:";
    if (!layers.empty()) {
      prompt = "\n选择过滤图层(ESC取消)[回退(U)]<确定>:";
      acedInitGet(0, "U ");
    }
    AcDbObjectId id;
    XPoint picked;
    rc = SelectEntity1(prompt, id, picked, filter);
    if (rc == RTNORM) {
      for (const std::string& layer : LayersOfPick(id)) {
        AssureLayer(layer, kLayerHidden);
        if (std::find(layers.begin(), layers.end(), layer) == layers.end())
          layers.push_back(layer);
      }
      continue;
    }
    // "U" takes back one layer name, not one pick: a pick that added two names needs it twice.
    if (rc == RTKWORD && !layers.empty()) {
      AssureLayer(layers.back(), kLayerShown);
      layers.pop_back();
      continue;
    }
    break;
  }
  // Leaving with Enter before picking anything clears the former names; RTCAN alone preserves
  // them.
  if (rc != RTCAN) {
    std::string text;
    for (const std::string& layer : layers)
      text += (text.empty() ? "" : ",") + layer;
    dlg.m_sLayers = text;
  }
  // This runs after a cancel as well, otherwise the layers hidden during picking would stay off.
  for (const std::string& layer : layers)
    AssureLayer(layer, kLayerShown);
  dlg.ShowValues();
}

void CmdSelPolyFaces() {
  const CAutoSysVar echo("CMDECHO", 0);
  CDlgSelOptPolyFace dlg(acedGetAcadFrame());
  EnsureSelOptPolyFaceTemplate();
  ModelessDlgGuard guard(dlg, CDlgSelOptPolyFace::IDD);
  SSelectKeywordOptions options;
  options.clearEmptyPickFirst = false;
  options.upperCaseKeyword = true;
  PickSet set;
  std::string keyword;
  int rc = RTNORM;
  for (;;) {
    rc = SelectWithKeywords(set, keyword, "\n选择多面网格[改图层(T)]:", RBList(RTDXF0, "POLYLINE"), options);
    // Read before the return code is examined, because both paths need it: PickFilterLayers ends
    // by writing the values back to the dialog, which would overwrite edits not yet read, and the
    // final filter uses the same fields.
    dlg.ReadDialog();
    if (rc != RTKWORD)
      break;
    if (StartsWithNoCase(keyword, "T"))
      PickFilterLayers(dlg);
  }
  if (rc != RTNORM)
    return;
  FilterPolyFaces(dlg, set);
  if (set.SetPickFirst() == RTNORM)
    acutPrintf(" 选择了%d个对象", set.GetCount());
}
