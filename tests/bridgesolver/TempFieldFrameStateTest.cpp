// TempFieldFrameStateTest.cpp - the result frame's command states in each display mode, the
// captions of repeated runs and the linear heat-transfer read-out.
#include "TempFieldFrameState.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

// The tests of this file and the names they take from their suite's namespace.
namespace TempFieldFrameStateCases {

namespace {

using namespace TempFieldCmd;

TEST(TempFieldFrameState, ButtonsShareTheMenuCommands) {
  const std::vector<std::pair<UINT, UINT>> pairs{{32805, 32774}, {32796, 32791}, {32802, 32773}, {32798, 32778},
                                                 {32799, 32779}, {32800, 32780}, {32801, 32781}, {32787, 32787},
                                                 {57651, 57651}};
  for (const auto& [button, menu] : pairs) EXPECT_EQ(TempFieldMenuCommand(button), menu) << button;
}

TEST(TempFieldFrameState, CommandStateInEachMode) {
  // Columns: no window, then an active window in modes 0 to 3. E = enabled, C = checked, - = off.
  struct Row {
    UINT id;
    const char* states; // five letters pairs "EC" per column
  };
  const std::vector<Row> rows{
      {kNewField, "E-E-E-E-E-"},      {kButtonNewField, "E-E-E-E-E-"}, {kRecalculate, "--E-E-E-E-"},
      {kSavePicture, "--E-E-E-E-"},   {kLinearHeatTransfer, "--E-E-E-E-"},
      {kModePattern, "--ECE-E-E-"},   {kModeGrid, "--E-ECE-E-"},   {kModeSmooth, "--E-E-ECE-"},
      {kModeIso, "--E-E-E-EC"},       {kButtonModePattern, "--ECE-E-E-"}, {kButtonModeIso, "--E-E-E-EC"},
      {kApplyToCurrent, "-CECECECEC"}, {kApplyToAll, "----------"},
      {kColorIntervals, "--------E-"}, {kColorRuler, "------E-E-"},
  };
  const std::vector<std::optional<int>> modes{std::nullopt, 0, 1, 2, 3};
  for (const Row& r : rows)
    for (std::size_t m = 0; m < modes.size(); ++m) {
      const TempFieldCommandUi ui = TempFieldCommandState(r.id, false, modes[m], false);
      // Apply-to-all off: 32789 is enabled with a window but never checked.
      const bool wantEnabled = r.id == kApplyToAll ? m > 0 : r.states[2 * m] == 'E';
      EXPECT_EQ(ui.enabled, wantEnabled) << r.id << " column " << m;
      EXPECT_EQ(ui.checked, r.states[2 * m + 1] == 'C') << r.id << " column " << m;
    }
  // Apply-to-all on swaps the two checks; a busy run disables only the new run.
  EXPECT_TRUE(TempFieldCommandState(kApplyToAll, false, 2, true).checked);
  EXPECT_FALSE(TempFieldCommandState(kApplyToCurrent, false, 2, true).checked);
  EXPECT_FALSE(TempFieldCommandState(kNewField, true, 2, false).enabled);
  EXPECT_FALSE(TempFieldCommandState(kButtonNewField, true, std::nullopt, false).enabled);
  EXPECT_TRUE(TempFieldCommandState(kRecalculate, true, 2, false).enabled);
}

TEST(TempFieldFrameState, CaptionsOfRepeatedRuns) {
  EXPECT_EQ(ResultWindowCaption("节点A.dwg", {}), "节点A");
  EXPECT_EQ(ResultWindowCaption("节点A.dwg", {"节点A"}), "节点A(1)");
  EXPECT_EQ(ResultWindowCaption("节点A.dwg", {"节点A", "节点A(1)", "节点B"}), "节点A(2)");
  EXPECT_EQ(ResultWindowCaption("节点B", {"节点A", "节点A(1)"}), "节点B");
}

TEST(TempFieldFrameState, LinearHeatTransferReadOut) {
  const std::vector<ResultWindowText> windows{{"节点A", "ψ=0.12"}, {"节点B", "ψ=0.30"}};
  EXPECT_EQ(LinearHeatTransferText(windows, false), "节点A线性传热系数:ψ=0.12");
  EXPECT_EQ(LinearHeatTransferText(windows, true),
            "窗口节点A线性传热系数:ψ=0.12\r\n\r\n\r\n窗口节点B线性传热系数:ψ=0.30\r\n\r\n\r\n");
  EXPECT_EQ(LinearHeatTransferText({}, true), "");
}

} // namespace

} // namespace TempFieldFrameStateCases
