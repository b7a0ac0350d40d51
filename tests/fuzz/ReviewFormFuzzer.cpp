// ReviewFormFuzzer.cpp - the review forms' templates through the word-processor back-end: any body
// of a template (its fields are bookmarks named by keywords, "if(...)" and "expression(...)" texts,
// dates, limits and conclusions) in the package of a shipped review form, filled for a building of a
// working set as the review-form command fills it. A template whose document opens is filled (the
// fill is never refused then), and the filled form is saved and opens again with its fields; one
// that does not open is refused; no program is left running.
#include "FuzzSupport.h"

#include "BenchSettings.h"

#include "forms/CAuditWordDoc.h"
#include "forms/CKeyValueCache.h"
#include "forms/CRptEnergyData.h"

#include "model/SEBuilding.h"
#include "settings/TWorkSet.h"

#include "office/OfficeError.h"
#include "office/OfficePrograms.h"
#include "office/OoxmlPackage.h"
#include "office/RunningPrograms.h"
#include "office/WordDocument.h"
#include "writer/CWordWriter.h"

#include "base/FileIO.h"

namespace {

// The bodies of the shipped forms are a few kilobytes; a body far beyond is no template of ours and
// would only slow the run down.
constexpr size_t kMaxBody = 256u << 10;

const char* const kForm = "sys/STD/建筑节能审查表2021";

office::OoxmlPackage* g_package = nullptr;
SEBuilding* g_building = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::PrivateMemoryFolders();
  fuzz::QuietCommandLine();
  SetAppRoot(fuzz::Folder());
  office::SetProgramInstalled(office::OfficeProgram::Word, true);
  // The package of a shipped form (its styles, numbering and relationships) and its alias file.
  static office::OoxmlPackage package;
  std::string error, alias;
  if (!package.Load(fuzz::DataFolder() + kForm + ".dotx", error) ||
      !ReadFileBytes(fuzz::DataFolder() + kForm + ".bk2k", alias)) {
    std::fprintf(stderr, "the shipped review form cannot be read: %s\n", error.c_str());
    std::abort();
  }
  fuzz::WriteInput(alias, "sys/STD/fuzz.bk2k");
  g_package = &package;
  static TWorkSet ws;
  std::filesystem::create_directories(fuzz::Folder() + "prj");
  ws.SetPath((fuzz::Folder() + "prj/").c_str());
  static SEBuilding building;
  building.SetWorkSet(&ws);
  static BenchSettings settings(ws);
  g_SettingsContext.Install(&settings);
  g_building = &building;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kMaxBody)
    return 0;
  office::OoxmlPackage package = *g_package;
  package.SetPart("word/document.xml", fuzz::Text(data, size));
  std::string error;
  const std::string path = fuzz::Folder() + "sys/STD/fuzz.dotx";
  fuzz::Require(package.Save(path, error), "the form's package is written", error);
  // Whether the template's document opens at all, by the back-end's own reader.
  bool opens = true;
  try {
    office::Document probe;
    probe.LoadTemplate(path);
  } catch (const office::OfficeError&) {
    opens = false;
  }

  GetKeyValueCache().Reset();
  {
    CRptEnergyData form(g_building, nullptr);
    // The installation names templates by their legacy name.
    const bool filled = form.OutputForm(fuzz::Folder() + "sys/STD/fuzz.dot");
    fuzz::Require(filled == opens, "a template is filled exactly when its document opens");
    if (filled) {
      auto* doc = dynamic_cast<CAuditWordDoc*>(form.GetDoc());
      fuzz::Require(doc != nullptr, "a word template is filled by the word back-end");
      CWordWriter& writer = doc->GetWriter();
      if (const std::shared_ptr<office::Document>& filledDoc = writer.GetDocument()) {
        const int fields = filledDoc->BookmarkCount();
        const std::string copy = fuzz::Folder() + "filled.docx";
        try {
          filledDoc->SaveAs(copy);
        } catch (const office::OfficeError& e) {
          fuzz::Require(false, "a filled form is saved", e.what());
        }
        office::Document reopened;
        try {
          reopened.LoadTemplate(copy);
        } catch (const office::OfficeError& e) {
          fuzz::Require(false, "a filled form opens again", e.what());
        }
        fuzz::Require(reopened.BookmarkCount() == fields, "a filled form keeps its fields");
      }
    }
  }
  office::QuitAllPrograms();
  fuzz::Require(office::RunningProgramCount() == 0, "no program is left running");
  return 0;
}
