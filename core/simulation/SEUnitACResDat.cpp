// SEUnitACResDat.cpp - one unit air-conditioner result and its XML form.
#include "simulation/SEUnitACResDat.h"

#include "base/Cp936.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "draftkernel/CMarkup.h"

int SEUnitACResDat::Compare(const SEUnitACResDat* a, const SEUnitACResDat* b) {
  return Cp936Compare(a->Label, b->Label);
}

void SEUnitACResDat::SaveTo(CMarkup& xml) const {
  xml.AddElem("Label", Label);
  xml.AddElem("EER", StrFormat("%g", EER));
  xml.AddElem("Energy", StrFormat("%g", Energy));
  xml.AddElem("HeatingEER", StrFormat("%g", HeatingEER));
  xml.AddElem("HeatingEnergy", StrFormat("%g", HeatingEnergy));
  xml.AddElem("Note", Note);
  xml.AddElem("UnitCool", UnitCool);
  xml.AddElem("UnitHeat", UnitHeat);
}

void SEUnitACResDat::LoadFrom(CMarkup& xml) {
  if (xml.FindElem("Label"))
    Label = xml.GetData();
  if (xml.FindElem("EER"))
    EER = AtofC(xml.GetData());
  if (xml.FindElem("Energy"))
    Energy = AtofC(xml.GetData());
  if (xml.FindElem("HeatingEER"))
    HeatingEER = AtofC(xml.GetData());
  if (xml.FindElem("HeatingEnergy"))
    HeatingEnergy = AtofC(xml.GetData());
  if (xml.FindElem("Note"))
    Note = xml.GetData();
  if (xml.FindElem("UnitCool"))
    UnitCool = AtoiC(xml.GetData());
  if (xml.FindElem("UnitHeat"))
    UnitHeat = AtoiC(xml.GetData());
}
