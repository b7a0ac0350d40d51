// MaterialRect.cpp - material rectangle records, selection, air sides, tips and the edit hook.
#include "MaterialRect.h"

#include "CMatRectDlg.h"
#include "CMatRectUpdatedFields.h"
#include "CMatRectsUpdater.h"
#include "MatRectContacts.h"

#include "draftkernel/TDbRect.h"

#include "ui/CAcModuleResourceOverride.h"
#include "ui/UiDefs.h"

#include "cad/AcDbDatabase.h"
#include "cad/AcDbDeepCloneFiler.h"
#include "cad/AcDbOpened.h"
#include "cad/AcutResbuf.h"
#include "cad/AdsCodes.h"
#include "cad/EdSelection.h"

#include "base/StrFormat.h"

#include <memory>

namespace {

unsigned g_nextNumber = 0;

// Fills one side from the set when it is an air side; written back either way.
SBoundarySpec Filled(SBoundarySpec side, const SAirValues& air) {
  if (side.m_nKind == 2) {
    side.m_dCoef = air.inCoef;
    side.m_dTemp = air.inTemp;
  } else if (side.m_nKind == 3) {
    side.m_dCoef = air.outCoef;
    side.m_dTemp = air.outTemp;
  }
  return side;
}

} // namespace

bool SetRectXData(AcDbEntity* ent, const char* app, const std::string& text) {
  if (ent == nullptr || app == nullptr)
    return false;
  if (!acdbRegApp(app, ent->database()))
    return false;
  resbuf* list = acutBuildList(AcDb::kDxfRegAppName, app, AcDb::kDxfXdAsciiString, text, 0);
  if (list == nullptr)
    return false;
  const Acad::ErrorStatus es = ent->setXData(list);
  acutRelRb(list);
  return es == Acad::eOk;
}

bool GetRectXData(const AcDbEntity* ent, const char* app, std::string& text) {
  if (ent == nullptr || app == nullptr)
    return false;
  resbuf* list = ent->xData(app);
  const resbuf* item = list ? list->rbnext : nullptr;
  const bool found = item != nullptr && item->restype == AcDb::kDxfXdAsciiString;
  if (found)
    text = item->resval.rstring ? item->resval.rstring : "";
  acutRelRb(list);
  return found;
}

resbuf* MatRectFilter() { return acutBuildList(RTDXF0, "QEL_RECT", 70, TDbRect::kMaterial, 0); }

int SelectAllMatRects(ads_name ss) {
  resbuf* filter = MatRectFilter();
  const int rc = acedSSGet("X", nullptr, nullptr, filter, ss);
  acutRelRb(filter);
  return rc;
}

std::vector<AcDbObjectId> SelectionIds(const ads_name ss) {
  std::vector<AcDbObjectId> ids;
  std::int32_t n = 0;
  if (acedSSLength(ss, &n) != RTNORM)
    return ids;
  for (std::int32_t i = 0; i < n; ++i) {
    ads_name en;
    AcDbObjectId id;
    if (acedSSName(ss, i, en) == RTNORM && acdbGetObjectId(id, en) == Acad::eOk)
      ids.push_back(id);
  }
  return ids;
}

void ApplyAirParameters(const ads_name ss, const SAirValues& air) { ApplyAirParameters(SelectionIds(ss), air); }

void ApplyAirParameters(const std::vector<AcDbObjectId>& ids, const SAirValues& air) {
  for (const AcDbObjectId& id : ids) {
    AcDbEntity* raw = nullptr;
    if (acdbOpenObject(raw, id, AcDb::kForWrite) != Acad::eOk)
      continue;
    AcDbOpened<AcDbEntity> ent(raw);
    TDbRect* rect = TDbRect::cast(ent.get());
    if (rect == nullptr)
      continue;
    rect->SetTopBound(Filled(rect->GetTopBound(), air));
    rect->SetBottomBound(Filled(rect->GetBottomBound(), air));
    rect->SetLeftBound(Filled(rect->GetLeftBound(), air));
    rect->SetRightBound(Filled(rect->GetRightBound(), air));
  }
}

std::string GetBoundaryKindName(int kind) {
  switch (kind) {
  case 0:
  case 4:
    return "材料";
  case 1:
    return "绝热";
  case 2:
    return "室内";
  case 3:
    return "室外";
  default:
    return "";
  }
}

bool GetMaterialRectTips(const AcDbObject* obj, std::vector<SObjectTip>& tips) {
  const TDbRect* rect = TDbRect::cast(obj);
  if (rect == nullptr || rect->GetRectStyle() != TDbRect::kMaterial)
    return false;
  const double sx = rect->GetSizeX(), sy = rect->GetSizeY();
  tips.push_back({"矩形编号", StrFormat("%d", static_cast<int>(rect->GetBlockIndex()))});
  tips.push_back({"材料  ID", rect->GetMatName()});
  tips.push_back({"材料图案", rect->GetHatchPattern()});
  tips.push_back({"导热系数", StrFormat("%.3f", rect->GetConductivity())});
  tips.push_back({"矩形尺寸X", StrFormat("%.1f", sx)});
  tips.push_back({"矩形尺寸Y", StrFormat("%.1f", sy)});
  tips.push_back({"X分格数", StrFormat("%d", MatRectCellCount(sx, rect->GetUnitX()))});
  tips.push_back({"Y分格数", StrFormat("%d", MatRectCellCount(sy, rect->GetUnitY()))});
  tips.push_back({"上边界", GetBoundaryKindName(rect->GetTopBound().m_nKind)});
  tips.push_back({"下边界", GetBoundaryKindName(rect->GetBottomBound().m_nKind)});
  tips.push_back({"左边界", GetBoundaryKindName(rect->GetLeftBound().m_nKind)});
  tips.push_back({"右边界", GetBoundaryKindName(rect->GetRightBound().m_nKind)});
  return true;
}

bool EditMaterialRect(AcDbObjectId id, bool flag) {
  TDbRect* raw = nullptr;
  if (acdbOpenObject(raw, id, AcDb::kForRead) != Acad::eOk)
    return false;
  AcDbOpened<TDbRect> rect(raw);
  if (rect->GetRectStyle() != TDbRect::kMaterial)
    return false;
  if (flag)
    return true;
  CMatRectDlg dlg;
  dlg.InitFrom(rect.get());
  int answer = IDCANCEL;
  {
    CAcModuleResourceOverride resources;
    answer = dlg.DoModal();
  }
  std::unique_ptr<TDbRect> snapshot;
  CMatRectUpdatedFields changes;
  if (answer == IDOK) {
    auto copy = std::make_unique<TDbRect>();
    if (CopyRectFields(rect.get(), copy.get()))
      snapshot = std::move(copy);
    if (rect->upgradeOpen() == Acad::eOk) {
      dlg.ApplyTo(rect.get(), changes);
      rect->downgradeOpen();
    }
  }
  rect.reset();
  if (snapshot && !changes.IsEmpty()) {
    ads_name all;
    if (SelectAllMatRects(all) == RTNORM) {
      CMatRectsUpdater updater(SelectionIds(all), id, snapshot.get(), changes);
      acedSSFree(all);
      updater.Run();
    }
  }
  return true;
}

bool CopyRectFields(const TDbRect* source, TDbRect* target) {
  if (source == nullptr || target == nullptr)
    return false;
  AcDbDeepCloneFiler filer(source->database());
  if (source->dwgOutFields(&filer) != Acad::eOk)
    return false;
  filer.seek(0, AcDb::kSeekFromStart);
  return target->dwgInFields(&filer) == Acad::eOk;
}

unsigned TakeMatRectNumber() { return g_nextNumber++; }

void ResetMatRectNumber() { g_nextNumber = 0; }
