// LibraryServices.h - what the material and construction libraries ask of the subsystems above them.
//
// The libraries sit below the global settings, the working set and the construction extra data,
// which all use them; those subsystems answer the few questions the libraries have by filling in
// these entries when they start. An entry left empty gives the answer stated beside it, which is
// the answer of a fresh installation.
#pragma once

class CStructDatEx;

struct TLibraryServices {
  // Whether duplicate material names read from a library table get an index suffix (global
  // setting; empty: no suffix).
  bool (*isSubSameNameMaterial)() = nullptr;
  // The version of the last working-set file read (empty: -1, no file read). Material archive
  // records of version 0 carry no heat storage coefficient and no vapour permeability.
  int (*workSetReadVersion)() = nullptr;

  // The construction extra data, owned by its construction. The construction copies, deletes and
  // compares it through these (empty: a construction never holds extra data, since only the
  // subsystem that fills these entries can make one).
  CStructDatEx* (*cloneExData)(const CStructDatEx& data) = nullptr;
  void (*deleteExData)(CStructDatEx* data) = nullptr;
  bool (*isSameExData)(const CStructDatEx& a, const CStructDatEx& b) = nullptr;
  // Sets the extra-resistance text to "无" and the extra-resistance value to 0.
  void (*clearExR)(CStructDatEx& data) = nullptr;

  bool IsSubSameNameMaterial() const { return isSubSameNameMaterial && isSubSameNameMaterial(); }
  int WorkSetReadVersion() const { return workSetReadVersion ? workSetReadVersion() : -1; }
};

extern TLibraryServices g_LibServices;
