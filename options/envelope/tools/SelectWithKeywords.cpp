// SelectWithKeywords.cpp - selection with keywords through the host's keyword callback.
#include "tools/SelectWithKeywords.h"

#include "cad/AcutResbuf.h"
#include "cad/AdsCodes.h"
#include "cad/EdCommandLine.h"
#include "cad/EdSelection.h"
#include "draftkernel/PickSet.h"
#include "ui/CWnd.h"
#include "ui/HostFrame.h"

#include "base/Text.h"

namespace {

// The keyword typed at the running selection; the module's one buffer.
std::string s_keyword;
bool s_upperCase = false;

resbuf* OnSelectionKeyword(const char* input) {
  if (CWnd* view = acedGetAcadDwgView())
    view->SetFocus();
  // Ends the selection prompt, as an Enter would.
  acedPostCommand("\n");
  s_keyword = input ? input : "";
  if (s_upperCase)
    s_keyword = AsciiUpper(s_keyword);
  return nullptr;
}

bool PickFirstIsEmpty() {
  resbuf* grips = nullptr;
  resbuf* picks = nullptr;
  acedSSGetFirst(&grips, &picks);
  const bool empty = picks == nullptr;
  for (resbuf* chain : {grips, picks}) {
    if (!chain)
      continue;
    if (chain->restype == RTPICKS)
      acedSSFree(chain->resval.rlname);
    acutRelRb(chain);
  }
  return empty;
}

} // namespace

int SelectWithKeywords(PickSet& set, std::string& keyword, const char* prompt, const resbuf* filter,
                       const SSelectKeywordOptions& options) {
  s_keyword.clear();
  s_upperCase = options.upperCaseKeyword;
  keyword.clear();
  set.Clear();
  if (options.clearEmptyPickFirst && PickFirstIsEmpty())
    acedSSSetFirst(nullptr, nullptr);
  const EdSSOtherCallback previous = acedSSSetOtherCallbackPtr(&OnSelectionKeyword);
  const int rc = set.Get(":?:$", prompt, "移去选择的对象或[添加对象(A)]:", filter);
  acedSSSetOtherCallbackPtr(previous);
  if (!s_keyword.empty()) {
    keyword = s_keyword;
    set.Clear();
    return RTKWORD;
  }
  return rc;
}
