// CDlgStructSelTest.cpp - the construction chooser: the group's tree, "全选"/"全空", and the
// ticked paths handed back on OK only.
#include "browsers/CDlgStructSel.h"

#include "library/TItemGroup.h"
#include "library/TMatStruct.h"

#include "ui/CUiScriptResponder.h"
#include "ui/CUiTextLines.h"

#include <gtest/gtest.h>

namespace {

template <class T> T* Add(TItemGroup& group, const std::string& name) {
  auto* item = new T(name);
  item->SetParent(&group);
  group.AddTail(item);
  return item;
}

// 外墙 {构造1, 构造2}, 屋顶 {平屋面 {构造3}}, 构造4.
void MakeGroup(TItemGroup& lib) {
  TItemGroup* walls = Add<TItemGroup>(lib, "外墙");
  Add<TMatStruct>(*walls, "构造1");
  Add<TMatStruct>(*walls, "构造2");
  TItemGroup* roofs = Add<TItemGroup>(lib, "屋顶");
  TItemGroup* flat = Add<TItemGroup>(*roofs, "平屋面");
  Add<TMatStruct>(*flat, "构造3");
  Add<TMatStruct>(lib, "构造4");
}

int RunScript(CDlgStructSel& dlg, const std::string& script, int& errors) {
  CUiTextLines lines(script);
  CUiScriptResponder responder(lines);
  CUiResponderScope scope(&responder);
  const int result = dlg.DoModal();
  errors = responder.Errors();
  return result;
}

TEST(CDlgStructSel, TickedConstructionsComeBackAsPathsOnOk) {
  TItemGroup lib;
  MakeGroup(lib);
  struct Case {
    std::string script;
    int result;
    std::vector<std::string> paths;
  };
  const Case cases[] = {
      {"check 1151 外墙/构造2 1\ncheck 1151 屋顶 1\nOK\n", IDOK, {"外墙\\构造2", "屋顶\\平屋面\\构造3"}},
      {"press 12000\nOK\n", IDOK, {"外墙\\构造1", "外墙\\构造2", "屋顶\\平屋面\\构造3", "构造4\\"}},
      {"press 12000\npress 12001\nOK\n", IDOK, {}},
      {"press 12000\nCancel\n", IDCANCEL, {}},
  };
  for (const Case& c : cases) {
    CDlgStructSel dlg;
    dlg.SetItemGroup(&lib);
    int errors = 0;
    EXPECT_EQ(RunScript(dlg, c.script, errors), c.result) << c.script;
    EXPECT_EQ(errors, 0) << c.script;
    EXPECT_EQ(dlg.GetSelectedPaths(), c.paths) << c.script;
    EXPECT_EQ(dlg.GetText(), "选择导入的构造");
  }
}

TEST(CDlgStructSel, NoGroupShowsAnEmptyTree) {
  CDlgStructSel dlg;
  int errors = 0;
  EXPECT_EQ(RunScript(dlg, "OK\n", errors), IDOK);
  EXPECT_EQ(dlg.m_tree.GetRootItem(), nullptr);
  EXPECT_TRUE(dlg.GetSelectedPaths().empty());
}

} // namespace
