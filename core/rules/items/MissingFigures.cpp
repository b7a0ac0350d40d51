// MissingFigures.cpp - elements without the figure a check reads.
#include "rules/items/MissingFigures.h"

#include "rules/framework/CRItemAttrib.h"
#include "rules/framework/CReportItem.h"

#include "library/ThermalTol.h"
#include "model/SCalItem.h"
#include "model/SCalMeanValue.h"
#include "model/SEBuilding.h"

SElementFigures ElementKFigures(const SCalMeanValue& items) {
  SElementFigures f;
  for (int i = 0; i < items.Length(); ++i) {
    const SCalItem& item = items[i];
    if (item.m_iType != SCalItem::kElement || item.m_dWeight <= kTolWeight)
      continue;
    f.present = true;
    // K of a real construction is never 0: the model's 0 stands for a construction without K.
    if (item.m_dK <= kTolThermalZero)
      f.lacking = true;
    if (!item.GetStruct())
      f.noConstruction = f.lacking = true;
  }
  return f;
}

SElementFigures WindowKFigures(const SEBuilding& building, Vesk::OrientType o) {
  SCalMeanValue windows;
  building.GetWinKSC(windows, 0, o, 0);
  return ElementKFigures(windows);
}

SElementFigures WindowSCFigures(const SEBuilding& building, Vesk::OrientType o) {
  SCalMeanValue windows;
  building.GetWinKSC(windows, 1, o, 0);
  SElementFigures f;
  for (int i = 0; i < windows.Length(); ++i) {
    const SCalItem& item = *windows[i];
    if (item.m_iType != SCalItem::kElement || item.m_dWeight <= kTolWeight)
      continue;
    f.present = true;
    // 0, or no number at all (a shading device that gives none).
    if (!(item.m_dValue2 > kTolThermalZero))
      f.lacking = true;
  }
  return f;
}

void MarkMissingK(CRItemAttrib& attrib, const SElementFigures& figures) {
  // Only a K figure: an attribute of another quantity (an area, a ratio) is what its key says.
  if (!figures.present || !figures.lacking || attrib.m_sKey.find('K') == std::string::npos)
    return;
  if (attrib.m_state == CRItemAttrib::kNoValue || attrib.m_state == CRItemAttrib::kComputed ||
      attrib.m_state == CRItemAttrib::kGiven) {
    attrib.m_state = CRItemAttrib::kMissing;
    attrib.m_dValue = 0.0;
  }
}

bool HasBuildingFigure(const CReportItem& item, std::initializer_list<const char*> keyStarts) {
  const CRItemAttribList& attribs = item.GetAttribs();
  for (int i = 0; i < attribs.Length(); ++i) {
    const CRItemAttrib& a = attribs[i];
    if (!a.HasValue() && a.m_state != CRItemAttrib::kMissing)
      continue;
    for (const char* start : keyStarts)
      if (a.m_sKey.rfind(start, 0) == 0)
        return true;
  }
  return false;
}
