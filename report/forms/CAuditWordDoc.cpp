// CAuditWordDoc.cpp - the word-processor back-end of the review forms.
#include "forms/CAuditWordDoc.h"

#include "forms/CKeyValueCache.h"

#include "app/CurWorkSet.h"
#include "settings/TWorkSet.h"

#include "base/AdsOut.h"

bool CAuditWordDoc::Open(const std::string& templatePath) {
  if (!GetKeyValueCache().IsQuiet())
    adsout << "\n 启动Word...\n";
  return GetWriter().Open(templatePath);
}

void CAuditWordDoc::Show(bool visible) { GetWriter().SetVisible(visible); }

void CAuditWordDoc::GetFieldNames(std::vector<std::string>& names) { GetWriter().GetBookmarkNames(names); }

int CAuditWordDoc::SetDateField(const std::string& field, const std::string& picture) {
  CKeyValueCache& cache = GetKeyValueCache();
  if (cache.IsQuiet()) {
    cache.SetValue(field, AuditDateText());
    return 1;
  }
  return GetWriter().InsertDateAtBookmark(field, picture);
}

int CAuditWordDoc::SetFieldValue(const std::string& field, const std::string& value, bool red) {
  CKeyValueCache& cache = GetKeyValueCache();
  if (cache.IsQuiet()) {
    cache.SetValue(field, value);
    return 1;
  }
  return GetWriter().SetBookmarkText(field, value, red);
}

int CAuditWordDoc::PasteAt(const std::string& field) {
  const int pasted = GetWriter().PasteAtBookmark(field);
  GetWriter().GoToEnd();
  return pasted;
}

void CAuditWordDoc::Finish() {
  // The form on paper as the reports are: its tables' ends with their rows, its checks' conclusion
  // on the page of the last checks. A table of checks is kept by its ends, not whole: the rows of
  // its requirements may be too tall for one page together, and then it would break anywhere.
  if (!GetKeyValueCache().IsQuiet() && GetWriter().GetDocument())
    GetWriter().KeepPagesWhole(false);
  if (TWorkSet* ws = GetCurWorkSet())
    GetWriter().SetDefaultFilePath(ws->GetFilePath());
  CAuditDoc::Finish();
}

void CAuditWordDoc::Quit() {
  if (GetWriter().App())
    GetWriter().Quit();
}

void CAuditWordDoc::Close() { Quit(); }
