// IWorkSetSimDocs.h - the four simulation input documents a working set holds, as the working set
// itself sees them.
//
// The documents (system and plant, each for the design and the reference building) live in the
// simulation layer above the settings, over the two schemas loaded at start-up, so the working set
// owns them through this interface and gets the object from the settings' context
// (ISettingsContext::NewSimDocs). They are stored in the working set's embedded XML as four
// consecutive elements "Plant", "PlantRef", "System" and "SystemRef", each holding the document's
// "root" element.
#pragma once

#include <memory>

class CMarkup;
class CPrDoc;

class IWorkSetSimDocs {
public:
  // Which building's document: the design building's or the reference building's.
  enum TKind : int { kDesign = 0, kReference = 1 };

  virtual ~IWorkSetSimDocs() = default;

  // A copy of the four documents (through their XML form).
  virtual std::unique_ptr<IWorkSetSimDocs> Clone() const = 0;
  // Writes "Plant", "PlantRef", "System" and "SystemRef" at the cursor's level.
  virtual void SaveTo(CMarkup& xml) const = 0;
  // Reads the four elements in that order, each lookup continuing after the last element found;
  // a missing element leaves its document as it is.
  virtual void LoadFrom(CMarkup& xml) = 0;
  // The installation's default system documents, "SYSTEM_IDD_Design.xml" and "SYSTEM_IDD_Ref.xml"
  // in the folder of the simulation input files; a file that cannot be loaded leaves its document.
  virtual void LoadDefaultSystemIDD() = 0;
  // The same with "PLANT_IDD_Design.xml" and "PLANT_IDD_Ref.xml".
  virtual void LoadDefaultPlantIDD() = 0;
  // The system or plant document of a building (kind 0 design, anything else reference).
  virtual CPrDoc& SystemDoc(int kind) = 0;
  virtual CPrDoc& PlantDoc(int kind) = 0;
};
