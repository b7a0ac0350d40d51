// CWorkSetSimDocs.cpp - the working set's simulation input documents: their elements in the working
// set's XML and the installation's default documents.
#include "simulation/CWorkSetSimDocs.h"

#include "draftkernel/CMarkup.h"

namespace {

// The elements in the order the working set's XML holds them.
struct SDocTag {
  const char* tag;
  bool plant;
  int kind;
};
constexpr SDocTag kDocTags[] = {
    {"Plant", true, IWorkSetSimDocs::kDesign},
    {"PlantRef", true, IWorkSetSimDocs::kReference},
    {"System", false, IWorkSetSimDocs::kDesign},
    {"SystemRef", false, IWorkSetSimDocs::kReference},
};

// Reads a default document file into doc; a file that cannot be loaded leaves it. Before start-up
// has named the folder of the simulation input files there is nothing to read.
void LoadDefaultDoc(CPrDoc& doc, const char* fileName) {
  if (CPrDoc::g_sPath.empty())
    return;
  CMarkup xml;
  if (xml.Load(CPrDoc::g_sPath + fileName))
    doc.LoadFrom(xml);
}

} // namespace

CWorkSetSimDocs::CWorkSetSimDocs(CPrMgr& systemSchema, CPrMgr& plantSchema)
    : m_system{CPrDoc(systemSchema), CPrDoc(systemSchema)}, m_plant{CPrDoc(plantSchema), CPrDoc(plantSchema)} {}

std::unique_ptr<IWorkSetSimDocs> CWorkSetSimDocs::Clone() const {
  auto copy = std::make_unique<CWorkSetSimDocs>(m_system[0].GetMgr(), m_plant[0].GetMgr());
  for (int kind : {kDesign, kReference}) {
    copy->m_system[kind] = m_system[kind];
    copy->m_plant[kind] = m_plant[kind];
  }
  return copy;
}

void CWorkSetSimDocs::SaveTo(CMarkup& xml) const {
  for (const SDocTag& t : kDocTags) {
    xml.AddElem(t.tag);
    xml.IntoElem();
    (t.plant ? m_plant : m_system)[t.kind].SaveTo(xml);
    xml.OutOfElem();
  }
}

void CWorkSetSimDocs::LoadFrom(CMarkup& xml) {
  for (const SDocTag& t : kDocTags) {
    if (!xml.FindElem(t.tag))
      continue;
    xml.IntoElem();
    (t.plant ? m_plant : m_system)[t.kind].LoadFrom(xml);
    xml.OutOfElem();
  }
}

void CWorkSetSimDocs::LoadDefaultSystemIDD() {
  LoadDefaultDoc(m_system[kDesign], "SYSTEM_IDD_Design.xml");
  LoadDefaultDoc(m_system[kReference], "SYSTEM_IDD_Ref.xml");
}

void CWorkSetSimDocs::LoadDefaultPlantIDD() {
  LoadDefaultDoc(m_plant[kDesign], "PLANT_IDD_Design.xml");
  LoadDefaultDoc(m_plant[kReference], "PLANT_IDD_Ref.xml");
}
