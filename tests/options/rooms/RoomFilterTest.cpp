// RoomFilterTest.cpp - which picked spaces the room filter keeps, what it remembers between runs,
// and "XZFJ" on a drawing.
#include "rooms/CRoomFilterDlg.h"

#include "options/project/OptionsTestSupport.h"

#include "support/ScopedGlobals.h"

#include "app/CurWorkSet.h"
#include "records/CRoomTypeList.h"
#include "records/CWorkSetRoomTypes.h"
#include "settings/CCurEnvSetting.h"
#include "settings/TWorkSet.h"
#include "ui/CComboBox.h"
#include "draftkernel/PickSet.h"
#include "ui/CAcModuleResourceOverride.h"

#include "cad/AcApDocManager.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcDbObject.h"
#include "cad/AcutResbuf.h"
#include "cad/EdResponder.h"
#include "cad/EdScriptResponder.h"
#include "cad/EdSelection.h"
#include "draftkernel/ArchEntities.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/TDbSpace.h"
#include "draftkernel/XPoly2D.h"

#include "base/AdsOut.h"

#include <algorithm>

#include <gtest/gtest.h>

using optionstest::TempFolder;

namespace {

// Passed to Passes as its second argument: the usage that a space with an empty usage counts as.
constexpr const char* kDefaultUsage = "默认房间";

SRoomFilterSpace Space(const char* usage, const char* name, const char* number, double area, bool heated = true) {
  SRoomFilterSpace s;
  s.usage = usage;
  s.name = name;
  s.number = number;
  s.area = area;
  s.heated = heated;
  return s;
}

TEST(RoomFilter, which_spaces_pass) {
  TempFolder dir;
  // Declared before the dialog so that it is destroyed after it: the dialog's destructor writes
  // the state, and that write has to land in the temporary settings file.
  ScopedUserSettingsFile settings(dir.File("user.ini"));
  // The defaults switch the filters off, so a row names just what it changes, in the order of
  // these fields as designated initialisers require.
  struct Options {
    const char* usage = CRoomFilterDlg::kAllUsages;
    const char* name = "";
    const char* code = "";
    bool notHeating = false;
    bool maxOn = false;
    const char* max = "";
    bool minOn = false;
    const char* min = "";
  };
  // The area is chosen for the rounding: 20.004 compares as 20.00, so it passes a maximum and a
  // minimum of 20 at once, though the raw number exceeds 20. With 19.99 as maximum or 20.01 as
  // minimum it fails.
  const SRoomFilterSpace office = Space("办公室", "办公室1", "A101", 20.004);
  const SRoomFilterSpace unnamedUsage = Space("", "大厅", "A102", 55.5);
  const SRoomFilterSpace cold = Space("走廊", "走廊", "B201", 12.0, false);
  SRoomFilterSpace outline = Space("办公室", "办公室2", "A103", 20.0);
  outline.normal = false;
  // A limit needs both a set box and a text. In the row with clear boxes, "1" as maximum and "100"
  // as minimum would each exclude 20.004 if they were read.
  const struct {
    const char* what;
    Options options;
    SRoomFilterSpace space;
    bool passes;
  } cases[] = {
      {"all usages, nothing else set: an ordinary room", {}, office, true},
      {"all usages keep a heated room", {}, unnamedUsage, true},
      {"no ordinary room never passes", {}, outline, false},
      {"not heated only: a heated room fails", {.notHeating = true}, office, false},
      {"not heated only: an unheated room passes", {.notHeating = true}, cold, true},
      {"usage equal", {.usage = "办公室"}, office, true},
      {"usage differs", {.usage = "走廊"}, office, false},
      {"usage is compared whole", {.usage = "办公"}, office, false},
      {"empty usage is the default usage", {.usage = kDefaultUsage}, unnamedUsage, true},
      {"empty usage is not another usage", {.usage = "办公室"}, unnamedUsage, false},
      {"name part found", {.name = "公室"}, office, true},
      {"name part trimmed", {.name = "  办公室1 "}, office, true},
      {"name part missing", {.name = "会议"}, office, false},
      {"number part found", {.code = "A1"}, office, true},
      {"number part missing", {.code = "B"}, office, false},
      {"number part is case-sensitive", {.code = "a101"}, office, false},
      {"max and min equal at two decimals", {.maxOn = true, .max = "20", .minOn = true, .min = "20"}, office, true},
      {"above the max at two decimals", {.maxOn = true, .max = "19.99"}, office, false},
      {"below the min", {.minOn = true, .min = "20.01"}, office, false},
      {"box set, edit empty: no limit", {.maxOn = true, .max = "", .minOn = true, .min = ""}, unnamedUsage, true},
      {"edit filled, box clear: no limit", {.max = "1", .min = "100"}, office, true},
      {"a maximum that is not one number lets no room pass", {.maxOn = true, .max = "abc"}, office, false},
      {"nor one with a number before other text", {.maxOn = true, .max = "100m"}, office, false},
      {"a minimum with a decimal comma lets no room pass", {.minOn = true, .min = "1,5"}, office, false},
  };
  CRoomFilterDlg dlg; // one window object: each one writes its state when destroyed
  for (const auto& c : cases) {
    // The window object is shared, so the eight fields are written on each pass; one left out
    // would carry over from the previous row.
    dlg.m_sFunc = c.options.usage;
    dlg.m_sName = c.options.name;
    dlg.m_sCode = c.options.code;
    dlg.m_bNotHeating = c.options.notHeating;
    dlg.m_bMaxArea = c.options.maxOn;
    dlg.m_sMaxArea = c.options.max;
    dlg.m_bMinArea = c.options.minOn;
    dlg.m_sMinArea = c.options.min;
    EXPECT_EQ(dlg.Passes(c.space, kDefaultUsage), c.passes) << c.what;
  }
}

// The state travels through the settings file: the destructor writes it and the constructor reads
// it. The inner block ends the first object before the second is built.
TEST(RoomFilter, the_state_is_remembered_except_the_number_part) {
  TempFolder dir;
  ScopedUserSettingsFile settings(dir.File("user.ini"));
  {
    CRoomFilterDlg first;
    EXPECT_EQ(first.m_sFunc, CRoomFilterDlg::kAllUsages);
    EXPECT_TRUE(first.m_sName.empty());
    first.m_iFunc = 2;
    first.m_sFunc = "办公室";
    first.m_sName = "会议";
    first.m_sCode = "A1";
    first.m_bNotHeating = true;
    first.m_bMaxArea = true;
    first.m_sMaxArea = "30";
    first.m_bMinArea = true;
    first.m_sMinArea = "5.5";
  }
  CRoomFilterDlg next;
  EXPECT_EQ(next.m_iFunc, 2);
  EXPECT_EQ(next.m_sFunc, "办公室");
  EXPECT_EQ(next.m_sName, "会议");
  EXPECT_EQ(next.m_sCode, "") << "the number part is written but never read back";
  EXPECT_TRUE(next.m_bNotHeating);
  EXPECT_TRUE(next.m_bMaxArea);
  EXPECT_EQ(next.m_sMaxArea, "30");
  EXPECT_TRUE(next.m_bMinArea);
  EXPECT_EQ(next.m_sMinArea, "5.5");
}

TEST(RoomFilter, an_empty_remembered_usage_means_all) {
  TempFolder dir;
  ScopedUserSettingsFile settings(dir.File("user.ini"));
  {
    CRoomFilterDlg first;
    first.m_sFunc = "";
  }
  // The temporary is built after the block has written the empty usage, so it shows what the
  // constructor makes of an empty stored text.
  EXPECT_EQ(CRoomFilterDlg().m_sFunc, CRoomFilterDlg::kAllUsages);
}

} // namespace

// ---- The command on a drawing ----

namespace {

class RoomFilterCommand : public ::testing::Test {
protected:
  void SetUp() override {
    RegisterArchEntities();
    m_previous = acDocManager->curDocument();
    m_doc = acDocManager->newDocument();
    ASSERT_NE(m_doc, nullptr);
    acDocManager->setCurDocument(m_doc);
  }
  void TearDown() override {
    // The selection is cleared while the document it was made in is still open.
    acedSSSetFirst(nullptr, nullptr);
    acDocManager->closeDocument(m_doc);
    if (m_previous)
      acDocManager->setCurDocument(m_previous);
  }
  // A rectangular space of w by h metres at x (m).
  AcDbObjectId AddSpace(const char* name, const char* number, double x, double w, double h,
                        int kind = TDbSpace::kRoom) {
    auto* space = new TDbSpace();
    space->SetKind(kind);
    space->SetName(name);
    space->SetNumber(number);
    // Metres become drawing units at 1000 to one. For x = 10, w = 10, h = 5 the corners run from
    // (10000, 0) to (20000, 5000), which is 50 m².
    const double x0 = x * 1000, x1 = (x + w) * 1000, y1 = h * 1000;
    space->SetOutline(XPoly2D(XPointList{{x0, 0}, {x1, 0}, {x1, y1}, {x0, y1}}));
    return AddToModelSpace(space, 1, m_doc->database());
  }
  // Reads the pick-first selection back as object ids, sorted so that callers can compare without
  // depending on selection order. No selection gives an empty list.
  static std::vector<AcDbObjectId> PickFirst() {
    std::vector<AcDbObjectId> ids;
    resbuf* set = nullptr;
    if (acedSSGetFirst(nullptr, &set) != RTNORM || set == nullptr)
      return ids;
    std::int32_t n = 0;
    acedSSLength(set->resval.rlname, &n);
    for (std::int32_t i = 0; i < n; ++i) {
      ads_name e;
      AcDbObjectId id;
      if (acedSSName(set->resval.rlname, i, e) == RTNORM && acdbGetObjectId(id, e) == Acad::eOk)
        ids.push_back(id);
    }
    // The set is freed first, because its name is stored in the result buffer released on the next
    // line.
    acedSSFree(set->resval.rlname);
    acutRelRb(set);
    std::sort(ids.begin(), ids.end());
    return ids;
  }
  AcApDocument* m_previous = nullptr;
  AcApDocument* m_doc = nullptr;
};

// The runs build on each other: settings and pick-first selection both persist from one block to
// the next, so the order of the blocks matters.
TEST_F(RoomFilterCommand, xzfj_makes_the_kept_rooms_the_pick_first_selection) {
  TempFolder dir;
  ScopedUserSettingsFile settings(dir.File("user.ini"));
  const AcDbObjectId small = AddSpace("会议室", "A101", 0, 4, 5);   // 20 m²
  const AcDbObjectId large = AddSpace("会议室", "A102", 10, 10, 5); // 50 m²
  // Two spaces that must drop out: this one for its name, the next for its kind, since it is
  // called 会议室 and covers 400 m².
  AddSpace("办公室", "A103", 30, 4, 5);
  AddSpace("会议室", "", 50, 20, 20, TDbSpace::kStoreyOutline);
  {
    // The remembered state of an earlier run: rooms named 会议 of at least 20 m².
    CRoomFilterDlg earlier;
    // Nothing is saved until the block closes, which is why this dialog has a scope of its own
    // before the command runs.
    earlier.m_sName = "会议";
    earlier.m_bMinArea = true;
    earlier.m_sMinArea = "20";
  }
  {
    // "ALL" answers the selection prompt and the empty line ends the picking. The responder has to
    // stay in scope while the command runs.
    EdScriptResponder script("ALL\n\n");
    EdResponderScope scope(&script);
    AdsOutCapture out;
    CmdRoomFilter();
  }
  std::vector<AcDbObjectId> expected = {small, large};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(PickFirst(), expected);

  // Only the large one with a minimum of 20.01 m².
  {
    CRoomFilterDlg earlier;
    // The constructor has read back the name 会议 and the set minimum box from the first block, so
    // only the bound changes: 20 is below 20.01, 50 is not.
    earlier.m_sMinArea = "20.01";
  }
  {
    EdScriptResponder script("ALL\n\n");
    EdResponderScope scope(&script);
    AdsOutCapture out;
    CmdRoomFilter();
  }
  EXPECT_EQ(PickFirst(), std::vector<AcDbObjectId>{large});

  // A cancelled pick leaves the pick-first selection as it was.
  {
    // The large room is still selected from the previous run, so a cancel that cleared or replaced
    // the selection would show.
    EdScriptResponder script("^C\n");
    EdResponderScope scope(&script);
    AdsOutCapture out;
    CmdRoomFilter();
  }
  EXPECT_EQ(PickFirst(), std::vector<AcDbObjectId>{large});

  // A bound that is not one number: named, nothing selected, the pick-first selection as it was.
  const std::pair<const char*, const char*> hostile[] = {
      {"abc", "不是数值"},     {"1,5", "数值后有多余字符"},  {"nan", "不是有限数值"},
      {"1e400", "不是有限数值"}, {"30度", "数值后有多余字符"}};
  // The minimum box and the name are still set from the earlier blocks, so the bad text is the
  // bound in use. "1e400" exceeds what a double holds and gets the same reason as "nan".
  for (const auto& [text, why] : hostile) {
    {
      CRoomFilterDlg earlier;
      earlier.m_sMinArea = text;
    }
    EdScriptResponder script("ALL\n\n");
    EdResponderScope scope(&script);
    AdsOutCapture out;
    CmdRoomFilter();
    EXPECT_NE(out.Text().find(std::string("最小使用面积“") + text + "”" + why + "，未选择任何房间。"), std::string::npos)
        << out.Text();
    EXPECT_EQ(PickFirst(), std::vector<AcDbObjectId>{large}) << text;
  }
}

} // namespace

namespace {

TEST(RoomFilter, a_public_project_offers_its_room_types_and_the_remembered_usage_is_found_by_prefix) {
  TempFolder dir;
  ScopedUserSettingsFile settings(dir.File("user.ini"));
  TWorkSet ws;
  ws.m_curEnvSetting.SetProjectType(CCurEnvSetting::PT_PUBLIC);
  CRoomTypeList* list = CWorkSetRoomTypes::Of(&ws);
  ASSERT_NE(list, nullptr);
  for (const char* name : {"会议室", "办公室"}) {
    auto* t = new CPrRoomType();
    t->Name = name;
    ASSERT_TRUE(list->Append(t));
  }
  TWorkSet* previous = GetCurWorkSet();
  SetCurWorkSet(&ws);
  // Declared after the work set, so it runs first at scope end: the global pointer is put back
  // before the local work set is destroyed.
  OnScopeExit restore([previous] { SetCurWorkSet(previous); });
  {
    CRoomFilterDlg earlier;
    // 会议 is only the beginning of 会议室, and no index is set with it, so the entry has to be found
    // through the text.
    earlier.m_sFunc = "会议";
  }
  {
    CRoomFilterDlg dlg;
    {
      CAcModuleResourceOverride resources("ProjectOptions");
      // The template is registered by the first filtered pick; a cancelled one does it here.
      EdScriptResponder script("^C\n");
      EdResponderScope scope(&script);
      AdsOutCapture out;
      PickSet none;
      EXPECT_FALSE(SelectFilteredRooms(none));
      ASSERT_TRUE(dlg.Create(CRoomFilterDlg::IDD, nullptr));
    }
    auto* combo = dynamic_cast<CComboBox*>(dlg.GetDlgItem(CRoomFilterDlg::IDC_FUNC));
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->GetCount(), 3);
    EXPECT_EQ(combo->GetLBText(0), "全部");
    // Creating the window replaced the remembered 会议 with the full name and set the index to that
    // entry. Looking the index up as text keeps the check independent of the order of the two
    // types.
    EXPECT_EQ(dlg.m_sFunc, "会议室");
    EXPECT_EQ(combo->GetLBText(dlg.m_iFunc), "会议室");
    dlg.DestroyWindow();
  }
}

} // namespace
