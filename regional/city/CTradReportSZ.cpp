// CTradReportSZ.cpp - the trade-off section and the overall conclusions of the Shenzhen book.
#include "city/CTradReportSZ.h"

#include "city/CBudProp.h"
#include "city/CEnergyReportSZ.h"

#include "writer/CWordWriter.h"
#include "writer/OfficeErrorBox.h"

#include "app/CurWorkSet.h"
#include "settings/TWorkSet.h"

#include "office/OfficeError.h"

#include "base/StrFormat.h"

#include <cstdlib>
#include <exception>

namespace {

// The position is the index of the orientation arrays in SSZReportResult: 0 east, 1 south, 2 west,
// 3 north. The words complete the bookmark names, so their order must follow those arrays.
const char* const kOrientWord[] = {"东向", "南向", "西向", "北向"};

} // namespace

std::optional<double> CTradReportSZ::NumberOf(const std::string& text) {
  // These texts stand for a value that is absent or not computed. They become an empty optional,
  // so that no caller takes them for 0.
  if (text.empty() || text == "-" || text == "未计算")
    return std::nullopt;
  const char* begin = text.c_str();
  char* end = nullptr;
  const double v = std::strtod(begin, &end);
  // strtod leaves end at the start when it finds no number. It stops at the first character that
  // does not belong to one, so text after a leading number is ignored.
  if (end == begin)
    return std::nullopt;
  return v;
}

SZVerdict CTradReportSZ::Compare(const std::string& design, const std::string& reference) {
  return SZAtMost(NumberOf(design), NumberOf(reference));
}

std::string CTradReportSZ::RateText(const std::string& design, const std::string& reference) {
  const auto d = NumberOf(design), r = NumberOf(reference);
  double rate = 0.0;
  // Both values are tested before they are dereferenced. A pair for which CalcSavingRateSZ() gives
  // no rate reads the same as a missing value.
  if (!d || !r || !CalcSavingRateSZ(*d, *r, rate))
    return "未计算";
  // The rate is a fraction: 0.1234 is written as "12.34%".
  return StrFormat("%.2f%%", 100.0 * rate);
}

std::string CTradReportSZ::Value(CBudProp& prop, const std::string& key) {
  std::string out = "-";
  try {
    // out starts as "-", so a failed call that leaves it alone still yields the dash; one that
    // empties it gets the dash back.
    if (!prop.GetValue(key, out) && out.empty())
      out = "-";
  } catch (const office::OfficeError& e) {
    // The word processor's error is caught before the general handler so that it is shown. Either
    // way the section goes on with a missing value instead of ending the book.
    ShowOfficeErrorBox(e);
    out = "-";
  } catch (const std::exception&) {
    out = "-";
  }
  return out;
}

void CTradReportSZ::WriteDesignValues(bool publicBuilding) {
  CWordWriter& w = m_pReport->m_writer;
  const SSZReportResult& r = m_pReport->m_result;
  // The figures come from what the earlier sections stored in m_result; nothing is computed here,
  // so those sections must have run before.
  auto put = [&w](const std::string& name, double v) { w.SetBookmarkDouble(name, v, 3, false, true); };
  put("设计建筑屋顶传热系数", r.m_roofMeanK);
  if (publicBuilding)
    put("设计建筑屋顶热惰性指标", r.m_roofMeanD);
  put("设计建筑外墙传热系数", r.m_wallMeanK);
  if (publicBuilding)
    put("设计建筑外墙热惰性指标", r.m_wallMeanD);
  put("设计建筑天窗传热系数", r.m_skyMeanK);
  put("设计建筑天窗遮阳系数", r.m_skyMeanSC);
  put("设计建筑挑空楼板传热系数", r.m_exFloorMeanK);
  put("设计建筑外墙表面吸收系数", r.m_wallMeanAbsorb);
  put("设计建筑屋顶表面吸收系数", r.m_roofMeanAbsorb);
  for (int o = 0; o < 4; ++o) {
    put(std::string("参照建筑窗墙比") + kOrientWord[o], r.m_refWinRatio[o]);
    put(std::string("设计建筑窗墙比") + kOrientWord[o], r.m_designWinRatio[o]);
  }
  // A residential book has one shading coefficient for all windows and ends here; a public one
  // goes on with K and shading for each orientation.
  if (!publicBuilding) {
    put("参照建筑外窗综合遮阳系数", r.m_refWinSC);
    put("设计建筑外窗综合遮阳系数", r.m_designWinMeanSC);
    return;
  }
  for (int o = 0; o < 4; ++o) {
    put(std::string("参照建筑外窗传热系数") + kOrientWord[o], r.m_refWinK[o]);
    put(std::string("设计建筑外窗传热系数") + kOrientWord[o], r.m_designWinK[o]);
  }
  for (int o = 0; o < 4; ++o) {
    put(std::string("参照建筑外窗综合遮阳系数") + kOrientWord[o], r.m_refWinSC4[o]);
    put(std::string("设计建筑外窗综合遮阳系数") + kOrientWord[o], r.m_designWinSC[o]);
  }
}

SZVerdict CTradReportSZ::WriteResidential() {
  CWordWriter& w = m_pReport->m_writer;
  TWorkSet* ws = GetCurWorkSet();
  // Without a work set the method falls back to the annual consumption.
  const bool index = ws && ws->GetAutoEnType() == 2;
  if (index) {
    // Both boxes are set in either branch, so exactly one of the two methods shows as chosen
    // whatever the template held.
    w.TickBoxAtBookmark("空调年耗电指数方法");
    w.EmptyBoxAtBookmark("空调年耗电量方法");
  } else {
    w.EmptyBoxAtBookmark("空调年耗电指数方法");
    w.TickBoxAtBookmark("空调年耗电量方法");
  }
  WriteDesignValues(false);
  CBudProp prop(m_pReport->m_pBuilding, m_pReport->m_pRule);
  std::string ref = "-", design = "-";
  if (index) {
    ref = Value(prop, "参照建筑空调耗电指数");
    design = Value(prop, "空调耗电指数");
    w.SetBookmarkText("参照建筑空调年耗电指数", ref);
    w.SetBookmarkText("设计建筑空调年耗电指数", design);
    // The method not chosen gets a dash, so its bookmarks do not stay unfilled in the book.
    w.SetBookmarkText("参照建筑空调年耗电量", "-");
    w.SetBookmarkText("设计建筑空调年耗电量", "-");
  } else {
    ref = Value(prop, "参照建筑空调耗电量");
    design = Value(prop, "空调耗电量");
    w.SetBookmarkText("参照建筑空调年耗电量", ref);
    w.SetBookmarkText("设计建筑空调年耗电量", design);
    w.SetBookmarkText("参照建筑空调年耗电指数", "-");
    w.SetBookmarkText("设计建筑空调年耗电指数", "-");
  }
  const SZVerdict v = Compare(design, ref);
  w.SetBookmarkText("对比评定法节能率", RateText(design, ref));
  m_pReport->m_result.AndPerformance(v);
  w.SetBookmarkText("综合评定指标计算结果", SZConclusionText(v), SZConclusionRed(v));
  return v;
}

SZVerdict CTradReportSZ::WritePublic() {
  CWordWriter& w = m_pReport->m_writer;
  WriteDesignValues(true);
  CBudProp prop(m_pReport->m_pBuilding, m_pReport->m_pRule);
  const std::string refAll = Value(prop, "参照建筑耗冷耗热量");
  const std::string designAll = Value(prop, "耗冷耗热量");
  const std::string refCool = Value(prop, "参照建筑耗冷量");
  const std::string designCool = Value(prop, "耗冷量");
  w.SetBookmarkText("参照建筑耗冷耗热量", refAll);
  w.SetBookmarkText("设计建筑耗冷耗热量", designAll);
  w.SetBookmarkText("参照建筑耗冷量", refCool);
  w.SetBookmarkText("设计建筑耗冷量", designCool);
  std::string design = "-", ref = "-";
  // Cooling plus heating is preferred; cooling alone is used when either half of that pair is
  // missing. The two kinds are not mixed: with a design total of 120 but no reference total,
  // cooling of 80 against 90 is compared instead. With neither pair complete both texts stay "-"
  // and the verdict is unknown.
  if (designAll != "-" && refAll != "-") {
    design = designAll;
    ref = refAll;
  } else if (designCool != "-" && refCool != "-") {
    design = designCool;
    ref = refCool;
  }
  const SZVerdict v = Compare(design, ref);
  m_pReport->m_result.AndPerformance(v);
  w.SetBookmarkText("权衡判断计算结果", SZConclusionText(v), SZConclusionRed(v));
  w.SetBookmarkText("节能率", RateText(design, ref));
  return v;
}

void CTradReportSZ::Run() {
  if (m_pReport->IsPublic())
    WritePublic();
  else
    WriteResidential();
  // Read after the energy comparison, which has just been ANDed into the performance verdict. The
  // other sections add to the same two verdicts, so a section run after this one would not show in
  // the conclusions.
  const SSZReportResult& r = m_pReport->m_result;
  CWordWriter& w = m_pReport->m_writer;
  // An overall verdict that nothing judged is unknown, never a pass.
  const SZVerdict prescriptive = SZOverall(r.m_prescriptive), performance = SZOverall(r.m_performance);
  w.SetBookmarkText("规定性指标结论", SZConclusionText(prescriptive), SZConclusionRed(prescriptive));
  w.SetBookmarkText("性能性指标结论", SZConclusionText(performance), SZConclusionRed(performance));
}
