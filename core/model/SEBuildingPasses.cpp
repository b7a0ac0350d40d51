// SEBuildingPasses.cpp - the passes the building runs over its storeys once they are populated:
// floors, the storey on top, roof slabs and roofs, side bands, empty floors, virtual enclosures of
// spaces without floor, and the tests that decide whether a block of storeys is expanded.
#include "model/SEBuilding.h"

#include "model/ModelSetupSettings.h"
#include "model/SEFloor.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"
#include "model/SEWall.h"

#include "records/CPrRoom.h"

#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include "foundation/CAuditStatusBar.h"

#include "base/AdsOut.h"
#include "draftkernel/FloorTable.h"
#include "draftkernel/PickSet.h"
#include "draftkernel/RBList.h"
#include "draftkernel/TDbFloorFrame.h"

#include <memory>
#include <vector>

namespace {

// Storey lists this large show the progress of the floor cut.
constexpr int kProgressStoreys = 20;

// Makes the plain storey over the last one that carries its ceilings as roofs.
SEStorey* AddTopStorey(SEBuilding& b, const SEStorey& last) {
  // The new index follows the whole block below: index 3 standing for 4 storeys gives 7. There is
  // no storey 0, so a last storey at -1 is followed by 1.
  SEStorey* top = NewStorey(&b);
  const int n = last.GetStoreyIndex() + last.GetStoreyCount();
  top->SetStoreyIndex(n == 0 ? 1 : n);
  top->SetStoreyCount(1);
  top->SetHeight(0.0);
  // The block's full height counts: elevation 9000 with 4 storeys of 3000 gives 21000.
  top->SetElevation(last.GetElevation() + last.GetStoreyCount() * last.GetHeight());
  b.GetStoreys().Append(top);
  return top;
}

} // namespace

// Runs from the first storey upwards, handing each one its predecessor; the first gets null.
// Afterwards the roof of the last storey is dealt with.
void SEBuilding::CalStoreyFloors() {
  // Taken before a top storey may be appended, so the loop and the progress bar cover the existing
  // storeys only.
  const int count = m_storeys.Length();
  std::unique_ptr<CAuditStatusBar> bar;
  if (count > kProgressStoreys)
    bar = std::make_unique<CAuditStatusBar>("划分楼板", count, 3);
  SEStorey* prev = nullptr;
  for (int i = 0; i < count; ++i) {
    if (bar)
      bar->SetPos(i);
    SEStorey& s = m_storeys[i];
    s.CalFloors(prev);
    // The link goes from the lower storey to the one above, so it can be made only when the upper
    // one is reached. The first storey has nothing below and takes the bottom insulation instead.
    if (prev)
      prev->SetLouverShip(&s);
    else if (m_iBotInsulate)
      s.SetFloorInsulate(true);
    prev = &s;
  }
  if (bar) {
    bar->SetPos(count);
    bar.reset();
  }
  if (!prev)
    return;
  // Only a last storey with spaces needs another above it to carry its roofs. If it has none, it
  // serves as the top itself and takes the top insulation directly.
  if (prev->HasSpace()) {
    SEStorey* top = AddTopStorey(*this, *prev);
    top->CalFloors(prev);
    prev->SetLouverShip(top);
    if (m_iTopInsulate)
      top->SetFloorInsulate(true);
  } else if (m_iTopInsulate) {
    prev->SetFloorInsulate(true);
  }
  DropCachedList();
}

// Starts at 1 because each storey's slabs are worked out against the one below. The last storey
// has none above, so one is appended when it has spaces.
void SEBuilding::CalStoreyRoofSlabs() {
  const int count = m_storeys.Length();
  for (int i = 1; i < count; ++i)
    m_storeys[i].CalRoofSlabs(&m_storeys[i - 1]);
  if (count == 0)
    return;
  SEStorey& last = m_storeys[count - 1];
  if (last.HasSpace()) {
    SEStorey* top = AddTopStorey(*this, last);
    top->CalRoofSlabs(&last);
  }
  DropCachedList();
}

bool SEBuilding::AddStoreyRoofs2() {
  bool added = false;
  // The call stands left of || so that it runs for every storey; the other way round, the first
  // success would skip the rest.
  for (int i = 0; i < m_storeys.Length(); ++i)
    added = m_storeys[i].AddRoofs2() || added;
  DropCachedList();
  return added;
}

void SEBuilding::SplitSideRoof() {
  for (int i = 0; i < m_storeys.Length(); ++i)
    m_storeys[i].SplitSideRoof();
  DropCachedList();
}

void SEBuilding::SplitSideGround() {
  for (int i = 0; i < m_storeys.Length(); ++i)
    m_storeys[i].SplitSideGround();
  DropCachedList();
}

void SEBuilding::SplitWallWithGrdRatio() {
  for (int i = 0; i < m_storeys.Length(); ++i)
    m_storeys[i].SplitWallWithGrdRatio();
  DropCachedList();
}

void SEBuilding::SetupFortifyColumn2Wall() {
  for (int i = 0; i < m_storeys.Length(); ++i)
    m_storeys[i].SetupFortifyColumn2Wall();
  DropCachedList();
}

void SEBuilding::ClearHeatBridge() {
  for (int i = 0; i < m_storeys.Length(); ++i)
    m_storeys[i].ClearHeatBridge();
  DropCachedList();
}

void SEBuilding::ScaleWinSize(int orient, double factor) {
  for (int i = 0; i < m_storeys.Length(); ++i)
    m_storeys[i].ScaleWinSize(orient, factor);
  DropCachedList();
}

// Without a work set, or with the calculation switched off there, nothing is touched and the
// cached lists stay.
void SEBuilding::CalAntiFireArea(bool makeOutlines) {
  if (!m_pWorkSet || !m_pWorkSet->IsCalAntiFire())
    return;
  for (int i = 0; i < m_storeys.Length(); ++i)
    m_storeys[i].CalAntiFireArea(makeOutlines);
  DropCachedList();
}

void SEBuilding::ConvertExEncOfExcludeSpaceToEnvShading() {
  for (int i = 0; i < m_storeys.Length(); ++i) {
    SEStorey& st = m_storeys[i];
    for (int k = 0; k < st.GetWalls().Length(); ++k)
      st.GetWalls()[k].ConvertExEncOfExcludeSpaceToEnvShading();
    for (int k = 0; k < st.GetFloors().Length(); ++k)
      st.GetFloors()[k].ConvertExEncOfExcludeSpaceToEnvShading();
  }
  DropCachedList();
}

void SEBuilding::SetFloorEmpty(bool on) {
  for (int i = 0; i < m_storeys.Length(); ++i)
    m_storeys[i].SetFloorEmpty(on);
  DropCachedList();
}

// Marks the walls, floors and ceilings of spaces without floor as virtual, then optionally reports
// rooms whose slabs do not cover them. The flag is only ever set here, not cleared for other
// spaces.
void SEBuilding::SetVirEncByNoFloorSpace(int check) {
  for (int i = 0; i < m_storeys.Length(); ++i) {
    XList<SESpace>& spaces = m_storeys[i].GetSpaces();
    for (int k = 0; k < spaces.Length(); ++k) {
      SESpace& s = spaces[k];
      if (s.HasFeature(SESpace::kNoFloor)) {
        for (int j = 0; j < s.GetWalls().Length(); ++j)
          s.GetWalls()[j]->SetFeature(SEEnclosure::kVirtual, true);
        for (int j = 0; j < s.GetFloors().Length(); ++j)
          s.GetFloors()[j]->SetFeature(SEEnclosure::kVirtual, true);
        for (int j = 0; j < s.GetCeilings().Length(); ++j)
          s.GetCeilings()[j]->SetFeature(SEEnclosure::kVirtual, true);
      }
      // The report needs both the argument and the global switch; the marking above happens
      // regardless.
      if (!check || !g_iFloorCheck)
        continue;
      // The pass runs while the model is in millimetres: 1e-6 gives square metres.
      if (!s.IsUpCovered())
        adsout << "\n房间" << s.GetCode() << "顶板面积之和与基线面积不一致, 基线面积(m2)=" << s.GetBaseArea() * 1e-6
               << ", 顶板面积(m2)=" << s.GetCeilingArea(1, true) * 1e-6;
      if (!s.IsBottomCovered())
        adsout << "\n房间" << s.GetCode() << "底板面积之和与基线面积不一致, 基线面积(m2)=" << s.GetBaseArea() * 1e-6
               << ", 底板面积(m2)=" << s.GetFloorArea(true) * 1e-6;
    }
  }
  DropCachedList();
}

// Appends to both lists in step, so entries with the same position belong together. Neither list
// is cleared, and without storeys both are left as they were.
void SEBuilding::GetLstNatureFloor(XList<int>& numbers, XList<double>& heights) const {
  if (m_storeys.Length() == 0)
    return;
  const int last = m_storeys[m_storeys.Length() - 1].GetStoreyIndex();
  // The number equal to the last storey's index is left out: with a last index of 7, an entry for
  // floor 7 is dropped.
  auto take = [&](int n, double h) {
    if (n == last)
      return;
    numbers.Append(new int(n));
    heights.Append(new double(h));
  };
  // The second list takes precedence; the first is read only when the second is empty, and the two
  // are not merged.
  if (m_natureFloors2.Length() > 0) {
    for (int i = 0; i < m_natureFloors2.Length(); ++i)
      take(m_natureFloors2[i].m_nFloor, m_natureFloors2[i].m_dHeight);
  } else {
    for (int i = 0; i < m_natureFloors1.Length(); ++i)
      take(m_natureFloors1[i].m_nFloor, m_natureFloors1[i].m_dHeight);
  }
}

// Stops at the first storey that needs it, as only the answer counts.
bool SEBuilding::NeedExpandStoreys() const {
  for (int i = 0; i < m_storeys.Length(); ++i)
    if (m_storeys[i].NeedExpandStoreys())
      return true;
  return false;
}

bool SEBuilding::ChkHeatUnHeatExpStorey(XList<int>& numbers) const {
  bool added = false;
  // Each storey may add its own numbers, so the call comes before || and is not short-circuited.
  for (int i = 0; i < m_storeys.Length(); ++i)
    added = m_storeys[i].ChkHeatUnHeatExpStorey(numbers) || added;
  return added;
}

// Copies the space areas stored on the drawing's floor frames to the storeys they name. It applies
// under four parent standards only; under others the storeys are untouched.
void SetStoreyOrientAreas(SEBuilding& b) {
  const int parent = CVesStdSetting::g_stdSet.GetParentStd();
  if (parent != CVesStdSetting::PS_JGJ134_2010 && parent != CVesStdSetting::PS_JGJ26_2010 &&
      parent != CVesStdSetting::PS_JGJ75_2012 && parent != CVesStdSetting::PS_JGJ26_2018)
    return;
  PickSet frames;
  // "X" searches the whole drawing without asking the user, filtered by entity type.
  if (frames.Get("X", RBList(RTDXF0, "QEL_FLOOR_FRAME")) != RTNORM)
    return;
  XList<SEStorey>& storeys = b.GetStoreys();
  for (const AcDbObjectId& id : frames.GetIds()) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk)
      continue;
    const TDbFloorFrame* frame = TDbFloorFrame::cast(e);
    std::vector<int> numbers;
    // A frame may name several floors: a text read as 2 and 3 gives both storeys the same pair of
    // areas. Numbers without a storey are ignored.
    if (frame && StrToIntList(frame->GetFloorText(), numbers) && !numbers.empty()) {
      const double sn = CPrRoom::GetSNSpcArea(e);
      const double ew = CPrRoom::GetEWSpcArea(e);
      for (int n : numbers)
        for (int i = 0; i < storeys.Length(); ++i)
          if (storeys[i].GetStoreyIndex() == n) {
            storeys[i].SetSpcOrientAreas(sn, ew);
            // Only the first storey with this index receives the areas.
            break;
          }
    }
    // Reached for every entity that was opened, also when the cast or the floor text fails;
    // otherwise it would stay open for reading.
    e->close();
  }
}
