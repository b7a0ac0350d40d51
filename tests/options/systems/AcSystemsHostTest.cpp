// AcSystemsHostTest.cpp - "XTLX" and "FJLX" through cadhost on copies of the sample drawings: the
// saved drawing's rooms carry what the dialogs gave them, and the working set what they keep.
#include "../project/OptionsTestSupport.h"

#include "records/CPrRoom.h"

#include "cad/AcApDocManager.h"
#include "cad/AcApDocument.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcDbEntity.h"
#include "draftkernel/ArchEntities.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/TDbSpace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

namespace fs = std::filesystem;
using optionstest::TempFolder;

namespace {

std::string RunHost(const TempFolder& dir, const std::string& drawing, const std::string& script, int& status) {
  dir.WriteBytes("run.scr", script);
  const std::string cmd = "cd '" + dir.Path() + (std::string("' && ") + CADHOST_PATH + " --data '" + VESK_SOURCE_DIR + "/data' --load ") +
                          (std::string("EnergyModel,'") + PROJECT_OPTIONS_PLUGIN + "' '") + dir.File(drawing) + "' --save --script '" +
                          dir.File("run.scr") + "' </dev/null";
  std::string out;
  status = optionstest::RunCommand(cmd, out);
  return out;
}

// What the room entities of a drawing carry: system label or usage, counted by value.
std::map<std::string, int> RoomValues(const std::string& path, bool systems) {
  RegisterArchEntities();
  std::map<std::string, int> out;
  AcApDocument* previous = acDocManager->curDocument();
  std::string error;
  AcApDocument* doc = acDocManager->openDocument(path, error);
  EXPECT_NE(doc, nullptr) << error;
  if (!doc)
    return out;
  std::vector<AcDbObjectId> ids;
  GetEntityFromDatabase(ids, doc->database());
  for (const AcDbObjectId& id : ids) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk)
      continue;
    if (const TDbSpace* s = TDbSpace::cast(e); s && s->GetKind() == TDbSpace::kRoom)
      ++out[systems ? CPrRoom::GetAcSys(e) : CPrRoom::GetUsing(e)];
    e->close();
  }
  acDocManager->closeDocument(doc);
  if (previous)
    acDocManager->setCurDocument(previous);
  return out;
}

} // namespace

// A system added ("Sys", the proposal), every room picked for it, OK: the rooms carry its label and
// the working set keeps it. The same with Cancel changes neither.
TEST(AcSystemsHost, xtlx_ok_labels_the_rooms_and_keeps_the_system_cancel_changes_nothing) {
  for (const bool ok : {true, false}) {
    TempFolder dir;
    fs::copy((std::string(VESK_SOURCE_DIR) + "/samples/residential"), dir.Path(), fs::copy_options::recursive);
    int status = -1;
    const std::string out = RunHost(dir, "residential-2storey.dwx",
                                    std::string("XTLX\npress 10016\nOK\npress 10188\nALL\n\n") + (ok ? "OK\n" : "Cancel\n"),
                                    status);
    ASSERT_EQ(status, 0) << out;
    EXPECT_NE(out.find("当前系统中有0个房间。"), std::string::npos) << out;
    const std::map<std::string, int> labels = RoomValues(dir.File("residential-2storey.dwx"), true);
    const std::string ws = optionstest::ReadText(dir.File("qel_workset.ws"));
    if (ok) {
      EXPECT_EQ(labels, (std::map<std::string, int>{{"Sys", 8}})) << out;
      EXPECT_NE(ws.find("<Label>Sys</Label>"), std::string::npos);
    } else {
      EXPECT_EQ(labels, (std::map<std::string, int>{{"", 8}})) << out;
      EXPECT_EQ(ws.find("<Label>Sys</Label>"), std::string::npos);
    }
  }
}

// A new room type applied with "D" at the prompt: the room filter picks, "选到了" counts the rooms,
// and the saved drawing's rooms carry the usage.
TEST(SpaceLibHost, fjlx_applies_a_type_through_the_room_filter) {
  TempFolder dir;
  fs::copy((std::string(VESK_SOURCE_DIR) + "/samples/public"), dir.Path(), fs::copy_options::recursive);
  const std::map<std::string, int> before = RoomValues(dir.File("public-small.dwx"), false);
  int status = -1;
  const std::string out =
      RunHost(dir, "public-small.dwx", "FJLX\npress 10016\ntype 1027 会议室\nOK\npress 10044\nD\nALL\n\n", status);
  ASSERT_EQ(status, 0) << out;
  EXPECT_NE(out.find("选到了6个房间"), std::string::npos) << out;
  const std::map<std::string, int> after = RoomValues(dir.File("public-small.dwx"), false);
  EXPECT_EQ(after.count("会议室") ? after.at("会议室") : 0, 6) << out;
  EXPECT_EQ(before.count("会议室"), 0u);
}

// "按户划分系统" closes the dialog, gives each apartment a system and opens the dialog again on them.
TEST(AcSystemsHost, dividing_by_apartment_reopens_the_dialog_on_the_apartment_systems) {
  TempFolder dir;
  fs::copy((std::string(VESK_SOURCE_DIR) + "/samples/residential"), dir.Path(), fs::copy_options::recursive);
  int status = -1;
  const std::string out = RunHost(dir, "residential-2storey.dwx", "XTLX\npress 10058\nshow\nCancel\n", status);
  ASSERT_EQ(status, 0) << out;
  const size_t done = out.find(" 完成");
  ASSERT_NE(done, std::string::npos) << out;
  EXPECT_NE(out.find("list 10014 [0] 0: | 1:户住户101 | 2:户住户201", done), std::string::npos) << out;
  EXPECT_EQ(RoomValues(dir.File("residential-2storey.dwx"), true),
            (std::map<std::string, int>{{"户住户101", 4}, {"户住户201", 4}}));
}
