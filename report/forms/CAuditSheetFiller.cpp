// CAuditSheetFiller.cpp - the fillers' access to the run and the filler of each table layer.
#include "forms/CAuditSheetFiller.h"

#include "forms/CRptEnergyData.h"
#include "forms/CLayerSheetFillers.h"
#include "forms/CShadeSheetFillers.h"
#include "forms/CWinSheetFillers.h"

#include "library/TMatStruct.h"

#include "model/SEBuilding.h"

SEBuilding* CAuditSheetFiller::Building() const { return m_pOwner ? m_pOwner->GetBuilding() : nullptr; }

TWorkSet* CAuditSheetFiller::WorkSet() const {
  if (SEBuilding* b = Building())
    if (TWorkSet* ws = b->GetWorkSet())
      return ws;
  return m_pOwner ? m_pOwner->GetWorkSet() : nullptr;
}

bool CAuditSheetFiller::Prepare() {
  m_groups.Reset();
  if (SEBuilding* b = Building())
    m_groups.BuildByOrientation(*b);
  return true;
}

std::string CAuditSheetFiller::GroupName(const TMatStruct& st) {
  const TTreeItem* parent = st.GetParent();
  return parent ? parent->GetName() : std::string();
}

std::unique_ptr<CAuditSheetFiller> CreateAuditSheetFiller(const std::string& layer, CRptEnergyData* owner) {
  if (layer == "遮阳设施性能表" || layer == "遮阳设施性能表2")
    return std::make_unique<CShadeDeviceSheetFiller>(owner, layer == "遮阳设施性能表2");
  if (CShadeSheetFiller::HasLayout(layer))
    return std::make_unique<CShadeSheetFiller>(owner, layer);
  if (CLayerSheetFiller::HasLayout(layer))
    return std::make_unique<CLayerSheetFiller>(owner, layer);
  using W = CWinSheetFiller;
  using S = CSkyWinSheetFiller;
  using O = COpeningSheetFiller;
  if (layer == "门窗热工性能表")
    return std::make_unique<W>(owner, W::kLayout1);
  if (layer == "门窗热工性能表2")
    return std::make_unique<W>(owner, W::kLayout2);
  if (layer == "门窗热工性能表4")
    return std::make_unique<W>(owner, W::kLayout4);
  if (layer == "门窗热工性能表6")
    return std::make_unique<W>(owner, W::kLayout6);
  if (layer == "门窗热工性能表8")
    return std::make_unique<W>(owner, W::kLayout8);
  if (layer == "天窗热工性能表")
    return std::make_unique<S>(owner, S::kLayout1);
  if (layer == "天窗热工性能表2")
    return std::make_unique<S>(owner, S::kLayout2);
  if (layer == "天窗热工性能表4")
    return std::make_unique<S>(owner, S::kLayout4);
  if (layer == "玻璃热工性能表")
    return std::make_unique<CGlassSheetFiller>(owner);
  if (layer == "外窗热工性能表-江西公建")
    return std::make_unique<O>(owner, O::kWindows, O::kWriterA, true, false);
  if (layer == "外门热工性能表-江西公建")
    return std::make_unique<O>(owner, O::kDoors, O::kWriterA, true, false);
  if (layer == "幕墙热工性能表-江西公建")
    return std::make_unique<O>(owner, O::kCurtainWalls, O::kWriterA, true, false);
  if (layer == "外窗热工性能表-福建公建")
    return std::make_unique<O>(owner, O::kWindows, O::kWriterB, true, false);
  if (layer == "外窗热工性能表-江西居建" || layer == "外窗热工性能表-福建居建")
    return std::make_unique<O>(owner, O::kWindows, O::kWriterB, true, true);
  if (layer == "外门热工性能表-江西居建")
    return std::make_unique<O>(owner, O::kDoors, O::kWriterA, false, true);
  if (layer == "户门热工性能表-江西居建")
    return std::make_unique<O>(owner, O::kEntranceDoors, O::kWriterA, false, true);
  return nullptr;
}
