// SelectEnvelopeElements.cpp - selection of envelope elements with the options window beside the
// prompts.
#include "tools/SelectEnvelopeElements.h"

#include "tools/CSelOptDlg.h"
#include "tools/ModelessDlgGuard.h"
#include "tools/SelectWithKeywords.h"

#include "model/CommandModel.h"
#include "model/ModelModes.h"
#include "model/SCalItem.h"
#include "model/SCalMeanValue.h"
#include "model/SEBuilding.h"
#include "model/SEColumn.h"
#include "model/SEWall.h"
#include "records/CPrDoor.h"
#include "records/CPrThermoObject.h"
#include "records/CPrWindow.h"
#include "settings/CVesStdSetting.h"

#include "cad/AcApDocManager.h"
#include "cad/AcApDocument.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcDbEntity.h"
#include "cad/AcDbObject.h"
#include "cad/AdsCodes.h"
#include "cad/EdPrompts.h"
#include "draftkernel/DrawingUnits.h"
#include "draftkernel/PickSet.h"
#include "draftkernel/RBList.h"
#include "draftkernel/TDbWall.h"
#include "ui/HostFrame.h"

#include "base/NumberText.h"
#include "base/Text.h"

#include <algorithm>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* kSelectPrompt = "\n选择对象或 [选择参考外墙(S)]:";

// The selection loop: a keyword beginning with S picks a reference wall and asks again; any other
// keyword ends with nothing selected. RTNORM with `set` filled, else the result that ended it.
int SelectLoop(CSelOptDlg& dlg, PickSet& set, const char* prompt, const resbuf* filter) {
  for (;;) {
    std::string keyword;
    const int rc = SelectWithKeywords(set, keyword, prompt, filter);
    if (rc != RTKWORD)
      return rc;
    if (!StartsWithNoCase(keyword, "S")) {
      set.Clear();
      return RTKWORD;
    }
    dlg.PickReferenceWall();
  }
}

void TakeAsPickFirst(const PickSet& collected) {
  if (collected.SetPickFirst() == RTNORM)
    acutPrintf(" 选择了%d个对象", collected.GetCount());
}

// Calls f on every selected wall that opens.
template <class F> void ForEachWall(const PickSet& set, F f) {
  for (const AcDbObjectId& id : set.GetIds()) {
    TDbWall* wall = nullptr;
    if (acdbOpenObject(wall, id, AcDb::kForRead) != Acad::eOk || !wall)
      continue;
    f(id, wall);
    wall->close();
  }
}

} // namespace

void SelectEnvelopeElements(int kind) {
  CSelOptDlg dlg(kind, acedGetAcadFrame());
  EnsureSelOptTemplate();
  PickSet collected;
  {
    ModelessDlgGuard guard(dlg, CSelOptDlg::IDD);
    const RBList filter = kind == CSelOptDlg::kWindows
                              ? RBList(RTDXF0, "QEL_WALL", 75, 2)
                              : RBList(RTDXF0, "QEL_WALL", 75, 2, -4, "<NOT", 74, 20, -4, "NOT>");
    PickSet set;
    if (SelectLoop(dlg, set, kSelectPrompt, filter) == RTNORM) {
      ForEachWall(set, [&](AcDbObjectId id, TDbWall* wall) {
        if (kind == CSelOptDlg::kWalls) {
          if (dlg.TestWall(wall))
            collected.Add(id);
          return;
        }
        if (kind == CSelOptDlg::kWindows && wall->GetUseType() == TDbWall::kCurtainWall) {
          if (!dlg.TestWall(wall))
            return;
          if (CPrWindow::IsCanShading(wall))
            collected.Add(id);
        }
        const double azimuth = wall->GetBaseCurve().GetAzimuth(wall->GetBaseCurve().GetExtSide());
        for (const AcDbObjectId& openingId : wall->GetOpeningIds()) {
          AcDbEntity* opening = nullptr;
          if (acdbOpenObject(opening, openingId, AcDb::kForRead) != Acad::eOk || !opening)
            continue;
          const bool kept = dlg.TestOpening(opening, azimuth) &&
                            (kind == CSelOptDlg::kWindows ? CPrWindow::IsCanShading(opening) != 0
                                                          : CPrDoor::IsDoor(opening) != 0);
          opening->close();
          if (kept)
            collected.Add(openingId);
        }
      });
    }
  }
  // An azimuth that is not one number selected nothing: said, and the command failed.
  dlg.RefuseAzimuth();
  TakeAsPickFirst(collected);
}

void CmdSelExtWalls() { SelectEnvelopeElements(CSelOptDlg::kWalls); }
void CmdSelExtWindows() { SelectEnvelopeElements(CSelOptDlg::kWindows); }
void CmdSelExtDoors() { SelectEnvelopeElements(CSelOptDlg::kDoors); }

void CmdSelBalconyWalls() {
  CSelOptDlg dlg(CSelOptDlg::kWalls, acedGetAcadFrame());
  EnsureSelOptTemplate();
  PickSet collected;
  {
    ModelessDlgGuard guard(dlg, CSelOptDlg::IDD);
    const RBList filter(RTDXF0, "QEL_WALL", 75, 1, -4, "<NOT", 74, 20, -4, "NOT>");
    PickSet set;
    std::string keyword;
    if (SelectWithKeywords(set, keyword, "\n选择对象:", filter) == RTNORM)
      ForEachWall(set, [&](AcDbObjectId id, TDbWall* wall) {
        if (dlg.TestBalconyWall(wall))
          collected.Add(id);
      });
  }
  // An azimuth that is not one number selected nothing: said, and the command failed.
  dlg.RefuseAzimuth();
  TakeAsPickFirst(collected);
}

namespace {

constexpr double kMmToM = 0.001;

// A column the building model found in an exterior wall: the wall's entity and the column's
// entity (a wall standing for a column is its own column).
struct SFoundColumn {
  AcDbObjectId wall;
  AcDbObjectId column;
};

AcDbObjectId IdOfHandle(AcDbDatabase* db, const std::string& handle) {
  AcDbObjectId id;
  if (!db || handle.empty() || db->getAcDbObjectId(id, false, AcDbHandle(handle.c_str())) != Acad::eOk)
    return AcDbObjectId();
  return id;
}

// The orientation classes the options ask for.
std::vector<Vesk::OrientType> ChosenOrientations(const CSelOptDlg& dlg) {
  if (dlg.m_iOrientType == 1) {
    const std::optional<double> azimuth = dlg.Azimuth();
    if (!azimuth)
      return {};
    return {CVesStdSetting::g_stdSet.CalAzimuthType(*azimuth, nullptr)};
  }
  std::vector<Vesk::OrientType> out;
  for (Vesk::OrientType o : {Vesk::kEast, Vesk::kSouth, Vesk::kWest, Vesk::kNorth})
    if (dlg.m_bOriAll || dlg.IsTicked(o))
      out.push_back(o);
  return out;
}

// The columns of the model's exterior walls in the chosen orientations; false when the model
// cannot be built (the message is written).
bool FindModelColumns(const CSelOptDlg& dlg, std::vector<SFoundColumn>& found) {
  AcApDocument* doc = acDocManager->curDocument();
  AcDbDatabase* db = doc ? doc->database() : nullptr;
  SEBuilding building;
  if (!SetupCommandModel(building, 2, true))
    return false;
  building.UnitConvert(dbMU2MM(1.0) * kMmToM);
  building.SplitWallWithGrdRatio();
  const CModelModeGuard slabs(g_iBaySlabMode, CVesStdSetting::g_stdSet.IsBayBoards() ? 1 : 0);
  for (Vesk::OrientType o : ChosenOrientations(dlg)) {
    SCalMeanValue acc;
    building.GetExtWallK(acc, o);
    for (int i = 0; i < acc.Length(); ++i) {
      const SCalItem* pItem = acc[i];
      if (!pItem)
        continue;
      const SCalItem& item = *pItem;
      const bool kept = dlg.m_bLenFilter ? item.IsLongColu(dlg.m_dMinLen * kMmToM) : item.IsColu();
      SEEnclosure* element = kept ? item.GetEnclosure() : nullptr;
      if (!element)
        continue;
      auto* wall = dynamic_cast<SEWall*>(element);
      if (!wall)
        continue;
      // The wall's first or second end column, or its middle column of the item's index.
      const SEColumn* column = nullptr;
      if (item.m_iType == SCalItem::kColumnStart)
        column = wall->GetStartColumn();
      else if (item.m_iType == SCalItem::kColumnEnd)
        column = wall->GetEndColumn();
      else if (item.m_iSubIndex >= 0 && item.m_iSubIndex < static_cast<int>(wall->GetMidColumnLst().size()))
        column = wall->GetMidColumnLst()[static_cast<size_t>(item.m_iSubIndex)];
      if (!column)
        continue;
      found.push_back({IdOfHandle(db, wall->GetHandle()), IdOfHandle(db, column->GetHandle())});
    }
  }
  return true;
}

} // namespace

void CmdSelColumns() {
  CSelOptDlg dlg(CSelOptDlg::kColumns, acedGetAcadFrame());
  EnsureSelOptTemplate();
  std::vector<AcDbObjectId> walls; // the kept walls, in selection order
  {
    ModelessDlgGuard guard(dlg, CSelOptDlg::IDD);
    PickSet set;
    if (SelectLoop(dlg, set, "\n请选择对象: ", RBList(RTDXF0, "QEL_WALL", 75, 2)) == RTNORM)
      ForEachWall(set, [&](AcDbObjectId id, TDbWall* wall) {
        if (dlg.TestColumnWall(wall))
          walls.push_back(id);
      });
    dlg.ReadDialog();
  }
  if (dlg.RefuseAzimuth())
    walls.clear();
  if (walls.empty()) {
    acutPrintf(" 选择了%d个对象", 0);
    return;
  }
  std::vector<SFoundColumn> found;
  if (!FindModelColumns(dlg, found))
    return;
  PickSet collected;
  for (const SFoundColumn& c : found) {
    const AcDbObjectId column = c.column;
    if (column.isNull() || std::find(walls.begin(), walls.end(), c.wall) == walls.end())
      continue;
    if (dlg.m_bStructFilter) {
      AcDbEntity* entity = nullptr;
      if (acdbOpenObject(entity, column, AcDb::kForRead) != Acad::eOk || !entity)
        continue;
      const long number = CPrThermoObject::GetStructID(entity);
      entity->close();
      if (!dlg.ConstructionMatches(number))
        continue;
    }
    collected.Add(column);
  }
  TakeAsPickFirst(collected);
}
