// CRptOpen.cpp - making, comparing and merging the rows of the report's window tables.
#include "rules/items/CRptOpen.h"

#include "model/CActiveBldFlagGuard.h"
#include "model/SCalItem.h"
#include "model/SEStorey.h"
#include "model/SEWindow.h"

#include "base/StrFormat.h"
#include "base/Text.h"
#include "draftkernel/DrawingUnits.h"
#include "draftkernel/Entity.h"
#include "draftkernel/TDbOpening.h"
#include "settings/CVesStdSetting.h"
#include "settings/SettingsContext.h"
#include "VeskOrient.h"

#include <cmath>

namespace {

// Two rows whose areas (m²) or shading coefficients differ by less than this are alike.
constexpr double kSameTypeTol = 1e-6;
// The drawing's opening kind whose height gives the size text of a window entry.
constexpr int kSizeOpeningKind = 3;
constexpr double kMmToM = 0.001;

// "width×height" (m) with two decimals.
std::string SizeText(double width, double height) { return StrFormat("%0.2f×%0.2f", width, height); }

// The element's stored width and its base area over that width (0 for a zero width).
std::string ElementSizeText(const SEEnclosure& e) { return SizeText(e.GetWidth(), e.GetHeight()); }

// Two unknown coefficients (NaN) are alike too: like windows whose device gives no number share a row.
bool Near(double a, double b) { return (std::isnan(a) && std::isnan(b)) || std::fabs(a - b) < kSameTypeTol; }

} // namespace

CRptOpen::CRptOpen(const SCalWinSC& entry)
    : m_sLabel(entry.m_sLabel), m_sShadeName(entry.m_sShadeDesc), m_dArea(entry.m_dWeight),
      m_dSCz(entry.GetValueSCz()),
      m_dSCw(CVesStdSetting::g_stdSet.HasOtherFlag(kFlagSCJSw) ? entry.GetSCJSw() : entry.m_dSCw),
      m_dScExtSum(entry.m_dScExtSum), m_dScExtWin(entry.m_dScExtWin), m_dK(entry.m_dK),
      m_iStructId(entry.m_iStructId), m_nCount(1), m_iOrient(entry.m_orients.Get1stOrient()) {
  m_dSHGC = kShgcPerSc * ComplexSc();
  if (entry.m_pStorey) {
    m_storeys.Add(entry.m_pStorey->GetStoreyIndex());
    m_nCount = entry.m_pStorey->GetStoreyCount();
  }
  // Only an element entry that has its element gives a size; the drawing's opening, when it is a
  // window with a height, measures it. An element that no drawing object stands for (a model read
  // from a gbXML file) gives its own size.
  if (entry.m_iType != SCalItem::kElement || !entry.m_pElement)
    return;
  const SEEnclosure& e = *entry.m_pElement;
  const Entity ent = Entity::FromHandle(entry.m_sName);
  if (!ent.IsValid()) {
    m_sSizeDesc = ElementSizeText(e);
    return;
  }
  double heightM = 0.0;
  SEObject::WithEntity(ent.GetId(), [&](const AcDbEntity* a) {
    const TDbOpening* op = TDbOpening::cast(a);
    if (op && op->GetKind() == kSizeOpeningKind)
      heightM = dbMU2MM(op->GetHeight()) * kMmToM;
    return 1;
  });
  if (heightM > 0.0)
    m_sSizeDesc = SizeText(e.GetBaseArea() / heightM, heightM);
  else
    m_sSizeDesc = ElementSizeText(e);
}

CRptOpen::CRptOpen(const SEWindow& win, int count, int storey, const std::string& shadingName)
    : m_sLabel(win.GetLabel()), m_sShadeName(shadingName), m_sSizeDesc(ElementSizeText(win)),
      m_dArea(win.GetBaseArea()), m_dSCz(win.GetSelfSC()), m_dSCw(win.GetExOrEnvShadeCoef(SEWindow::kWholeYear)),
      m_dScExtSum(win.GetExOrEnvShadeCoef(SEWindow::kSummer)),
      m_dScExtWin(win.GetExOrEnvShadeCoef(SEWindow::kWinter)), m_dK(win.GetUValue()),
      m_iStructId(win.GetApplyStructId()), m_nCount(count), m_iOrient(kNoOrient) {
  m_dSHGC = kShgcPerSc * ComplexSc();
  m_storeys.Add(storey);
}

double CRptOpen::ComplexScSummer() const {
  if (m_iOrient != Vesk::kSouth)
    return m_dScExtSum * m_dSCz;
  // The passive building's rule holds for this call only; the guard clears a bit it set.
  const CActiveBldFlagGuard summer(GetCurWorkSetPtr());
  if (CVesStdSetting::g_stdSet.HasOtherFlag(CActiveBldFlagGuard::kSummerBit))
    return m_dScExtSum;
  return m_dScExtSum * m_dSCz;
}

int CRptOpen::IsSameType(const CRptOpen& other) const {
  return EqualsNoCase(m_sLabel, other.m_sLabel) && m_iStructId == other.m_iStructId &&
                 EqualsNoCase(m_sShadeName, other.m_sShadeName) && Near(m_dArea, other.m_dArea) &&
                 Near(m_dSCz, other.m_dSCz) && Near(m_dSCw, other.m_dSCw) && Near(m_dScExtSum, other.m_dScExtSum) &&
                 Near(m_dScExtWin, other.m_dScExtWin)
             ? 1
             : 0;
}

int CRptOpen::AddCount(const CRptOpen& other) {
  if (!IsSameType(other))
    return 0;
  m_nCount += other.m_nCount;
  for (int i = 0; i < other.m_storeys.Length(); ++i)
    if (m_storeys.GetIndex(other.m_storeys[i]) < 0)
      m_storeys.Add(other.m_storeys[i]);
  return 1;
}

void CRptOpen::AddCount(int storey, int count) {
  m_nCount += count;
  if (m_storeys.GetIndex(storey) < 0)
    m_storeys.Add(storey);
}

int CRptOpen::CompByLbl(const CRptOpen* a, const CRptOpen* b) { return CompareNoCase(a->m_sLabel, b->m_sLabel); }

void CRptOpen::GetSizeDesc(const std::string& handle) {
  m_sSizeDesc.clear();
  const Entity ent = Entity::FromHandle(handle);
  if (!ent.IsValid())
    return;
  SEObject::WithEntity(ent.GetId(), [&](const AcDbEntity* a) {
    if (const TDbOpening* op = TDbOpening::cast(a))
      m_sSizeDesc = SizeText(dbMU2MM(op->GetWidth()) * kMmToM, dbMU2MM(op->GetHeight()) * kMmToM);
    return 1;
  });
}
