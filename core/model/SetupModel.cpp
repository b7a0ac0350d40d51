// SetupModel.cpp - the road from the drawing to the building model: settings, floor table, storeys
// from frames or files, the passes over the storeys, repairs and numbering, and the rebuilding with
// standard storeys expanded.
//
// Each step of SEBuilding::SetupModel is one call. Steps whose operations live with the storey
// population, the storey passes, the thermal writers and the gbXML import call the functions of
// the Steps namespace below, which stand empty until those operations are wired in.
#include "model/SEBuilding.h"
#include "model/GbXmlDocument.h"

#include "model/CBalcWinShadeScanner.h"
#include "model/DrawingLookup.h"
#include "model/ModelSetupSettings.h"
#include "model/CPtrMap.h"
#include "model/SetupScanners.h"

#include "library/CLTNodeTypeIndexTab.h"
#include "library/CNewLinearThermalLib.h"
#include "settings/CEGlobalSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include "foundation/CAuditStatusBar.h"
#include "foundation/XTempWCS.h"
#include "foundation/XTempZoomWindowEx.h"
#include "foundation/CadViewQueries.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "cad/AcApDocManager.h"
#include "cad/AcApDocument.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcDbEntity.h"
#include "cad/AcutWcMatch.h"
#include "cad/AdsCodes.h"
#include "cad/EdProgressMeter.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/PickSet.h"
#include "draftkernel/RBList.h"

#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace {

// Entity types each mode takes from a storey.
constexpr const char* kTypesMode0 = "QEL_WALL,QEL_SPACE,QEL_SLAB,QEL_STDROOF,QEL_SLOPEROOF,QEL_DORMER,3DSOLID,POLYLINE,3DFACE";
constexpr const char* kTypesFrames = "QEL_*,CIRCLE,LWPOLYLINE,3DSOLID,POLYLINE,3DFACE";
constexpr const char* kTypesFiles = "QEL_*,CIRCLE,LWPOLYLINE,3DSOLID,POLYLINE";

// The linear thermal-bridge library method of a working set.
constexpr int kThermalMethodLinearLib = 5;
// The standard's other-extension flag: windows of closed balconies are shaded by the balcony.
constexpr int kBalcWinShadeFlag = 0x80;

// The meter over the storeys read (a large drawing's model takes a while).
constexpr const char* kStoreysRead = "正在读入楼层";
// The meter over the steps of SetupModel, and their count.
constexpr const char* kModelBuilt = "正在建立建筑模型";
constexpr int kSetupSteps = 26;

const char* FrameTypes(int mode) { return mode == 0 ? kTypesMode0 : kTypesFrames; }
const char* FileTypes(int mode) { return mode == 0 ? kTypesMode0 : kTypesFiles; }

bool UsesLinearLib(const TWorkSet* ws) { return ws && ws->GetThermalMethod() == kThermalMethodLinearLib; }

// A copy of a row standing for one storey number, marked as split from its row.
SEFloorSetting2* OneStoreyCopy(const SEFloorSetting2& row, int number) {
  auto* piece = new SEFloorSetting2;
  row.CopyTo(*piece);
  piece->GetFloorIndexLst().Reset();
  piece->AddFloorIndex(number);
  piece->SetFlag(1);
  return piece;
}
SEFloorSetting1* OneStoreyCopy(const SEFloorSetting1& row, int number) {
  auto* piece = new SEFloorSetting1;
  CPtrMap map;
  row.CopyTo(*piece, map);
  piece->GetFloorIndexLst().Reset();
  piece->AddFloorIndex(number);
  piece->SetFlag(1);
  return piece;
}

// The lowest storey of the first row (bottom) and the highest of the last row (top) become rows
// of their own when their row stands for several storeys.
template <class Row> void SplitEndRows(XList<Row>& rows, bool bottom, bool top) {
  std::vector<Row*> all;
  for (int i = 0; i < rows.Length(); ++i)
    all.push_back(&rows[i]);
  if (all.empty())
    return;
  Row* before = nullptr;
  Row* after = nullptr;
  XList<int>& first = all.front()->GetFloorIndexLst();
  if (bottom && first.Length() > 1) {
    before = OneStoreyCopy(*all.front(), first[0]);
    first.Remove(0);
  }
  XList<int>& last = all.back()->GetFloorIndexLst();
  if (top && last.Length() > 1) {
    after = OneStoreyCopy(*all.back(), last[last.Length() - 1]);
    last.Remove(last.Length() - 1);
  }
  rows.SetDelFlag(0);
  rows.Reset();
  rows.SetDelFlag(1);
  if (before)
    rows.Append(before);
  for (Row* r : all)
    rows.Append(r);
  if (after)
    rows.Append(after);
}

// The database of a storey file: an open document of that name, else the file read from the
// search path into `owned`. Null when it is neither open nor readable; `missing` tells which.
AcDbDatabase* StoreyDatabase(const std::string& file, std::unique_ptr<AcDbDatabase>& owned, bool& missing) {
  missing = false;
  if (AcApDocument* doc = FindOpenStoreyDocument(file))
    return doc->database();
  std::string path;
  if (!FindFile(file, &path)) {
    missing = true;
    return nullptr;
  }
  owned = std::make_unique<AcDbDatabase>(false, true);
  if (owned->readDwgFile(path.c_str()) != Acad::eOk)
    return nullptr;
  return owned.get();
}

// The model-space entities of a storey database whose types match the list.
bool StoreyEntities(AcDbDatabase* db, const char* types, std::vector<AcDbObjectId>& ids) {
  std::vector<AcDbObjectId> all;
  if (!GetEntityFromDatabase(all, db))
    return false;
  for (const AcDbObjectId& id : all) {
    AcDbEntity* ent = nullptr;
    if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk || !ent)
      continue;
    if (acutWcMatch(ent->isA()->dxfName(), types) == RTNORM)
      ids.push_back(id);
    ent->close();
  }
  return true;
}

// The drawing format keeps no insertion base: a storey file's entities are placed from its origin.
XPoint InsertionBase(const AcDbDatabase*) { return XPoint(0.0, 0.0, 0.0); }

bool DrawingWasSaved() {
  resbuf rb{};
  return acedGetVar("DWGTITLED", &rb) == RTNORM && rb.resval.rint != 0;
}

void ReportMissingFile(const std::string& file) {
  adsout << "\n楼层表指定的文件\"" << file << "\"不存在!";
}

} // namespace

// The steps whose operations are built with other parts of the model. Each stands empty (or in its
// least form) until its operation is wired in here.
namespace {
namespace Steps {

// Step 4: the model from the drawing's gbXML file (gbXML import). False: no gbXML model.
bool LoadGbXmlBud(SEBuilding& b, bool inform, int mode, bool sideRoofs) {
  return b.LoadGbXmlBud(inform, mode, sideRoofs);
}

// Step 10: one storey made at its place and filled from the entities of a frame or a file.
void SetupAStorey(SEBuilding& b, const PickSet& picks, const SFloorData3& entry) { b.SetupAStorey(picks, entry); }
void SetupAStorey(SEBuilding& b, const PickSet& picks, SEFloorSetting2& row, double elevation) {
  b.SetupAStorey(picks, row, elevation);
}
// The storey file's entity ids as the list the storey population takes.
void FillIdList(const std::vector<AcDbObjectId>& ids, XList<AcDbObjectId>& list) {
  for (const AcDbObjectId& id : ids)
    list.Append(new AcDbObjectId(id));
}
void SetupAStorey(SEBuilding& b, const std::vector<AcDbObjectId>& ids, const XFloorData& entry, const XPoint& base) {
  XList<AcDbObjectId> list(1);
  FillIdList(ids, list);
  b.SetupAStorey(list, entry, base);
}
void SetupAStorey(SEBuilding& b, const std::vector<AcDbObjectId>& ids, SEFloorSetting1& row, const XPoint& base,
                  double elevation) {
  XList<AcDbObjectId> list(1);
  FillIdList(ids, list);
  b.SetupAStorey(list, row, base, elevation);
}

// Step 11: balconies of the architecture turned into space walls (storey passes: TurnBalc2SpaceWalls).
void TurnBalc2SpaceWalls(SEBuilding& b) { b.TurnBalc2SpaceWalls(); }
// Step 12: the storeys' floors.
void CalStoreyFloors(SEBuilding& b) { b.CalStoreyFloors(); }
// Step 13: roof slabs, then roofs.
void CalStoreyRoofSlabs(SEBuilding& b) { b.CalStoreyRoofSlabs(); }
void AddStoreyRoofs2(SEBuilding& b) { b.AddStoreyRoofs2(); }
// Step 16: side grounds of every storey.
void SplitSideGround(SEBuilding& b) { b.SplitSideGround(); }
// Step 17: side roofs.
void SplitSideRoof(SEBuilding& b) { b.SplitSideRoof(); }
// Step 18: fortifying columns turned into walls.
void SetupFortifyColumn2Wall(SEBuilding& b) { b.SetupFortifyColumn2Wall(); }
// Step 20: virtual enclosures of spaces without floors.
void SetVirEncByNoFloorSpace(SEBuilding& b, int mode) { b.SetVirEncByNoFloorSpace(mode); }
// Step 22: windows of closed balconies shaded by the balcony.
void BalcWinShade(SEBuilding& b) {
  CBalcWinShadeScanner balcWins;
  b.Scan(balcWins);
}
// Step 24: whether standard storeys need expanding.
bool NeedExpandStoreys(SEBuilding& b) { return b.NeedExpandStoreys(); }
// Step 25: fills g_lstExpandStorey with storeys to split off.
bool ChkHeatUnHeatExpStorey(SEBuilding& b) { return b.ChkHeatUnHeatExpStorey(g_lstExpandStorey); }
// Step 26: storey orientation areas, and the environment shading coefficients stored in the
// drawing (shading: GetEnvSCFromDb).
void SetStoreyOrientAreas(SEBuilding& b) { ::SetStoreyOrientAreas(b); }
// Step 26: the building's working set collects the air-conditioning systems its spaces name.
void CollectAcSystem(SEBuilding& b) {
  if (TWorkSet* ws = b.GetWorkSet())
    ws->CollectAcSystem(b);
}
void GetEnvSCFromDb(SEBuilding& b) { b.GetEnvSCFromDb(); }

} // namespace Steps
} // namespace

bool SEBuilding::SetupModel(int mode, bool useShade) {
  // A meter over the steps below, moved at each: the storeys' own meters stand over it while they
  // are read, and the steps after them (a large storey's take seconds each) are never silent for
  // longer than a few seconds.
  EdProgressScope progress(kModelBuilt, kSetupSteps);
  // 1. What the caller asked for: the expansions of steps 24 and 25 set the model up again with it.
  const bool askedShade = useShade;
  // 2.
  if (!m_pWorkSet || !m_pWorkSet->GetUseEnvShading())
    useShade = false;
  // 3.
  Reset();
  // 4.
  if (Steps::LoadGbXmlBud(*this, mode == 1, mode, askedShade)) {
    m_dNorthAngle = std::numbers::pi / 2;
    return true;
  }
  // A file asked for by name that cannot be read gives no model: the drawing is not its stand-in.
  if (CGbXmlModelOfFile::Path())
    return false;
  progress.Move(4);
  // 5.
  if (UsesLinearLib(GetCurWorkSetPtr())) {
    CLTNodeTypeIndexTab::g_NodeIndexTab.Reset();
    CNewLinearThermalLib::g_NewLTLib.ReLoad();
  }
  progress.Move(5);
  // 6.
  g_iBalcSpaceCounter = 0;
  progress.Move(6);
  // 7.
  const std::string ini = FindVeskIni();
  if (!ini.empty())
    ReadVeskIni(ini);
  else
    g_dLowStoreyMaxH = kLowStoreyMaxHDefault; // an earlier model's conversion scaled it
  progress.Move(7);
  // 8.
  if (!GetFloorSetting()) {
    adsout << "\n楼层表不正确!";
    return false;
  }
  progress.Move(8);
  // 9.
  if (useShade)
    Setup0Storey();
  progress.Move(9);
  // 10.
  if (!(m_iAllInside ? SetupModelInside(mode) : SetupModelOutside(mode)))
    return false;
  progress.Move(10);
  // 11.
  if (veskSet.IfSupportArchBalc())
    Steps::TurnBalc2SpaceWalls(*this);
  progress.Move(11);
  // 12.
  if (mode != 0)
    Steps::CalStoreyFloors(*this);
  progress.Move(12);
  // 13.
  Steps::CalStoreyRoofSlabs(*this);
  Steps::AddStoreyRoofs2(*this);
  progress.Move(13);
  // 14.
  {
    CValidStructScanner valid;
    Scan(valid);
  }
  progress.Move(14);
  // 15.
  CheckWinOnUndergroundWall();
  progress.Move(15);
  // 16.
  if (mode == 1 || mode == 2)
    Steps::SplitSideGround(*this);
  progress.Move(16);
  // 17.
  if (askedShade && (mode == 1 || mode == 2))
    Steps::SplitSideRoof(*this);
  progress.Move(17);
  // 18.
  Steps::SetupFortifyColumn2Wall(*this);
  progress.Move(18);
  // 19.
  {
    CGirderClearScanner girders;
    Scan(girders);
    CColumnWallScanner columns;
    Scan(columns);
  }
  progress.Move(19);
  // 20.
  Steps::SetVirEncByNoFloorSpace(*this, mode);
  progress.Move(20);
  // 21.
  ReCodeEObjectId();
  progress.Move(21);
  // 22.
  if (CVesStdSetting::g_stdSet.HasOtherExtFlag(kBalcWinShadeFlag))
    Steps::BalcWinShade(*this);
  progress.Move(22);
  // 23.
  {
    CBaySlabScanner bays;
    Scan(bays);
    SetBaySlabs(bays.m_bSide, bays.m_bTop, bays.m_bBottom);
  }
  progress.Move(23);
  // 24. The rebuilt model keeps the caller's shading choice (not always shading on), so the site
  // frame and the side-roof split appear exactly as in a model that needed no expansion.
  if (g_iAutoExpandStorey && mode == 1 && Steps::NeedExpandStoreys(*this)) {
    adsout << "\n 需要展开标准层，正在自动展开...";
    const bool ok = SetupModel(2, askedShade);
    adsout << " 已完成.";
    return ok;
  }
  progress.Move(24);
  // 25.
  if (g_lstExpandStorey.Length() == 0 && mode == 1 && Steps::ChkHeatUnHeatExpStorey(*this)) {
    const bool ok = SetupModel(1, askedShade);
    g_lstExpandStorey.Reset();
    return ok;
  }
  progress.Move(25);
  // 26.
  Steps::CollectAcSystem(*this);
  Steps::SetStoreyOrientAreas(*this);
  Steps::GetEnvSCFromDb(*this);
  progress.Move(kSetupSteps);
  return true;
}

bool SEBuilding::SetupModelInside(int mode) {
  const XTempZoomWindowEx view;
  const XTempWCS wcs;
  const bool loadNodes = UsesLinearLib(GetCurWorkSetPtr());
  if (mode != 1) {
    CAuditStatusBar storeys(kStoreysRead, m_natureFloors2.Length(), CAuditStatusBar::kStatusBar);
    for (int i = 0; i < m_natureFloors2.Length(); ++i) {
      storeys.SetPos(i);
      const SFloorData3& entry = m_natureFloors2[i];
      XPoint lo, hi;
      entry.m_frame.GetExtend(lo, hi);
      ZoomToCorners(lo, hi);
      PickSet picks;
      picks.Get("W", lo, hi, RBList(RTDXF0, FrameTypes(mode)));
      Steps::SetupAStorey(*this, picks, entry);
      if (loadNodes)
        CLTNodeTypeIndexTab::g_NodeIndexTab.LoadStorey(lo, hi);
    }
    return true;
  }

  if (m_floorSets2.Length() > 0 && g_bExtTopAndBot) {
    SplitEndRows(m_floorSets2, !m_iBotInsulate, !m_iTopInsulate);
  }
  double elevation = 0.0;
  for (int i = 0; i < m_floorSets2.Length(); ++i) {
    const SEFloorSetting2& row = m_floorSets2[i];
    const XList<int>& numbers = row.GetFloorIndexLst();
    if (numbers.Length() > 0 && numbers[0] < 0)
      elevation -= numbers.Length() * row.GetHeight();
  }
  CAuditStatusBar storeys(kStoreysRead, m_floorSets2.Length(), CAuditStatusBar::kStatusBar);
  for (int i = 0; i < m_floorSets2.Length(); ++i) {
    storeys.SetPos(i);
    SEFloorSetting2& row = m_floorSets2[i];
    ZoomToCorners(row.GetCorner1(), row.GetCorner2());
    PickSet picks;
    picks.Get("W", row.GetCorner1(), row.GetCorner2(), RBList(RTDXF0, kTypesFrames));
    Steps::SetupAStorey(*this, picks, row, elevation);
    elevation += row.GetFloorIndexLst().Length() * row.GetHeight();
    if (loadNodes)
      CLTNodeTypeIndexTab::g_NodeIndexTab.LoadStorey(row.GetCorner1(), row.GetCorner2());
  }
  return true;
}

bool SEBuilding::SetupModelOutside(int mode) {
  if (!DrawingWasSaved())
    return false;
  if (mode != 1) {
    CAuditStatusBar storeys(kStoreysRead, m_natureFloors1.Length(), CAuditStatusBar::kStatusBar);
    for (int i = 0; i < m_natureFloors1.Length(); ++i) {
      storeys.SetPos(i);
      const XFloorData& entry = m_natureFloors1[i];
      std::unique_ptr<AcDbDatabase> owned;
      bool missing = false;
      AcDbDatabase* db = StoreyDatabase(entry.m_sFile, owned, missing);
      if (!db) {
        if (missing)
          ReportMissingFile(entry.m_sFile);
        return false;
      }
      std::vector<AcDbObjectId> ids;
      if (!StoreyEntities(db, FileTypes(mode), ids))
        return false;
      Steps::SetupAStorey(*this, ids, entry, InsertionBase(db));
    }
    return true;
  }

  SplitEndRows(m_floorSets1, !m_iBotInsulate, !m_iTopInsulate);
  double elevation = 0.0;
  CAuditStatusBar storeys(kStoreysRead, m_floorSets1.Length(), CAuditStatusBar::kStatusBar);
  for (int i = 0; i < m_floorSets1.Length(); ++i) {
    storeys.SetPos(i);
    SEFloorSetting1& row = m_floorSets1[i];
    std::unique_ptr<AcDbDatabase> owned;
    bool missing = false;
    AcDbDatabase* db = StoreyDatabase(row.GetFileName(), owned, missing);
    if (!db) {
      if (missing)
        ReportMissingFile(row.GetFileName());
      return false;
    }
    std::vector<AcDbObjectId> ids;
    if (!StoreyEntities(db, kTypesFiles, ids))
      return false;
    Steps::SetupAStorey(*this, ids, row, InsertionBase(db), elevation);
    // Once per row whatever its storey count: the rows of a storey file stand on each other.
    elevation += row.GetHeight();
  }
  return true;
}

void SEBuilding::CheckWinOnUndergroundWall() {
  CUndergroundWinScanner scanner;
  Scan(scanner);
  if (scanner.m_iCount > 0)
    adsout << " 警告：有" << scanner.m_iCount << "个地下外墙上有门窗!";
}
