// ModelHouse.h - for the tests that run a shipped rule file over a model building (rooms, walls,
// windows, doors and dormers, not given figures): a one-storey house whose project figures (degree
// days, storeys above ground) the test gives, its constructions, opening types and visible
// transmittances entered as the test needs them.
#pragma once

#include "ItemTestUtil.h"

#include "../SourceCsvTestUtil.h"
#include "core/CoreTestContext.h"
#include "core/model/QuantityFixture.h"

#include "library/TItemGroup.h"
#include "library/TMatStruct.h"
#include "library/TStructLib.h"
#include "model/SEDormer.h"
#include "model/SEWindow.h"
#include "rules/framework/CReportRule.h"
#include "settings/COpeningType.h"
#include "settings/CWinStructTrans.h"
#include "settings/TWorkSet.h"

#include "base/AdsOut.h"
#include "draftkernel/TDbDormer.h"

#include <gtest/gtest.h>

#include <list>
#include <map>
#include <numbers>
#include <string>
#include <vector>

// The model's building with the figures the rule file takes from the project (the degree days that
// give the sub-zone, the storeys above ground) given by the test; every other figure is the model's.
class ModelProjectBuilding : public SEBuilding {
public:
  int CalAttrib(const std::string& key, double& value, int& flag) override {
    if (const auto it = given.find(key); it != given.end()) {
      value = it->second;
      return 1;
    }
    return SEBuilding::CalAttrib(key, value, flag);
  }
  using SEBuilding::CalAttrib;
  std::map<std::string, double> given;
};

// A one-storey house in 2B (JGJ 26-2018's degree-day row) unless told, its walls 3 m high. Windows are of the
// constructions the test adds to the library group "外窗"; a dormer without a construction of its own
// takes the group's first.
class ModelHouse {
public:
  // In the sub-zone of that code (2B unless told) by its degree-day row, two storeys above ground.
  explicit ModelHouse(int zone = 22) {
    ws.SetThermalMethod(0);
    ws.m_structLib.Clear();
    qb.Building().SetWorkSet(&ws);
    TestSettings().workSet = &ws;
    for (const SourceCsvRow& r : ReadSourceRows("JGJ26-2018-ClimateSubzones.csv"))
      if (static_cast<int>(SourceNum(r.at("zone_code"))) == zone) {
        qb.Building().given["采暖度日数"] = SourceNum(r.at("hdd18_min"));
        const std::string& cdd = r.at("cdd26_min_exclusive");
        qb.Building().given["空调度日数"] = cdd.empty() ? 0.0 : SourceNum(cdd) + 1;
      }
    EXPECT_EQ(qb.Building().given.size(), 2u);
    qb.Building().given["地上层数"] = 2;
    storey = qb.AddStorey(1);
  }
  ~ModelHouse() { TestSettings().workSet = nullptr; }
  ModelHouse(const ModelHouse&) = delete;
  ModelHouse& operator=(const ModelHouse&) = delete;

  void AddWindowConstruction(int id, double k, double sc) { AddConstruction("外窗", id, k, sc); }
  // A construction of the library group (the group the model's elements of a kind read theirs from).
  void AddConstruction(const char* group, int id, double k, double sc = 0.0) {
    TItemGroup* grp = ws.m_structLib.GetStructGroup(group);
    if (!grp) {
      grp = new TItemGroup(group);
      grp->SetParent(&ws.m_structLib);
      ws.m_structLib.AddTail(grp);
    }
    auto* st = new TMatStruct(group + std::to_string(id));
    st->SetIdText(std::to_string(id));
    st->SetUValue(k);
    st->SetSC(sc);
    st->SetParent(grp);
    grp->AddTail(st);
  }
  // The visible transmittance of the window construction `id`.
  void SetTransmittance(int id, double tv) { ws.m_winStructTrans.Append(new CWinStructTrans(id, tv)); }
  // An opening type of the working set with its air permeability at 10 Pa: q1 per joint length
  // (m³/(m·h)), q2 per area (m³/(m²·h)); a window's unless another glazing type is given.
  void AddWindowType(const char* label, double q1, double q2, int glaz = COpeningType::GT_WINDOW) {
    auto* t = new COpeningType();
    t->SetLabel(label);
    t->SetGlazType(glaz);
    t->SetFlowPerLen(q1);
    t->SetFlowPerArea(q2);
    ws.m_openingTypes.Append(t);
  }
  // A room whose one exterior wall of `len` m faces `o`, from (x, 0), with a w × h m window when w > 0.
  SESpace* Room(const char* code, double x, double len, Vesk::OrientType o, double w, double h, int structId,
                const char* label = "C1") {
    SESpace* sp = qb.AddSpace(storey, "卧室", true, 20);
    sp->SetCode(code);
    const double pi = std::numbers::pi;
    const bool alongY = o == Vesk::kEast || o == Vesk::kWest;
    const double facing = o == Vesk::kEast ? 0.0 : o == Vesk::kWest ? pi : o == Vesk::kNorth ? pi / 2 : -pi / 2;
    SEWall* wall = alongY ? qb.AddWall(storey, sp, x, 0, x, len, facing, o) : qb.AddWall(storey, sp, x, 0, x + len, 0, facing, o);
    sp->AddWall(wall);
    if (w > 0)
      qb.AddWindow(wall, w, h, structId)->SetLabel(label);
    return sp;
  }
  // A 0.9 × 2.1 m door of the model's kind `kind` in the room's exterior wall.
  SEWindow* Door(SESpace* room, SEEnclosure::EnclosureType kind, const char* label) {
    SEWindow* door = qb.AddWindow(room->GetWalls()[0], 0.9, 2.1);
    door->SetEnclosureType(kind);
    door->SetLabel(label);
    return door;
  }
  // A dormer on the roof whose window (1 × 0.5 m of the group's first construction) faces south.
  SEDormer* Dormer(const char* label) {
    TDbDormer& entity = m_dormers.emplace_back();
    SetTestDormer(entity, XPoint(5, 4, 3.0));
    entity.SetLabelText(label);
    auto* dormer = new SEDormer(&entity, storey);
    storey->GetDormersW().Append(dormer);
    return dormer;
  }
  // The rule file evaluated on the building and its item `name` validated: its status and rows.
  Vesk::CheckStatus Judge(const char* name, std::vector<Row>& rows) {
    AdsOutCapture out;
    EXPECT_TRUE(InitReportRule(false)) << out.Text();
    CReportRule::g_pCurRule->Evaluate(qb.Building());
    CReportItem* item = CReportRule::g_pCurRule->GetItemByChsKey(name);
    EXPECT_NE(item, nullptr) << name;
    if (!item)
      return Vesk::kCheckUnknown;
    CRItemCheckList list;
    const Vesk::CheckStatus s = item->Validate(list, &qb.Building());
    rows = Rows(list);
    return s;
  }

  TWorkSet ws;
  QuantityBuildingOf<ModelProjectBuilding> qb;
  SEStorey* storey = nullptr;

private:
  std::list<TDbDormer> m_dormers; // the entities outlive the model's dormers made of them
};

// The row of that title, null when there is none.
inline const Row* FindRow(const std::vector<Row>& rows, const std::string& title) {
  for (const Row& r : rows)
    if (r.title == title)
      return &r;
  return nullptr;
}
