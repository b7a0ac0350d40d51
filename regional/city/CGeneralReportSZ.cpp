// CGeneralReportSZ.cpp - the general information of the Shenzhen book.
#include "city/CGeneralReportSZ.h"

#include "city/CEnergyReportSZ.h"

#include "app/CurWorkSet.h"
#include "foundation/ReportQrStamp.h"
#include "model/SEBuilding.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CEGlobalSetting.h"
#include "settings/CQxcsItemEx.h"
#include "settings/StdListFields.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include "draftkernel/DrawingUnits.h"
#include "draftkernel/SGlobalSetting.h"
#include "draftkernel/XPushPrec.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"

#include <numbers>

namespace {

// The region the book's standards and limits apply in, as the standard lists offer the Shenzhen
// standards: the city of Shenzhen.
constexpr const char* kShenzhenRegion = "广东-深圳";

// Clears the standard's building-area flags for its lifetime and puts them back on every way out.
class CBldgAreaFlagsCleared {
public:
  // Each flag is read before it is cleared, so the saved array holds the state from before this
  // object existed.
  CBldgAreaFlagsCleared() {
    for (int bit = 0; bit < kBits; ++bit) {
      m_saved[bit] = CVesStdSetting::g_stdSet.HasBldgAreaFlag(1 << bit) ? 1 : 0;
      CVesStdSetting::g_stdSet.SetBldgAreaFlag(1 << bit, 0);
    }
  }
  ~CBldgAreaFlagsCleared() {
    for (int bit = 0; bit < kBits; ++bit)
      CVesStdSetting::g_stdSet.SetBldgAreaFlag(1 << bit, m_saved[bit]);
  }
  // A copy would write the saved flags back a second time when it was destroyed, perhaps over
  // later changes.
  CBldgAreaFlagsCleared(const CBldgAreaFlagsCleared&) = delete;
  CBldgAreaFlagsCleared& operator=(const CBldgAreaFlagsCleared&) = delete;

private:
  // Bits 0 to 30 keep 1 << bit within a positive 32-bit int; the largest is 1 << 30 = 1073741824.
  static constexpr int kBits = 31;
  int m_saved[kBits] = {};
};

} // namespace

void CGeneralReportSZ::Run() {
  WriteProjectInfo();
  WriteQRStamp();
  WriteAreas();
}

void CGeneralReportSZ::WriteProjectInfo() {
  CWordWriter& w = m_pReport->m_writer;
  CCurEnvSetting& env = GetCurEnvSetting();
  const std::string appraisal = CVesStdSetting::g_stdSet.GetAppraisal();
  // With no appraisal text the bookmark is not touched and the template's own content stays.
  if (!appraisal.empty())
    w.SetBookmarkText("鉴定情况", appraisal);
  w.SetBookmarkText("软件全称", "凯沃" + archSet.m_sNameCn + archSet.m_sNameEn);
  w.SetBookmarkText("软件版本", archSet.m_sVersion);
  const std::string project = env.GetPrjName(0);
  w.SetBookmarkText("项目名称", project);
  w.SetBookmarkText("设计编号", env.GetAddress());
  w.SetBookmarkText("建设单位", env.GetOwner());
  w.SetBookmarkText("设计单位", env.GetDesigner());
  w.InsertDateAtBookmark("报告日期", "yyyy'年'M'月'd'日'");
  w.SetBookmarkText("地理位置", env.GetCity());
  // Has to follow the write of "地理位置" above, because for a city outside the region it replaces
  // that bookmark's text with the city plus a note.
  NoteProjectOutsideRegion();
  w.SetBookmarkText("工程名称", project);
  // A record without a region keeps the template's "－".
  if (const std::string region = env.GetQXCS().GetFullRegion(); !region.empty())
    w.SetBookmarkText("气候分区", region);
  // The stored angle is in radians: π/2 prints as 90, without decimals.
  w.SetBookmarkDouble("北向角度", env.GetAngle() * 180.0 / std::numbers::pi, 0);
}

void CGeneralReportSZ::NoteProjectOutsideRegion() {
  const std::string city = GetCurEnvSetting().GetCity();
  // A city that passes the region test needs no note. Otherwise the same note goes to the command
  // line and into the book, with "－" in place of an empty city; the limits applied do not change.
  if (PassRegionTest(kShenzhenRegion, city))
    return;
  const std::string note = "工程地点" + (city.empty() ? std::string("－") : city) + "不在本标准的适用地区（" +
                           kShenzhenRegion + "）内，按本标准的限值判定";
  adsout << "\n 注意：" << note << "。\n";
  m_pReport->m_writer.SetBookmarkText("地理位置", (city.empty() ? std::string("－") : city) + "（" + note + "）", true);
}

void CGeneralReportSZ::WriteQRStamp() {
  CWordWriter& w = m_pReport->m_writer;
  // The cursor moves to the bookmark only when the stamp is switched on. The picture is inserted
  // at the cursor, so this move must come first.
  if (!veskSet.IsOutputQREncodeBmp() || !w.GoToBookmark("二维码"))
    return;
  const std::string bmp = VeskQREncodeBmpName(false);
  if (!FileExists(bmp)) {
    adsout << " 找不到二维码图片" << "！\n";
    return;
  }
  w.SetBookmarkText("二维码", "");
  // The paragraph alignment is changed only for the picture. The old value is put back after the
  // line break, so the text that follows keeps its layout.
  const int align = w.GetParagraphAlign();
  w.SetParagraphAlign(1);
  w.InsertPicture(bmp);
  w.TypeText("\n");
  w.SetParagraphAlign(align);
}

void CGeneralReportSZ::WriteAreas() {
  SEBuilding* building = m_pReport->m_pBuilding;
  if (!building)
    return;
  CWordWriter& w = m_pReport->m_writer;
  XPushPrec prec(dbMU2MM(1.0) * _distSnap * 0.001, _angSnap);
  double above = 0.0, under = 0.0;
  {
    // The inner block puts the flags back as soon as the areas are computed, so the heights and
    // storey counts below see the standard's real settings.
    CBldgAreaFlagsCleared cleared;
    building->CalBudArea(above, under);
  }
  w.SetBookmarkDouble("地上建筑面积", above, 2);
  w.SetBookmarkDouble("地下建筑面积", under, 2);
  w.SetBookmarkDouble("地上建筑高度", building->CalHeightAboveGround(), 1);
  w.SetBookmarkDouble("地下建筑高度", building->CalHeightUnderGround(), 1);
  // Without a work set this bookmark is left alone, while the figures taken from the building
  // itself are still written.
  if (TWorkSet* ws = building->GetWorkSet())
    w.SetBookmarkInt("地上建筑层数", ws->m_curEnvSetting.GetNumStoreyAboveGround(building));
  w.SetBookmarkInt("地下建筑层数", building->CalNumStoreyUnderGround());
  // The sum before rounding: it may differ in the last place from the two printed areas added.
  w.SetBookmarkDouble("建筑面积", above + under, 2);
}
