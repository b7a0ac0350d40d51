// CWorkSetSimDocs.h - the working set's four simulation input documents: the system and the plant
// document of the design and of the reference building, over the system and the plant schema.
//
// The settings' context makes one for every working set (ISettingsContext::NewSimDocs). New ones
// are empty documents repaired against their schemas; the working set then reads the
// installation's default documents into them.
#pragma once

#include "simulation/CPrDoc.h"

#include "settings/IWorkSetSimDocs.h"

#include <memory>

class CPrMgr;

class CWorkSetSimDocs final : public IWorkSetSimDocs {
public:
  // The schemas must outlive the documents.
  CWorkSetSimDocs(CPrMgr& systemSchema, CPrMgr& plantSchema);

  std::unique_ptr<IWorkSetSimDocs> Clone() const override;
  void SaveTo(CMarkup& xml) const override;
  void LoadFrom(CMarkup& xml) override;
  void LoadDefaultSystemIDD() override;
  void LoadDefaultPlantIDD() override;
  CPrDoc& SystemDoc(int kind) override { return kind == kDesign ? m_system[0] : m_system[1]; }
  CPrDoc& PlantDoc(int kind) override { return kind == kDesign ? m_plant[0] : m_plant[1]; }

  // The documents of a working set's object; null for none.
  static CWorkSetSimDocs* Of(IWorkSetSimDocs* docs) { return dynamic_cast<CWorkSetSimDocs*>(docs); }

private:
  CPrDoc m_system[2];
  CPrDoc m_plant[2];
};
