// CDynThermoPropertyTest.cpp - the thermal figures on small drawings: which object shows which
// figure under which settings, the figures' texts and the balcony window's coefficient.
#include "PaletteFixture.h"

#include "palette/CDynPropSet.h"
#include "palette/CDynThermoProperty.h"

#include "records/CPrBalcony.h"
#include "records/CPrRoof.h"
#include "records/CPrWindow.h"

#include "draftkernel/TDbBalcony.h"
#include "draftkernel/TDbColumn.h"
#include "draftkernel/TDbCornerWin.h"
#include "draftkernel/TDbOpening.h"
#include "draftkernel/TDbStdRoof.h"
#include "draftkernel/TDbWall.h"

#include "cad/AcDbCircle.h"

#include <map>

namespace {

class DynThermo : public PaletteDrawing {
protected:
  void SetUp() override {
    PaletteDrawing::SetUp();
    auto* wall = new TDbWall();
    wall->SetCatalog(TDbWall::kExterior);
    m_objects["wall"] = Add(wall);
    auto* window = new TDbOpening();
    window->SetKind(TDbOpening::kWindow);
    m_objects["window"] = Add(window);
    m_objects["corner"] = Add(new TDbCornerWin());
    m_objects["column"] = Add(new TDbColumn());
    m_objects["circle"] = Add(new AcDbCircle());
    m_objects["roof"] = Add(new TDbStdRoof());
    auto* glass = new TDbStdRoof();
    m_objects["glassRoof"] = Add(glass);
    {
      CDynOpenedEntity e(m_objects["glassRoof"], true);
      CPrRoof::SetBordType(e.Get(), 3);
    }
    auto* closed = new TDbBalcony();
    TDbBalcony::SBalconyStyle style;
    style.SetFlagBit(TDbBalcony::SBalconyStyle::kEnclosed, true);
    closed->SetStyle(style);
    m_objects["closedBalc"] = Add(closed);
    m_objects["openBalc"] = Add(new TDbBalcony());
  }

  std::map<std::string, AcDbObjectId> m_objects;
};

struct CDynThermoPropertySCase {
  int member;
  const char* object;
  int setup; // bits: 1 RQ on, 2 thermal method 5, 4 the standard's balcony flag (other flag 2)
  bool enabled;
};

TEST_F(DynThermo, enabled_rules_table) {
  const CDynThermoPropertySCase cases[] = {
      // A wall never shows K, D or absorptance; it is no window, so no SC either.
      {18, "wall", 0, false}, {19, "wall", 0, false}, {22, "wall", 0, false}, {20, "wall", 0, false},
      // Openings and corner windows show neither K nor SC; a window shows its environment SC.
      {18, "window", 0, false}, {20, "window", 0, false}, {21, "window", 0, true},
      {18, "corner", 0, false}, {20, "corner", 0, false},
      // A column shows K, D and absorptance, but none of them in thermal-bridge mode.
      {18, "column", 0, true}, {19, "column", 0, true}, {22, "column", 0, true},
      {18, "column", 2, false}, {19, "column", 2, false}, {22, "column", 2, false},
      {18, "column", 3, true}, {22, "column", 3, true}, // RQ on: no bridge mode
      // A roof shows absorptance unless its border is transparent.
      {18, "roof", 0, true}, {22, "roof", 0, true}, {22, "glassRoof", 0, false}, {22, "roof", 2, true},
      // A plain circle is no enclosure.
      {18, "circle", 0, false}, {21, "circle", 0, false},
      // The dormer's figures: always.
      {23, "circle", 0, true}, {28, "wall", 0, true},
      // The balcony's: the standard's flag, and for the window the balcony's enclosed bit.
      {15, "openBalc", 4, true}, {15, "openBalc", 0, false}, {16, "closedBalc", 4, true},
      {16, "closedBalc", 0, false}, {16, "openBalc", 4, false}, {16, "wall", 4, false},
  };
  CDynPropSet set;
  for (const CDynThermoPropertySCase& c : cases) {
    m_ws.m_curEnvSetting.SetConsiderRQ((c.setup & 1) ? 1 : 0);
    m_ws.SetThermalMethod((c.setup & 2) ? 5 : 0);
    CVesStdSetting::g_stdSet.SetOtherFlag(2, (c.setup & 4) ? 1 : 0);
    EXPECT_EQ(set.Member(c.member).property->IsEnabled(m_objects.at(c.object)), c.enabled)
        << "member " << c.member << " on " << c.object << " with setup " << c.setup;
  }
  // An id that does not open skips the class tests and leaves the answer to the records.
  m_ws.SetThermalMethod(5);
  EXPECT_FALSE(set.Member(18).property->IsEnabled(AcDbObjectId()));
  EXPECT_TRUE(set.Member(23).property->IsEnabled(AcDbObjectId()));
}

TEST_F(DynThermo, figures_are_read_only_texts_of_three_decimals) {
  TMatStruct* st = AddStruct("阳台外窗", "6", "阳台窗A");
  st->SetUValue(0.5);
  CDynPropSet set;
  const SDynPropParts& k = set.Member(16);
  EXPECT_TRUE(k.property->IsReadOnly());
  EXPECT_EQ(k.property->GetValueType(), VT_BSTR);
  EXPECT_EQ(k.category->GetCategoryName(), "热工");
  EXPECT_EQ(set.Member(20).property->GetDescription(), "自身遮阳系数");
  EXPECT_EQ(set.Member(22).property->GetDescription(), "太阳辐射吸收系数");
  CDynOpenedEntity e(m_objects["closedBalc"], true);
  ASSERT_TRUE(e);
  CPrBalcony rec;
  rec.GetDataFrom(e.Get());
  rec.m_lWinStructID = 6;
  rec.SetDataTo(e.Get());
  EXPECT_DOUBLE_EQ(DynBalconyWindowK(e.Get()), 0.5);
  CComVariant v;
  static_cast<VARIANT&>(v) = k.property->GetValue(e.Get());
  ASSERT_EQ(v.vt, VT_BSTR);
  EXPECT_EQ(Utf8FromBstr(v.bstrVal), "0.500");
  k.property->SetValue(e.Get(), OwnedText("9"));
  rec.GetDataFrom(e.Get());
  EXPECT_EQ(rec.m_lWinStructID, 6) << "typing changes nothing";
  // Without a working set the balcony window has no coefficient.
  SetCurWorkSet(nullptr);
  EXPECT_DOUBLE_EQ(DynBalconyWindowK(e.Get()), 0.0);
  SetCurWorkSet(&m_ws);
}

TEST_F(DynThermo, environment_shading_is_the_window_text_as_stored) {
  CDynPropSet set;
  CDynProperty& env = *set.Member(21).property;
  CDynOpenedEntity e(m_objects["window"], true);
  ASSERT_TRUE(e);
  CPrWindow::SetEnvShadeCo(e.Get(), "0.85");
  CComVariant v;
  static_cast<VARIANT&>(v) = env.GetValue(e.Get());
  ASSERT_EQ(v.vt, VT_BSTR);
  EXPECT_EQ(Utf8FromBstr(v.bstrVal), "0.85");
  EXPECT_TRUE(env.IsReadOnly());
  env.SetValue(e.Get(), OwnedText("0.1"));
  EXPECT_EQ(CPrWindow::GetEnvShadeCo(e.Get()), "0.85");
}

} // namespace
