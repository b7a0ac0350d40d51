// CAuditDoc.cpp - the base back-end and the factory of the review forms' back-ends.
#include "forms/CAuditDoc.h"

#include "forms/CAuditDwgDoc.h"
#include "forms/CAuditExcelDoc.h"
#include "forms/CAuditWordDoc.h"
#include "forms/CKeyValueCache.h"
#include "forms/TemplateFiles.h"

#include "office/DatePicture.h"
#include "office/OfficeError.h"

#include "base/StrFormat.h"

#include <memory>

bool CAuditDoc::Open(const std::string&) { return false; }
void CAuditDoc::Show(bool) {}
void CAuditDoc::GetFieldNames(std::vector<std::string>&) {}
int CAuditDoc::SetDateField(const std::string&, const std::string&) { return 0; }
int CAuditDoc::SetFieldValue(const std::string&, const std::string&, bool) { return 0; }
int CAuditDoc::SetFieldTable(const std::vector<std::string>&, int, int, int, int) { return 1; }
int CAuditDoc::PasteAt(const std::string&) { return 0; }
void CAuditDoc::Finish() { Show(!GetKeyValueCache().IsQuiet()); }
void CAuditDoc::Quit() {}
void CAuditDoc::Close() {}

std::string AuditDateText() {
  const office::CivilDate today = office::Today();
  return StrFormat("%04d年%02d月%02d日", today.year, today.month, today.day);
}

CAuditDoc* CreateAuditDoc(const std::string& templatePath) {
  const std::string ext = LowerExtension(templatePath);
  std::unique_ptr<CAuditDoc> doc;
  if (ext == ".doc" || ext == ".dot") {
    doc = std::make_unique<CAuditWordFileDoc>();
  } else if (ext == ".xls" || ext == ".xlt") {
    auto excel = std::make_unique<CAuditExcelFileDoc>();
    // Quiet: the program stays hidden, also when the back-end goes.
    if (GetKeyValueCache().IsQuiet())
      excel->GetApp().SetDisplay(false);
    doc = std::move(excel);
  } else if (ext == ".dwx" || ext == ".dwg" || ext == ".dwt") {
    doc = std::make_unique<CAuditDwgDoc>();
  } else {
    return nullptr;
  }
  bool opened = false;
  try {
    opened = doc->Open(templatePath);
  } catch (const office::OfficeError&) {
    // A template the program cannot read: as a template that is missing.
    opened = false;
  }
  if (!opened) {
    // Nothing of a failed open stays: the program started for it ends with it.
    try {
      doc->Close();
    } catch (const office::OfficeError&) {
    }
    return nullptr;
  }
  return doc.release();
}
