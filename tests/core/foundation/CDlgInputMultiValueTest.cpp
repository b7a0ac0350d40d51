// CDlgInputMultiValueTest.cpp - the multi-value popup run by script over the simulation input test
// schema: what OK writes back (gaps, too many parts, the blank marker), Cancel, a refused value,
// the system timer message, and where the popup lands beside the cell on the documented screen.
#include "core/foundation/MultiValueFixture.h"

#include "foundation/CDlgInputMultiValue.h"

#include "base/FileIO.h"
#include "ui/Beep.h"
#include "ui/CUiScriptResponder.h"
#include "ui/CUiTextLines.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {

// The primary screen's size as docs/dialog-actions.md states it for scripts.
CSize DocumentedScreen() {
  std::string doc;
  EXPECT_TRUE(ReadFileBytes((std::string(VESK_SOURCE_DIR) + "/docs/dialog-actions.md"), doc));
  std::smatch m;
  if (!std::regex_search(doc, m, std::regex(R"(\*\*(\d+) x (\d+) pixels\*\*)"))) {
    ADD_FAILURE() << "no screen size in docs/dialog-actions.md";
    return CSize(0, 0);
  }
  return CSize(std::stoi(m[1]), std::stoi(m[2]));
}

// Plays the script; when it has run out, posts the system timer message to each window of
// `timerTargets` in turn (one per step) before giving up. Notes the popup and its grid as shown.
class PopupResponder : public CUiScriptResponder {
public:
  PopupResponder(CUiTextLines& lines, std::vector<CWnd*> timerTargets = {})
      : CUiScriptResponder(lines), m_targets(std::move(timerTargets)) {}

  void DialogShown(CDialog& dialog) override {
    CUiScriptResponder::DialogShown(dialog);
    dialog.GetWindowRect(&shownRect);
    if (CWnd* grid = dialog.GetDlgItem(CDlgInputMultiValue::IDC_GRID)) {
      grid->GetWindowRect(&gridRect);
      gridStyle = grid->GetStyle();
    }
  }
  bool NextAction(CDialog& dialog, CUiAction& action) override {
    if (CUiScriptResponder::NextAction(dialog, action))
      return true;
    if (m_next >= m_targets.size())
      return false;
    CWnd* target = m_targets[m_next++];
    target->PostMessage(WM_SYSTIMER);
    ++posted;
    return ParseAction("wait 0", action); // the loop delivers the message next
  }

  CRect shownRect, gridRect;
  unsigned gridStyle = 0;
  int posted = 0;

private:
  std::vector<CWnd*> m_targets;
  std::size_t m_next = 0;
};

class InputMultiValue : public MultiValueFixture {
protected:
  // Runs a popup over `row` beside `cell` with the script; returns DoModal's result.
  int Run(CDlgInputMultiValue& dlg, IMultiValueRow* row, const std::string& script, CRect cell = CRect(),
          PopupResponder** seen = nullptr) {
    dlg.SetRowDatas(row);
    dlg.SetCellRect(cell);
    m_lines = std::make_unique<CUiTextLines>(script);
    m_responder = std::make_unique<PopupResponder>(*m_lines);
    if (seen)
      *seen = m_responder.get();
    CUiResponderScope scope(m_responder.get());
    return dlg.DoModal();
  }
  static std::vector<std::string> Values(CDlgInputMultiValue& dlg) {
    std::vector<std::string> v;
    for (int i = 0; i < dlg.GetGrid().GetRowCount(); ++i) {
      EXPECT_EQ(dlg.GetGrid().GetCellText(i, 0), std::to_string(i + 1));
      v.push_back(dlg.GetGrid().GetCellText(i, 1));
    }
    return v;
  }

  std::unique_ptr<CUiTextLines> m_lines;
  std::unique_ptr<PopupResponder> m_responder;
};

TEST_F(InputMultiValue, ok_writes_the_non_empty_values_back_and_drops_what_does_not_fit) {
  const struct {
    const char* what;
    const char* cls;
    const char* keyword;
    const char* stored;
    const char* script;
    std::vector<std::string> rows; // column 1 after the edits
    const char* written;
  } cases[] = {
      {"gaps are shown and dropped", "WEEK-SCHEDULE", "DAYS", "a,,c", "OK", {"a", "", "c", ""}, "a,c"},
      {"parts beyond the 4 allowed are lost", "WEEK-SCHEDULE", "DAYS", "a,b,c,d,e", "OK", {"a", "b", "c", "d"}, "a,b,c,d"},
      {"one allowed value gives one row", "SYSTEM", "SYSTEM-TYPE", "PTAC", "OK", {"窗机"}, "PTAC"},
      {"choosing the marker empties the cell", "WEEK-SCHEDULE", "DAYS", "a,b,c", "edit 1001 0 1 [空白]\nOK",
       {"", "b", "c", ""}, "b,c"},
      {"text around a typed marker stays", "WEEK-SCHEDULE", "DAYS", "a,b", "edit 1001 1 1 x[空白]y\nOK",
       {"a", "xy", "", ""}, "a,xy"},
      {"an empty slot takes a value", "WEEK-SCHEDULE", "DAYS", "a,,c", "edit 1001 3 1 d\nOK", {"a", "", "c", "d"},
       "a,c,d"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CPrObject& obj = Object(c.cls);
    auto row = Row(obj, c.keyword, c.stored);
    BeepRecorder beeps;
    CDlgInputMultiValue dlg;
    EXPECT_EQ(Run(dlg, row.get(), c.script), IDOK);
    EXPECT_EQ(Values(dlg), c.rows);
    EXPECT_EQ(obj.GetPropertyValue(c.keyword, 1), c.written);
    EXPECT_TRUE(beeps.Tones().empty());
  }
}

TEST_F(InputMultiValue, cancel_writes_nothing_and_a_refused_value_beeps_once_and_still_closes) {
  CPrObject& week = Object("WEEK-SCHEDULE");
  auto days = Row(week, "DAYS", "a,b");
  {
    BeepRecorder beeps;
    CDlgInputMultiValue dlg;
    EXPECT_EQ(Run(dlg, days.get(), "edit 1001 0 1 z\nCancel"), IDCANCEL);
    EXPECT_EQ(dlg.GetGrid().GetCellText(0, 1), "z") << "the edit reached the grid";
    EXPECT_EQ(week.GetPropertyValue("DAYS", 1), "a,b");
    EXPECT_TRUE(beeps.Tones().empty());
  }
  // A blank inside a number is refused by the row: the speaker sounds 100 Hz for 100 ms, the
  // popup closes with IDOK all the same and the value is what it was.
  CPrObject& reset = Object("DAY-RESET-SCH");
  auto supply = Row(reset, "SUPPLY-HI", "0.8");
  BeepRecorder beeps;
  CDlgInputMultiValue dlg;
  EXPECT_EQ(Run(dlg, supply.get(), "edit 1001 0 1 1 2\nOK"), IDOK);
  EXPECT_EQ(dlg.GetGrid().GetCellText(0, 1), "1 2");
  EXPECT_EQ(beeps.Tones(), (std::vector<SBeepTone>{{100, 100}}));
  EXPECT_EQ(reset.GetPropertyValue("SUPPLY-HI", 1), "0.8");
}

TEST_F(InputMultiValue, without_row_data_the_grid_is_empty_and_ok_writes_nothing) {
  BeepRecorder beeps;
  CDlgInputMultiValue dlg;
  PopupResponder* seen = nullptr;
  EXPECT_EQ(Run(dlg, nullptr, "OK", CRect(), &seen), IDOK);
  EXPECT_EQ(dlg.GetGrid().GetRowCount(), 0);
  EXPECT_TRUE(beeps.Tones().empty());
  EXPECT_EQ(seen->shownRect, CRect(0, 0, 225, 450)) << "no rows: the popup keeps its template size";
}

TEST_F(InputMultiValue, the_system_timer_message_to_the_popup_acts_as_ok) {
  CPrObject& week = Object("WEEK-SCHEDULE");
  auto days = Row(week, "DAYS", "a,,c");
  CDlgInputMultiValue dlg;
  dlg.SetRowDatas(days.get());
  CUiTextLines lines("edit 1001 1 1 b\n");
  // First to the grid inside the popup (passes the popup's pre-translation, but is not the
  // popup's own), then to the popup itself.
  PopupResponder responder(lines, {&dlg.GetGrid(), &dlg});
  CUiResponderScope scope(&responder);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(responder.posted, 2) << "the message to the grid did not close the popup";
  EXPECT_EQ(week.GetPropertyValue("DAYS", 1), "a,b,c");
}

TEST_F(InputMultiValue, lands_beside_the_cell_by_the_screen_halves_and_fits_its_rows) {
  const CSize screen = DocumentedScreen();
  const int halfW = screen.cx / 2, halfH = screen.cy / 2;
  // Template 131: 150 x 300 dialog units of 1.5 pixels.
  const int width = 150 * 3 / 2, templateHeight = 300 * 3 / 2;
  const int rowHeight = CGridMultiValue().GetRowHeight();

  const struct {
    const char* where;
    CRect cell;
    int slots;
  } cases[] = {
      {"upper left", CRect(100, 100, 180, 120), 4},
      {"upper right", CRect(1500, 100, 1580, 120), 4},
      {"lower left", CRect(100, 900, 180, 920), 4},
      {"lower right", CRect(1500, 900, 1580, 920), 4},
      {"centre x on the middle counts as left", CRect(halfW - 40, 300, halfW + 40, 320), 4},
      {"centre y on the middle counts as upper", CRect(300, halfH - 10, 380, halfH + 10), 4},
      {"centre y one below the middle is lower", CRect(300, halfH - 9, 380, halfH + 11), 4},
      {"no cell: the popup stays", CRect(), 4},
      {"too many rows: the popup keeps its height", CRect(1500, 900, 1580, 920), 30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    Keyword("WEEK-SCHEDULE", "DAYS").SetMaxCount(c.slots);
    CPrObject& week = Object("WEEK-SCHEDULE");
    auto days = Row(week, "DAYS", "a");
    CDlgInputMultiValue dlg;
    PopupResponder* seen = nullptr;
    EXPECT_EQ(Run(dlg, days.get(), "Cancel", c.cell, &seen), IDCANCEL);

    // The grid's rows and header and its 2-pixel border, unless that is more than the template.
    const int fit = (c.slots + 1) * rowHeight + 2;
    const int height = fit <= templateHeight ? fit : templateHeight;
    CRect expected(0, 0, width, height);
    if (!(c.cell == CRect())) {
      const int left = (c.cell.left + c.cell.right) / 2 > halfW ? c.cell.right + 16 - width : c.cell.left + 16;
      const int top = (c.cell.top + c.cell.bottom) / 2 > halfH ? c.cell.bottom - height : c.cell.top + 32;
      expected = CRect(left, top, left + width, top + height);
    }
    EXPECT_EQ(seen->shownRect, expected);
    EXPECT_EQ(seen->gridRect, CRect(0, 0, width, height)) << "the grid fills the popup";
    EXPECT_EQ(seen->gridStyle, 0x56800000u);
  }
}

} // namespace
