// AcSystemByApartmentHostTest.cpp - one air-conditioning system per apartment, run in cadhost as the
// settings sheet's button runs it: on the residential sample (two storey frames, one apartment
// outline and four rooms each) every room's record carries "户" + its apartment's name once the
// drawing is saved, and the view, the user system, CMDECHO and EXPERT are as before the run.
#include "core/app/AppTestUtil.h"
#include "host/cases/HostProcess.h"

#include "records/CPrRoom.h"
#include "support/DataRoot.h"

#include "cad/AcDbDatabase.h"
#include "cad/AcDbEntity.h"
#include "draftkernel/ArchEntities.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/TDbSpace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

const std::string kSample = std::string(VESK_SOURCE_DIR) + "/samples/residential/residential-2storey.dwx";

// The "[state ...]" blocks the plug-in's command writes, in order.
std::vector<std::string> States(const std::string& out) {
  std::vector<std::string> states;
  for (size_t at = out.find("[state "); at != std::string::npos; at = out.find("[state ", at + 1))
    states.push_back(out.substr(at, out.find(']', at) - at + 1));
  return states;
}

// Room name -> system label of every room entity of a saved drawing, and the apartments' names.
struct SSaved {
  std::multimap<std::string, std::string> rooms;
  std::vector<std::string> apartments;
};

SSaved ReadSaved(const std::string& path) {
  SSaved saved;
  AcDbDatabase db(false);
  EXPECT_EQ(db.readDwgFile(path.c_str()), Acad::eOk) << db.lastError();
  std::vector<AcDbObjectId> ids;
  EXPECT_TRUE(GetEntityFromDatabase(ids, &db));
  for (const AcDbObjectId& id : ids) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk)
      continue;
    if (const TDbSpace* s = TDbSpace::cast(e)) {
      if (s->GetKind() == TDbSpace::kRoom)
        saved.rooms.emplace(s->GetName(), CPrRoom::GetAcSys(e));
      else if (s->GetKind() == TDbSpace::kDwelling)
        saved.apartments.push_back(s->GetName());
    }
    e->close();
  }
  return saved;
}

} // namespace

TEST(AcSystemByApartmentHost, rooms_carry_their_apartment_and_the_view_comes_back) {
  RegisterArchEntities();
  CScratchFolder dir;
  const std::string drawing = dir.Path() + "住宅.dwx";
  ASSERT_TRUE(std::filesystem::copy_file(kSample, drawing));
  const SSaved before = ReadSaved(drawing);
  ASSERT_EQ(before.rooms.size(), 8u);
  ASSERT_EQ(before.apartments.size(), 2u);
  for (const auto& [room, label] : before.rooms)
    ASSERT_EQ(label, "") << room;

  // A view of its own before the run, which the run's plan view and storey zooms must not keep.
  const std::string script = dir.Path() + "run.scr";
  ASSERT_TRUE(WriteFileAtomic(script, "ZOOM\nC\n1234,5678\n999\nTACSYS-BYAPT\n"));
  const HostProcess run = RunHost("--data '" + kDataRoot + "' --load " + ENERGYMODEL_MODULE + "," +
                                      AC_SYSTEMS_PLUGIN + " '" + drawing + "' --script '" + script + "' --save",
                                  dir.Path());
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("\n 按户划分系统...\n 完成"), std::string::npos) << run.out;
  // The systems made for the apartments serve no spaces yet: the list keeps the default one alone.
  EXPECT_NE(run.out.find("[systems=1]"), std::string::npos) << run.out;
  const std::vector<std::string> states = States(run.out);
  ASSERT_EQ(states.size(), 2u) << run.out;
  EXPECT_NE(states[0].find("view=1234.000000,5678.000000,"), std::string::npos) << states[0];
  EXPECT_NE(states[0].find("h=999.000000"), std::string::npos) << states[0];
  EXPECT_EQ(states[1], states[0]);

  // Each apartment outline holds four rooms of its storey.
  const SSaved after = ReadSaved(drawing);
  ASSERT_EQ(after.rooms.size(), 8u);
  std::map<std::string, int> perLabel;
  for (const auto& [room, label] : after.rooms)
    ++perLabel[label];
  std::map<std::string, int> expected;
  for (const std::string& apartment : after.apartments)
    expected["户" + apartment] = 4;
  EXPECT_EQ(perLabel, expected);
}
