// CWorkSheetTest.cpp - the project construction sheet on the residential sample's working set:
// loaded and stored back unchanged, the pages left out of the tabs still stored and counted, the use
// counts, ids made unique over all pages and the modified test.
#include "project/CWorkSheet.h"

#include "project/SheetMessages.h"

#include "catalog/CatalogFixture.h"
#include "support/ScopedGlobals.h"

#include "app/SettingsLink.h"
#include "library/TMatLib.h"
#include "library/TMatStruct.h"
#include "library/TMaterial.h"
#include "library/TStructLib.h"
#include "settings/CStructDatEx.h"
#include "settings/CVesStdSetting.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include "base/AdsOut.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "ui/MessageBoxService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class WorkSheet : public CatalogRoot {
protected:
  void SetUp() override {
    CatalogRoot::SetUp();
    {
      ScopedAppRoot data(VESK_DATA_DIR);
      ScopedProvider<ISettingsContext> link{g_SettingsContext, &CoreSettingsLink()};
      AdsOutCapture quiet;
      ASSERT_TRUE(m_ws.OpenWsFile(VESK_SOURCE_DIR "/samples/residential/qel_workset.ws", 0));
    }
    // A fire-barrier band, whose page is left out of the tabs, using a material of its own.
    TMaterial* board = nullptr;
    m_ws.m_matLib.ForEachMat([&](TMaterial* m) {
      board = m;
      return true;
    });
    ASSERT_NE(board, nullptr);
    auto* own = board->clone();
    own->SetId(StrFormat("%d", m_ws.m_matLib.FindNextId()));
    own->SetName("隔离带岩棉");
    auto* home = static_cast<TItemGroup*>(board->GetParent());
    own->SetParent(home);
    home->AddTail(own);
    m_bandMat = own->GetId();
    TItemGroup* group = m_ws.m_structLib.GetStructGroup("外墙防火隔离带");
    if (!group) {
      group = new TItemGroup("外墙防火隔离带");
      group->SetParent(&m_ws.m_structLib);
      m_ws.m_structLib.AddTail(group);
    }
    auto* band = new TMatStruct("岩棉隔离带");
    band->Init({"901", "岩棉隔离带", "0.600", "1.000", "0.000", m_bandMat + "*80*1.00," + m_bandMat + "*20*1.00", "", ""});
    band->SetParent(group);
    group->AddTail(band);
    m_ws.SetupMaterialPt();
  }

  static int RowOfId(TWorkMatGrid& grid, const std::string& id) {
    grid.UnFoldAll();
    for (int r = 0; r < grid.GetRowCount(); ++r)
      if (grid.GetCellText(r, TMatGrid::kId) == id)
        return r;
    return -1;
  }

  TWorkSet m_ws;
  std::string m_bandMat;
};

} // namespace

TEST_F(WorkSheet, stored_without_an_edit_the_working_set_is_the_one_loaded_with_hidden_pages_too) {
  TWorkSet copy(m_ws);
  CWorkSheet sheet(&copy, "工程构造");
  ASSERT_EQ(sheet.GetPageIndex(&sheet.AntiFireBarPage()), -1) << "left out of the tabs";
  sheet.LoadSheet(copy);
  TWorkSet stored(m_ws);
  sheet.StoreSheet(stored);
  // Every construction, on a page or not, with its values and extra data.
  int compared = 0;
  for (long g = 0; g < m_ws.m_structLib.GetLength(); ++g) {
    auto* before = dynamic_cast<TItemGroup*>(m_ws.m_structLib.GetAt(g));
    ASSERT_NE(before, nullptr);
    TItemGroup* after = stored.m_structLib.GetStructGroup(before->GetName());
    ASSERT_NE(after, nullptr) << before->GetName();
    ASSERT_EQ(after->GetLength(), before->GetLength()) << before->GetName();
    for (long i = 0; i < before->GetLength(); ++i) {
      const auto* x = dynamic_cast<TMatStruct*>(before->GetAt(i));
      const auto* y = dynamic_cast<TMatStruct*>(after->GetAt(i));
      ASSERT_TRUE(x && y) << before->GetName();
      const std::string where = before->GetName() + "/" + x->GetName();
      EXPECT_EQ(y->GetIdText(), x->GetIdText()) << where;
      EXPECT_EQ(y->GetName(), x->GetName()) << where;
      EXPECT_EQ(y->GetLayers().Format(), x->GetLayers().Format()) << where;
      // A ground construction's K follows its layers once the sheet stored it (the standard's
      // ground K method here is not the typed one).
      TMatStruct linked(*x);
      linked.FindMatPtrIn(m_ws.m_matLib, false);
      const bool ground = CUnderGndStructPage::UsesInnerVariant() == false &&
                          (before->GetName() == "周边地面" || before->GetName() == "非周边地面" || before->GetName() == "地下墙");
      const double k = ground && CVesStdSetting::g_stdSet.GetGrdKCalcMethod() != 1 ? linked.CalcK() : x->OnlyGetUValue();
      EXPECT_EQ(StrFormat("%.3f", y->OnlyGetUValue()), StrFormat("%.3f", k)) << where;
      EXPECT_EQ(StrFormat("%.3f", y->GetDValue()), StrFormat("%.3f", x->GetDValue())) << where;
      if (x->GetExData() && y->GetExData()) {
        EXPECT_TRUE(y->GetExData()->IsSameWith(*x->GetExData())) << where;
      } else if (y->GetExData()) {
        EXPECT_TRUE(y->GetExData()->IsSameWith(CStructDatEx())) << where << ": made with the defaults";
      }
      ++compared;
    }
  }
  EXPECT_GT(compared, 20);
  // The band's material: counted twice for its two layers and not deletable.
  const int row = RowOfId(sheet.MatGrid(), m_bandMat);
  ASSERT_GE(row, 0);
  EXPECT_EQ(sheet.MatGrid().GetCellText(row, TWorkMatGrid::kUseCount), "901,901,");
  MessageBoxRecorder boxes({IDYES});
  sheet.MatGrid().SelectRow(row);
  sheet.MatGrid().OnKeyDelete();
  EXPECT_EQ(RowOfId(sheet.MatGrid(), m_bandMat), row);
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].caption, "失败");
}

TEST_F(WorkSheet, ids_are_unique_over_all_pages_and_use_counts_name_every_user) {
  TWorkSet copy(m_ws);
  CWorkSheet sheet(&copy, "工程构造");
  // 901 is held by the hidden band alone; a second row with it makes it taken.
  EXPECT_EQ(sheet.MakeUniqueStructId(901), 901);
  CExtStructGrid& ext = sheet.ExtPage().GetGrid();
  int highest = 0;
  for (int r = 0; r < ext.GetRowCount(); ++r)
    highest = std::max(highest, AtoiC(ext.GetCellText(r, 1)));
  ext.SetCellText(2, 1, "901");
  EXPECT_EQ(sheet.MakeUniqueStructId(901), std::max(highest, 901) + 1);
  EXPECT_EQ(sheet.MakeUniqueStructId(0), std::max(highest, 901) + 1);
  EXPECT_TRUE(ext.IsStructRow(*ext.GetRowPtr(2)));
  // Every material a construction row names lists that row's id.
  sheet.RecountMaterialUses();
  const std::string layers = ext.GetCellText(2, ext.GetLayersCol());
  TMultiMat parsed;
  parsed.Init(layers);
  ASSERT_GT(parsed.GetLength(), 0);
  const int row = RowOfId(sheet.MatGrid(), parsed.GetAt(0).GetMatId());
  ASSERT_GE(row, 0);
  EXPECT_NE(sheet.MatGrid().GetCellText(row, TWorkMatGrid::kUseCount).find("901,"), std::string::npos);
}

TEST_F(WorkSheet, a_change_on_any_page_marks_the_sheet_modified) {
  TWorkSet copy(m_ws);
  CWorkSheet sheet(&copy, "工程构造");
  EXPECT_FALSE(sheet.IsSheetModified());
  sheet.ExtPage().GetGrid().SetModified(1);
  EXPECT_TRUE(sheet.IsSheetModified());
  sheet.ExtPage().GetGrid().SetModified(0);
  sheet.AntiFireBarPage().GetGrid().SetModified(1);
  EXPECT_TRUE(sheet.IsSheetModified()) << "a hidden page counts too";
}
