// SEStructElement.h - the part of a model element that carries a construction of the library.
//
// The construction comes from the working set's construction library: the element's own id when
// one is chosen, else the first construction of its group. Every thermal value reads that
// construction; a missing construction, group or working set gives the fixed defaults below.
#pragma once

#include "model/CScanner.h"

#include <string>

class CBldgScanner;
class SEBuilding;
class TMatStruct;
class TWorkSet;

class SEStructElement {
public:
  SEStructElement() = default;
  SEStructElement(const SEStructElement&) = default;
  SEStructElement& operator=(const SEStructElement&) = default;
  virtual ~SEStructElement() = default;

  // Slot order: GetSelfSC, GetGlassSC, GetUValue, GetGroupKey, GetWorkSet, GetBuilding, Scan.
  // Shading coefficient of the construction clamped into [0, 1]; 1.0 without construction.
  virtual double GetSelfSC() const;
  // The same for the construction's glass.
  virtual double GetGlassSC() const;
  // K of the construction, W/(m²·K); 0 without construction.
  virtual double GetUValue() const;
  // The construction group key of the element ("外墙", "屋顶" ...).
  virtual std::string GetGroupKey() const = 0;
  // The working set whose library holds the constructions: the current one in the base.
  virtual TWorkSet* GetWorkSet() const;
  virtual SEBuilding* GetBuilding() const { return nullptr; }
  // OnStructElementBegin, then OnStructElementEnd; 3 when either answers 3, else 0.
  virtual CScanner::TNextAction Scan(CBldgScanner& scanner);

  // The chosen id (-1 or 0: none chosen).
  int GetStructureId() const { return m_iStructId; }
  void SetStructureId(int id) { m_iStructId = id; }
  void SetStructId(int id) { m_iStructId = id; }
  // The chosen id when above 0, else the default of the group.
  int GetApplyStructId() const;
  // The first construction of the group (its id text as a decimal integer); 0 when the working set,
  // the group or its members are missing.
  int GetDefaultStructId() const;
  // Keeps a chosen id that the group holds; any other becomes the default of the group.
  void ValidateId();
  // The applied construction; null when absent.
  TMatStruct* GetApplyStruct() const;

  std::string GetStructName() const; // empty without construction
  double GetDValue() const;          // thermal inertia index D; 0 without construction
  double GetVisTransmit() const;     // visible transmittance in [0, 1]; 1.0 without record
  double GetRou() const;             // solar absorptance; 0 without construction
  double CalcWeightPerArea() const;  // kg/m² of the layers; 0 without construction
  // K with the Hainan insulating coating for the orientation (Vesk::OrientType), W/(m²·K); 0
  // without construction.
  double GetK_Insulate_HaiNan(int orient) const;
  // Attenuation of the outdoor temperature wave through the construction and its delay (h), with
  // the summer surface resistances of the construction; 0 without construction.
  double CalEnclosureV() const;
  double CalEnclosureE() const;

private:
  int m_iStructId = -1;
};
