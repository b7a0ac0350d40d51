// PlantDocFuzzer.cpp - the plant and system settings a user imports (".pls", ".syst": CPrDoc over
// the simulation schema of "sys\PLANT_IDD.xml" or "sys\SYSTEM_IDD.xml"). The first byte chooses the
// schema (even: plant, odd: systems), the rest is the file. A file that is no XML is refused; one
// that is read becomes a document of the schema that is written, read again and written the same.
#include "FuzzSupport.h"

#include "simulation/CPrDoc.h"
#include "simulation/CPrMgr.h"

#include "draftkernel/CMarkup.h"

namespace {

CPrMgr* g_schemas[2] = {nullptr, nullptr};

std::string Xml(const CPrDoc& doc) {
  CMarkup xml;
  doc.SaveTo(xml);
  return xml.GetDoc();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietCommandLine();
  SetAppRoot(fuzz::Folder());
  const char* files[2] = {"sys/PLANT_IDD.xml", "sys/SYSTEM_IDD.xml"};
  for (int i = 0; i < 2; ++i) {
    g_schemas[i] = new CPrMgr;
    fuzz::Require(g_schemas[i]->LoadFromXml(fuzz::DataFolder() + files[i], false, {}, false), "the shipped schema reads", files[i]);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0)
    return 0;
  CPrMgr& schema = *g_schemas[data[0] % 2];
  const std::string path = fuzz::WriteInput(fuzz::Text(data + 1, size - 1), "import.pls");
  CMarkup xml;
  if (!xml.Load(path))
    return 0;
  CPrDoc read(schema);
  fuzz::Require(read.LoadFrom(xml), "a document reads from any XML");
  const std::string written = Xml(read);
  CMarkup again;
  fuzz::Require(again.SetDoc(written), "a document written is XML", written);
  CPrDoc back(schema);
  fuzz::Require(back.LoadFrom(again), "a document written reads again");
  fuzz::Require(Xml(back) == written, "a document comes back as written", written + "\n----\n" + Xml(back));
  CPrDoc copy(read);
  fuzz::Require(Xml(copy) == written, "a copy of a document is the document", written);
  return 0;
}
