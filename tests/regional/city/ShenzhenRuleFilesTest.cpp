// ShenzhenRuleFilesTest.cpp - the rule files of the three Shenzhen standards judge what the Shenzhen
// calculation book judges, by the book's limits: each check of a shipped file, evaluated over
// figures on and around every limit of the book, concludes as the book's own verdict function does
// (the book's limits table is the oracle; a number changed in either place fails here).
#include "../../core/rules/ItemTestUtil.h"

#include "city/AntiHotChecks.h"
#include "city/SZEnvelopeVerdicts.h"
#include "city/SZLimits.h"
#include "city/SZVerdict.h"
#include "city/SZWinLimits.h"

#include "support/ScopedGlobals.h"

#include "rules/framework/CReportRule.h"
#include "rules/language/CRExpress.h"
#include "settings/CVesStdSetting.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

struct SStandard {
  const char* file;
  SZVariant variant;
};
const SStandard kStandards[] = {{"深圳居建2005.std", SZVariant::kResidential},
                                {"深圳公建2007.std", SZVariant::kPublic},
                                {"深圳公建细则（SZJG 29—2009）.std", SZVariant::kPublic2009}};

// A check status as the book's verdict says it.
int StatusOf(SZVerdict v) {
  switch (v) {
  case SZVerdict::kPass:
    return Vesk::kCheckSatisfied;
  case SZVerdict::kFail:
    return Vesk::kCheckFailed;
  case SZVerdict::kNone:
  case SZVerdict::kNotNeeded:
    return Vesk::kCheckNotNeeded;
  case SZVerdict::kUnknown:
    break;
  }
  return Vesk::kCheckUnknown;
}

const char* const kOrients[] = {"东", "南", "西", "北"};

class ShenzhenRuleFiles : public ::testing::Test {
public:
  // The shipped standard applied and its prescriptive rule file loaded through the loader, which
  // says nothing.
  void Load(const SStandard& s) {
    ASSERT_TRUE(CVesStdSetting::g_stdSet.LoadFromFile(std::string(VESK_SOURCE_DIR) + "/data/sys/STD/" + s.file));
    AdsOutCapture out;
    ASSERT_TRUE(InitReportRule(false)) << out.Text();
    EXPECT_EQ(out.Text(), "") << s.file;
  }
  CReportRule& Rule() { return *CReportRule::g_pCurRule; }
  CReportItem* Item(const char* chsName) { return Rule().GetItemByChsKey(chsName); }
  // The item (found by `find` in the rule file read afresh, as a check reads it once) after the rule
  // is evaluated over the figures.
  using Figures = std::map<std::string, std::pair<int, double>>;
  using Find = std::function<CReportItem*(ShenzhenRuleFiles&)>;
  CReportItem& Evaluated(const Find& find, Figures figures) {
    AdsOutCapture quiet;
    InitReportRule(false);
    m_building.answers = std::move(figures);
    Rule().Evaluate(m_building);
    CReportItem* item = find(*this);
    EXPECT_NE(item, nullptr);
    return *item;
  }
  // The item's value table over its variables.
  int Status(const Find& find, Figures figures) {
    CReportItem& item = Evaluated(find, std::move(figures));
    CRVarableList vars;
    item.AppendParameters(vars);
    return item.GetValidation().m_table.Evaluate(vars);
  }
  int Status(const char* chsName, Figures figures) {
    return Status([chsName](ShenzhenRuleFiles& t) { return t.Item(chsName); }, std::move(figures));
  }
  // The value an item's attribute took from the rule over the figures; nothing without one.
  std::optional<double> Limit(const Find& find, const char* key, Figures figures) {
    const CRItemAttrib* a = Evaluated(find, std::move(figures)).FindAttribByKey(key);
    EXPECT_NE(a, nullptr) << key;
    return a && a->HasValue() ? std::optional<double>(a->m_dValue) : std::nullopt;
  }

private:
  ScopedAppRoot m_root{std::string(VESK_SOURCE_DIR) + "/data"};
  ScopedValue<CVesStdSetting> m_std{CVesStdSetting::g_stdSet};
  CReportRuleScope m_scope;
  TableBuilding m_building;
};

// Figures on and beside the book's K and D bounds (at most three decimals, where the book's
// comparisons and the rule file's agree).
const double kKs[] = {0.4, 0.401, 0.5, 0.501, 0.7, 0.701, 0.9, 1.0, 1.001, 1.5, 1.501, 2.0, 2.001, 3.0, 3.001, 4.0};
const double kDs[] = {2.0, 2.499, 2.5, 2.501, 2.999, 3.0, 4.0};

// Walls, roofs and floors over outdoor air, as a whole: the K verdict, and for a residential building
// the D verdict, of the book at every K and D.
TEST_F(ShenzhenRuleFiles, walls_roofs_and_floors_conclude_as_the_book_at_every_k_and_d) {
  for (const SStandard& s : kStandards) {
    SCOPED_TRACE(s.file);
    Load(s);
    const bool residential = s.variant == SZVariant::kResidential;
    for (const double k : kKs)
      for (const double d : kDs) {
        SCOPED_TRACE(testing::Message() << "K " << k << " D " << d);
        const SZOpaqueVerdicts wall = JudgeWallSZ(k, d, s.variant), roof = JudgeRoofSZ(k, d, s.variant);
        EXPECT_EQ(Status("外墙构造", {{"外墙K", {1, k}}, {"外墙D", {1, d}}}), StatusOf(wall.k));
        EXPECT_EQ(Status("屋顶构造", {{"屋顶K", {1, k}}, {"屋顶D", {1, d}}}), StatusOf(roof.k));
        EXPECT_EQ(Status("挑空楼板", {{"挑空楼板K", {1, k}}}), StatusOf(JudgeOverheadFloorSZ(k, s.variant)));
        ASSERT_EQ(Item("外墙热惰性指标") != nullptr, residential);
        ASSERT_EQ(Item("屋顶热惰性指标") != nullptr, residential);
        if (!residential)
          continue;
        EXPECT_EQ(Status("外墙热惰性指标", {{"外墙K", {1, k}}, {"外墙D", {1, d}}}), StatusOf(wall.d));
        EXPECT_EQ(Status("屋顶热惰性指标", {{"屋顶K", {1, k}}, {"屋顶D", {1, d}}}), StatusOf(roof.d));
      }
    // A K or D the model has not got judges nothing, as in the book.
    EXPECT_EQ(Status("外墙构造", {{"外墙D", {1, 2.0}}}), Vesk::kCheckUnknown);
  }
}

// Every construction of the party walls and entrance doors (residential) and of the skylights, by its
// own K (and SC): the book's limits; the skylights' share of the roof too.
TEST_F(ShenzhenRuleFiles, constructions_and_skylights_conclude_as_the_book) {
  const double scs[] = {0.3, 0.31, 0.311, 0.5, 0.501, 0.7};
  const double ratios[] = {0.03, 0.04, 0.041, 0.2, 0.201};
  for (const SStandard& s : kStandards) {
    SCOPED_TRACE(s.file);
    Load(s);
    const bool residential = s.variant == SZVariant::kResidential;
    ASSERT_EQ(Item("分户墙") != nullptr, residential);
    ASSERT_EQ(Item("户门") != nullptr, residential);
    for (const double k : kKs) {
      SCOPED_TRACE(testing::Message() << "K " << k);
      if (residential) {
        EXPECT_EQ(Status("分户墙", {{"分户墙K", {1, k}}}),
                  StatusOf(JudgeEachAtMostSZ({k}, s.variant, SZSection::kPartyWall, "K")));
        EXPECT_EQ(Status("户门", {{"户门K", {1, k}}}),
                  StatusOf(JudgeEachAtMostSZ({k}, s.variant, SZSection::kEntranceDoor, "K")));
      }
      for (const double sc : scs)
        EXPECT_EQ(Status("天窗", {{"天窗K", {1, k}}, {"天窗SC", {1, sc}}}),
                  StatusOf(SZAnd(JudgeEachAtMostSZ({k}, s.variant, SZSection::kSkylight, "K"),
                                 JudgeEachAtMostSZ({sc}, s.variant, SZSection::kSkylight, "SC"))))
            << "SC " << sc;
    }
    for (const double r : ratios)
      EXPECT_EQ(Status("天窗面积", {{"天窗屋顶比", {1, r}}}),
                StatusOf(SZAtMost(r, SZLimit(s.variant, SZSection::kSkylight, "面积比"))))
          << "ratio " << r;
  }
}

// The window-to-wall ratio limits and the window limits: per orientation by its ratio (public
// buildings), the building's window K and the SC its walls and mean ratio allow (residential).
TEST_F(ShenzhenRuleFiles, window_limits_are_the_books_at_every_ratio) {
  const double ratios[] = {0.1, 0.15, 0.151, 0.2, 0.201, 0.25, 0.251, 0.3, 0.301, 0.35, 0.4, 0.45, 0.451,
                           0.5, 0.6, 0.7, 0.701, 0.9};
  for (const SStandard& s : kStandards) {
    SCOPED_TRACE(s.file);
    Load(s);
    const Find ratioItem = [](ShenzhenRuleFiles& t) { return t.Item("窗墙面积比"); };
    const char* const keys[] = {"限值-窗墙比-东向", "限值-窗墙比-南向", "限值-窗墙比-西向", "限值-窗墙比-北向"};
    for (int o = 0; o < 4; ++o)
      EXPECT_EQ(Limit(ratioItem, keys[o], {}), SZLimit(s.variant, SZSection::kWinRatio, kOrients[o])) << kOrients[o];
    ASSERT_NE(Item("外窗"), nullptr);
    ASSERT_EQ(Item("外窗")->GetChildren().Length(), 1);
    const Find windows = [](ShenzhenRuleFiles& t) { return &t.Item("外窗")->GetChildren()[0]; };
    if (s.variant == SZVariant::kResidential) {
      EXPECT_EQ(Limit(windows, "限值-外窗K-平均", {}), SZLimit(s.variant, SZSection::kWindow, "K"));
      for (const double k : {0.7, 0.71, 1.0, 1.01, 1.5, 1.51, 2.0, 2.01})
        for (const double d : {2.4, 2.5, 2.9, 3.0})
          for (const double r : ratios) {
            SCOPED_TRACE(testing::Message() << "wall K " << k << " D " << d << " ratio " << r);
            EXPECT_EQ(Limit(windows, "限值-外窗SC-平均", {{"外墙K", {1, k}}, {"外墙D", {1, d}}, {"窗墙比-平均", {1, r}}}),
                      std::optional<double>(GetAllowedWinSCSZ(k, d, r)));
          }
      continue;
    }
    const std::span<const SZLimitStep> kSteps = SZLimitSteps(s.variant, SZSection::kWindow, "K(窗墙比)");
    const std::span<const SZLimitStep> scSteps = SZLimitSteps(s.variant, SZSection::kWindow, "SC(窗墙比)");
    const std::span<const SZLimitStep> scNorth = SZLimitSteps(s.variant, SZSection::kWindow, "SC北(窗墙比)");
    for (int o = 0; o < 4; ++o)
      for (const double r : ratios) {
        SCOPED_TRACE(testing::Message() << kOrients[o] << " ratio " << r);
        const std::string ratioKey = std::string("窗墙比-") + kOrients[o] + "向";
        const std::map<std::string, std::pair<int, double>> figures = {{ratioKey, {1, r}}};
        EXPECT_EQ(Limit(windows, ("限值-外窗K-" + std::string(kOrients[o]) + "向").c_str(), figures), SZStepLimit(kSteps, r));
        EXPECT_EQ(Limit(windows, ("限值-外窗SC-" + std::string(kOrients[o]) + "向").c_str(), figures),
                  SZStepLimit(o == 3 ? scNorth : scSteps, r));
      }
  }
}

// The openable share of every room: of its floor (residential, 2007), of its windows and of its
// curtain walls (2009).
TEST_F(ShenzhenRuleFiles, openable_areas_conclude_as_the_book) {
  for (const SStandard& s : kStandards) {
    SCOPED_TRACE(s.file);
    Load(s);
    CReportItem* item = Item("外窗可开启面积");
    ASSERT_NE(item, nullptr);
    const bool windowShare = s.variant == SZVariant::kPublic2009;
    const char* name = windowShare ? "OW" : "OG";
    const std::optional<double> limit = SZLimit(s.variant, SZSection::kOpenArea, windowShare ? "外窗" : "房间");
    const double shares[] = {0.0, 0.05, 0.099, 0.1, 0.101, 0.299, 0.3, 0.301, 0.5};
    if (!windowShare) {
      for (const double x : shares) {
        CRVarableList vars;
        vars.Add(name, CROperand(x, 3));
        EXPECT_EQ(item->GetValidation().m_table.Evaluate(vars), StatusOf(SZAtLeast(x, limit))) << x;
      }
      continue;
    }
    // 2009: the window share and the curtain-wall share, each where the room has that kind of
    // opening (the check gives a share the room has no openings for as no requirement, -1 here).
    const std::optional<double> curtainLimit = SZLimit(s.variant, SZSection::kOpenArea, "幕墙");
    ASSERT_TRUE(curtainLimit.has_value());
    std::vector<double> withNone(std::begin(shares), std::end(shares));
    withNone.push_back(-1.0);
    for (const double ow : withNone)
      for (const double oc : withNone) {
        CRVarableList vars;
        SZVerdict book = SZVerdict::kPass;
        for (const auto& [var, x, lim] : {std::tuple{"OW", ow, limit}, std::tuple{"OC", oc, curtainLimit}}) {
          if (x < 0.0) {
            vars.Add(var, CROperand(CRExpress::kNoRequirement));
          } else {
            vars.Add(var, CROperand(x, 3));
            book = SZAnd(book, SZAtLeast(x, lim));
          }
        }
        const int expected = ow < 0.0 && oc < 0.0 ? Vesk::kCheckNotNeeded : StatusOf(book);
        EXPECT_EQ(item->GetValidation().m_table.Evaluate(vars), expected) << "OW " << ow << " OC " << oc;
      }
  }
}

// The summer anti-heat check: the residential filters test the roofs and walls the book tests; a
// public building's every construction (2007); none under the 2009 standard, whose book has no
// anti-heat table.
TEST_F(ShenzhenRuleFiles, anti_heat_checks_the_constructions_the_book_checks) {
  for (const SStandard& s : kStandards) {
    SCOPED_TRACE(s.file);
    Load(s);
    CReportItem* item = Rule().GetItemByEnKey("AntiHot");
    ASSERT_EQ(item != nullptr, s.variant != SZVariant::kPublic2009);
    if (!item)
      continue;
    const CRVarable* wall = item->FindVarable("WALL_FILTER");
    const CRVarable* roof = item->FindVarable("ROOF_FILTER");
    if (s.variant != SZVariant::kResidential) {
      EXPECT_EQ(wall, nullptr);
      EXPECT_EQ(roof, nullptr);
      continue;
    }
    ASSERT_NE(wall, nullptr);
    ASSERT_NE(roof, nullptr);
    for (const double d : {2.0, 2.49, 2.5, 2.7, 2.99, 3.0, 3.5})
      for (const double k : {0.9, 1.0, 1.01, 1.2, 1.49, 1.5, 1.6}) {
        CRVarableList vars;
        vars.Add("WD", CROperand(d, 2));
        vars.Add("WK", CROperand(k, 2));
        vars.Add("RD", CROperand(d, 2));
        CROperand w, r;
        ASSERT_TRUE(wall->EvaluateAs(vars, w));
        ASSERT_TRUE(roof->EvaluateAs(vars, r));
        EXPECT_EQ(w.GetInt() == 1, NeedsAntiHotCheck(d, k)) << "wall D " << d << " K " << k;
        EXPECT_EQ(r.GetInt() == 1, SZBelow(d, SZLimit(s.variant, SZSection::kAntiHot, "屋顶D")) == SZVerdict::kPass)
            << "roof D " << d;
      }
  }
}

// What the book takes from the rule file and has no limit of its own for (visible transmittance and
// air tightness: residential and 2009) concludes "未知结论" with every figure there, never "满足".
TEST_F(ShenzhenRuleFiles, items_without_a_limit_in_the_book_conclude_nothing) {
  for (const SStandard& s : kStandards) {
    SCOPED_TRACE(s.file);
    Load(s);
    const bool read = s.variant != SZVariant::kPublic;
    ASSERT_EQ(Rule().GetItemByEnKey("VisTransmit") != nullptr, read);
    ASSERT_EQ(Item("外窗气密性") != nullptr, read);
    ASSERT_EQ(Item("幕墙气密性") != nullptr, s.variant == SZVariant::kPublic2009);
    if (!read)
      continue;
    std::map<std::string, std::pair<int, double>> figures;
    for (const char* o : kOrients)
      figures[std::string("可见光透射比-") + o + "向"] = {1, 0.8};
    EXPECT_EQ(Status([](ShenzhenRuleFiles& t) { return t.Rule().GetItemByEnKey("VisTransmit"); }, figures),
              Vesk::kCheckUnknown);
    EXPECT_EQ(Status([](ShenzhenRuleFiles& t) { return &t.Item("外窗气密性")->GetChildren()[0]; },
                     {{"最不利外窗气密性等级", {1, 8}}}),
              Vesk::kCheckUnknown);
  }
}

} // namespace
