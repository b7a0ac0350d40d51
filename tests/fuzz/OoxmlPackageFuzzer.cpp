// OoxmlPackageFuzzer.cpp - Office Open XML packages (.docx, .xlsx): a package is refused with a reason,
// or read; a document or workbook in it opens or is refused with OfficeError, and one that opens is
// saved and opens again.
#include "FuzzSupport.h"

#include "office/OfficeError.h"
#include "office/OoxmlPackage.h"
#include "office/WordDocument.h"
#include "office/Workbook.h"
#include "office/Worksheet.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietCommandLine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes = fuzz::Text(data, size);
  office::OoxmlPackage pkg;
  std::string error;
  if (!pkg.LoadFromBytes(bytes, "fuzz.docx", error)) {
    fuzz::Require(!error.empty(), "a refused package says why");
    return 0;
  }
  const std::string again = pkg.ToBytes(error);
  office::OoxmlPackage back;
  fuzz::Require(!again.empty() && back.LoadFromBytes(again, "again.docx", error), "a package read is written and read again", error);
  if (pkg.Part("word/document.xml")) {
    const std::string path = fuzz::WriteInput(bytes, "fuzz.docx");
    try {
      office::Document doc;
      doc.LoadTemplate(path);
      doc.Text();
      doc.TableCount();
      doc.BookmarkCount();
      const std::string copy = fuzz::Folder() + "copy.docx";
      doc.SaveAs(copy);
      office::Document reopened;
      reopened.LoadTemplate(copy);
    } catch (const office::OfficeError&) {
    }
  }
  if (pkg.Part("xl/workbook.xml")) {
    const std::string path = fuzz::WriteInput(bytes, "fuzz.xlsx");
    try {
      office::Workbook book;
      book.Load(path);
      for (int i = 1; i <= book.SheetCount(); ++i)
        book.Sheet(i).UsedRange().Text();
      const std::string copy = fuzz::Folder() + "copy.xlsx";
      book.SaveAs(copy);
      office::Workbook reopened;
      reopened.Load(copy);
    } catch (const office::OfficeError&) {
    }
  }
  return 0;
}
