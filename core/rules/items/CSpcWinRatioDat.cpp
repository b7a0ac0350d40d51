// CSpcWinRatioDat.cpp - the room window-to-wall ratio records and their queries.
#include "rules/items/CSpcWinRatioDat.h"

#include "draftkernel/Ftoa.h"

#include "rules/framework/CReportItem.h"
#include "rules/language/CombineCheckStatus.h"

#include "model/SEStorey.h"
#include "model/SESpace.h"

#include "foundation/SVeskUtil.h"

#include "base/Cp936.h"
#include "base/Text.h"
#include "draftkernel/XPushPrec.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Below this envelope area (m²) a record has no ratio; below this ratio a room has no usable one and
// a ratio beats a limit only by this margin.
constexpr double kMinRatioArea = 1e-5;
// Below this ratio a record gets no listing line.
constexpr double kMinListRatio = 1e-6;

const char* const kOrientKeys[] = {"东向", "南向", "西向", "北向"};

// Writes a figure into the item's attribute as the model would: the value and the state "computed".
void SetFigure(CRItemAttrib& a, double value) {
  a.m_dValue = value;
  a.m_state = CRItemAttrib::kComputed;
}

} // namespace

// ---- one orientation ----

double CSpcWinRatioDat_Orient::GetWinRatio() const {
  return m_dEnvelopArea >= kMinRatioArea ? m_dWinArea / m_dEnvelopArea : 0.0;
}

std::string CSpcWinRatioDat_Orient::RatioText() const {
  return ftoaAgainstLimit(GetWinRatio(), m_dLimit, m_nPrec, !m_bOK);
}

bool CSpcWinRatioDat_Orient::IfList(int mode) const {
  if (GetWinRatio() < kMinListRatio)
    return false;
  return !m_bOK || mode == 1;
}

std::string CSpcWinRatioDat_Orient::OrtStr() const {
  const char* text = SVeskUtil::GetOriDesc(m_orient);
  return text ? text : "";
}

// ---- one room ----

int CSpcWinRatioDat_Space::IsAtStorey(int n) const {
  return m_pSpace && m_pSpace->GetStorey() && m_pSpace->GetStorey()->GetStoreyIndex() == n ? 1 : 0;
}

bool CSpcWinRatioDat_Space::HasNoOkOrient() const {
  for (int i = 0; i < m_orients.Length(); ++i)
    if (!m_orients[i].m_bOK)
      return true;
  return false;
}

int CSpcWinRatioDat_Space::GetListLine(int mode) const {
  int n = 0;
  for (int i = 0; i < m_orients.Length(); ++i)
    if (m_orients[i].IfList(mode))
      ++n;
  return n;
}

int CSpcWinRatioDat_Space::IsGreatLimit(double limit, int orient) const {
  const CSpcWinRatioDat_Orient* first = First();
  const double ratio = first && first->m_orient == orient ? first->GetWinRatio() : 0.0;
  return ratio > limit && std::fabs(ratio - limit) >= kMinRatioArea ? 1 : 0;
}

// ---- storey ----

int CSpcWinRatioDat_Storey::GetListLine(int mode) const {
  int n = 0;
  for (int i = 0; i < m_spaces.Length(); ++i)
    n += m_spaces[i].GetListLine(mode);
  return n;
}

int CSpcWinRatioDat_Storey::GetListLine2_NoChk(int mode) const {
  int n = 0;
  for (int i = 0; i < m_spaces.Length(); ++i)
    n += m_spaces[i].GetListLine2(mode);
  return n;
}

int CSpcWinRatioDat_Storey::GetListLine2(int mode) const {
  const int n = GetListLine2_NoChk(mode);
  return n >= 1 ? n + 1 : n;
}

// ---- dwelling ----

int CSpcWinRatioDat_Aprt::SpcNoOKCount() const {
  int n = 0;
  for (int i = 0; i < m_spaces.Length(); ++i)
    if (m_spaces[i].HasNoOkOrient())
      ++n;
  return n;
}

const CSpcWinRatioDat_Space* CSpcWinRatioDat_Aprt::OneSpcNoOK() const {
  for (int i = 0; i < m_spaces.Length(); ++i)
    if (m_spaces[i].HasNoOkOrient())
      return &m_spaces[i];
  return nullptr;
}

double CSpcWinRatioDat_Aprt::GetMaxWinRatio(Vesk::OrientType o) const {
  double best = 0.0;
  for (int i = 0; i < m_spaces.Length(); ++i) {
    const CSpcWinRatioDat_Space& s = m_spaces[i];
    for (int j = 0; j < s.m_orients.Length(); ++j)
      if (s.m_orients[j].m_orient == o) {
        best = std::max(best, s.m_orients[j].GetWinRatio());
        break;
      }
  }
  return best;
}

bool CSpcWinRatioDat_Aprt::SetTo(CReportItem& item) const {
  CRItemAttrib* failing = item.FindAttribByKey("窗墙比-房间-不满足数");
  if (!failing)
    return false;
  SetFigure(*failing, SpcNoOKCount());
  for (int o = Vesk::kEast; o <= Vesk::kNorth; ++o) {
    const std::string key = std::string("户型-最大开间窗墙比-") + kOrientKeys[o];
    if (CRItemAttrib* a = item.Find1stAttribByKey(key.c_str(), false))
      SetFigure(*a, GetMaxWinRatio(static_cast<Vesk::OrientType>(o)));
  }
  if (SpcNoOKCount() == 1) {
    const CSpcWinRatioDat_Space* room = OneSpcNoOK();
    if (room && room->m_pSpace && room->First()) {
      if (CRItemAttrib* a = item.FindAttribByKey("不满足开间主朝向"))
        SetFigure(*a, room->First()->m_orient);
      if (CRItemAttrib* a = item.FindAttribByKey("不满足开间窗墙比"))
        SetFigure(*a, room->First()->GetWinRatio());
    }
  }
  return true;
}

// ---- building ----

int CSpcWinRatioDat_Bld::Count() const {
  int n = 0;
  for (int i = 0; i < m_storeys.Length(); ++i)
    n += m_storeys[i].Count();
  return n;
}

int CSpcWinRatioDat_Bld::GetListLine(int mode) const {
  int n = 0;
  for (int i = 0; i < m_storeys.Length(); ++i)
    n += m_storeys[i].GetListLine(mode);
  return n;
}

int CSpcWinRatioDat_Bld::GetListLine2(int mode) const {
  int n = 0;
  for (int i = 0; i < m_storeys.Length(); ++i)
    n += m_storeys[i].GetListLine2(mode);
  return n;
}

int CSpcWinRatioDat_Bld::GetListLine2_NoChk(int mode) const {
  int n = 0;
  for (int i = 0; i < m_storeys.Length(); ++i)
    n += m_storeys[i].GetListLine2_NoChk(mode);
  return n;
}

Vesk::CheckStatus CSpcWinRatioDat_Bld::GetResult() const {
  Vesk::CheckStatus s = Vesk::kCheckSatisfied;
  for (int i = 0; i < m_storeys.Length(); ++i)
    if (const auto* dwelling = dynamic_cast<const CSpcWinRatioDat_Aprt*>(&m_storeys[i]))
      s = CombineCheckStatus(s, dwelling->m_status);
  return s;
}

// ---- arrays by orientation ----

namespace {

const CSpcWinRatioDat_Orient* FirstFacing(const CSpcWinRatioDat_Space* s, int orient) {
  const CSpcWinRatioDat_Orient* first = s ? s->First() : nullptr;
  return first && first->m_orient == orient ? first : nullptr;
}

// Neighbour-exchange sort in the passes the window-ratio tool's tables were laid out with: pass i
// runs over the pairs (j, j+1) for j up to n-2-i; `after(a, b)` tells a pair to swap.
template <class After> void ExchangeSort(PArrSpcWinRatioDat_Space& arr, After after) {
  const int n = arr.length();
  for (int i = 0; i + 1 < n; ++i)
    for (int j = 0; j <= n - 2 - i; ++j)
      if (after(arr[j], arr[j + 1]))
        std::swap(arr[j], arr[j + 1]);
}

} // namespace

bool PArrSpcWinRatioDat_Space::HasValidItm(int orient) const {
  for (const CSpcWinRatioDat_Space* s : *this)
    if (const CSpcWinRatioDat_Orient* r = FirstFacing(s, orient); r && r->GetWinRatio() >= kMinRatioArea)
      return true;
  return false;
}

bool PArrSpcWinRatioDat_Space::HasFailItem(int orient) const {
  for (const CSpcWinRatioDat_Space* s : *this)
    if (const CSpcWinRatioDat_Orient* r = FirstFacing(s, orient); r && !r->m_bOK)
      return true;
  return false;
}

void PArrSpcWinRatioDat_Space::SortByWinRatio(int orient) {
  ExchangeSort(*this, [orient](const CSpcWinRatioDat_Space* a, const CSpcWinRatioDat_Space* b) {
    const CSpcWinRatioDat_Orient* ra = FirstFacing(a, orient);
    const CSpcWinRatioDat_Orient* rb = FirstFacing(b, orient);
    if (!ra || !rb)
      return false;
    const double x = ra->GetWinRatio(), y = rb->GetWinRatio();
    return x > y && std::fabs(x - y) >= _distSnap;
  });
}

void PArrSpcWinRatioDat_Space::SortByWinLbl() {
  ExchangeSort(*this, [](const CSpcWinRatioDat_Space* a, const CSpcWinRatioDat_Space* b) {
    return a && b && Cp936Compare(AsciiLower(a->m_sCode), AsciiLower(b->m_sCode)) > 0;
  });
}

CSpcWinRatioDat_Space* PArrSpcWinRatioDat_Space::GetWorstItem(int orient) {
  CSpcWinRatioDat_Space* worst = nullptr;
  double best = 0.0;
  for (CSpcWinRatioDat_Space* s : *this)
    if (const CSpcWinRatioDat_Orient* r = FirstFacing(s, orient); r && r->GetWinRatio() > best) {
      best = r->GetWinRatio();
      worst = s;
    }
  return worst;
}
