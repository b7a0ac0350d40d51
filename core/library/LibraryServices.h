// LibraryServices.h - what the material and construction libraries ask of the subsystems above them.
//
// The libraries sit below the global settings, the working set and the construction extra data,
// which all use them; those subsystems answer the few questions the libraries have by filling in
// these entries when they start. An entry left empty gives the answer stated beside it, which is
// the answer of a fresh installation.
#pragma once

#include "library/TThermalParams.h"

#include <string>

class CStructDatEx;
class TMatLayer;
class TMatStruct;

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

  // The extra data's queries (empty: no extra resistance, no absorptance, not automatic).
  double (*exRVal)(const CStructDatEx& data) = nullptr;          // the extra resistance that counts, m²·K/W
  bool (*exRByRou)(const CStructDatEx& data) = nullptr;          // the extra resistance depends on ρ
  std::string (*exRDesc)(const CStructDatEx& data) = nullptr;    // the extra-resistance description
  bool (*exAutoCal)(const CStructDatEx& data) = nullptr;         // values computed automatically
  // The absorptance that applies to the construction (with the standard's correction when `corr`)
  // and its text.
  double (*exRouVal)(const CStructDatEx& data, const TMatStruct& st, bool corr) = nullptr;
  std::string (*exRouText)(const CStructDatEx& data, const TMatStruct& st, bool corr) = nullptr;
  // A new extra data for a construction id; stores an absorptance (negative: the project default).
  CStructDatEx* (*makeExData)(long id, int autoCal) = nullptr;
  void (*setExRou)(CStructDatEx& data, double rho) = nullptr;

  // The current thermal settings (empty: the defaults of TThermalParams).
  void (*thermalParams)(TThermalParams& params) = nullptr;
  // The standard derives new constructions from an old one by adding insulation (empty: no).
  bool (*adjStrucByOld)() = nullptr;
  // The standard's insulation-layer judge (empty: no layer is an insulation layer).
  bool (*isHeatInsMatLay)(const TMatLayer& layer) = nullptr;
  // K of a ground element from the standard's ground K tables for the insulation resistance `rIns`
  // (m²·K/W), kind (0 perimeter floor, 1 inner floor or underground wall) and far flag; false when
  // no table answers (empty: the fixed ground formula is used instead).
  bool (*groundK)(double rIns, int kind, int far, double& k) = nullptr;
  // The project's default absorptance of roofs (kind 0), doors (1) or walls (2), with the standard's
  // correction when `corr`; false when no project is current (empty: none is).
  bool (*projectAbsorb)(int kind, bool corr, double& rho) = nullptr;
  // The glass shading coefficient of the current project's window make-up of construction `id`
  // for the window shading coefficient `sc`; false when the project has no make-up for it.
  bool (*winGlassSC)(long id, double sc, double& glassSc) = nullptr;
  // The template construction of group `group` from the reference constructions, its materials
  // owned by it, or null after a line on the command line (empty: "\nOpenWsxFile Failed!").
  TMatStruct* (*refStructTemplate)(const std::string& group) = nullptr;

  bool IsSubSameNameMaterial() const { return isSubSameNameMaterial && isSubSameNameMaterial(); }
  int WorkSetReadVersion() const { return workSetReadVersion ? workSetReadVersion() : -1; }
  TThermalParams ThermalParams() const {
    TThermalParams p;
    if (thermalParams)
      thermalParams(p);
    return p;
  }
};

extern TLibraryServices g_LibServices;

// While set (non-zero), the check resistance of ground and basement constructions is their
// insulation layers' resistance: the building model sets it while it computes an insulation-layer
// attribute such as "地面保温层R" and restores it afterwards. 0 at load.
extern int g_iCalcInsAttrib;
// Whether the Hainan insulating coating counts as extra resistance; 1 at load. Calculations that
// must leave it out set it to 0 for their duration and restore it.
extern int g_iK_Insulate_HaiNan;
