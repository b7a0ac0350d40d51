// CShadePages.cpp - the fields of the four kinds of shading device.
#include "tools/CShadePages.h"

#include "model/StdPredicates.h"
#include "records/CPrExtShadeData.h"
#include "settings/CVesStdSetting.h"

#include "ui/CButton.h"
#include "ui/CEdit.h"

#include <cmath>
#include <numbers>

namespace {

// A product such as 0.58 x 1000 may come out a hair below the whole number it stands for.
constexpr double kRoundDownHair = 1e-9;

// Type 0 checks the horizontal radio and every other value the vertical one. Both louvre pages use
// this with the ids of CPageShutterShade, which works only while CPageShutterShade2 declares the
// same two ids.
void ShowOrientation(CWnd& page, int type) {
  page.CheckRadioButton(CPageShutterShade::IDC_HORIZONTAL, CPageShutterShade::IDC_VERTICAL,
                        type == 0 ? CPageShutterShade::IDC_HORIZONTAL : CPageShutterShade::IDC_VERTICAL);
}

// The blade direction when exactly one radio is checked; else the old one.
int StoredOrientation(const CShadeFieldReader& in, int old) {
  const bool h = in.Checked(CPageShutterShade::IDC_HORIZONTAL), v = in.Checked(CPageShutterShade::IDC_VERTICAL);
  if (h != v)
    return h ? 0 : 1;
  return old;
}

// A control's notification carries its code in the high word of wParam and its id in the low word;
// both must match.
bool IsFocusLost(WPARAM wParam, std::initializer_list<int> ids) {
  if (HIWORD(wParam) != EN_KILLFOCUS)
    return false;
  for (int id : ids)
    if (static_cast<int>(LOWORD(wParam)) == id)
      return true;
  return false;
}

} // namespace

// 580 gives 0.58. The unset value -1 gives 0, and a page stored after showing that 0 writes 0, not
// -1.
double EtaFromThousandths(int thousandths) { return thousandths < 0 ? 0.0 : thousandths / 1000.0; }

// 0.5809 becomes 580.9 and is kept as 580, which shows again as 0.58.
int EtaToThousandths(double eta) { return static_cast<int>(std::floor(eta * 1000.0 + kRoundDownHair)); }

// ---- CPageSlabShade

void CPageSlabShade::Show(const CPrExtShadeData& record) {
  const CPrSlabShading& s = record.Slab;
  SetNumber(IDC_AH, s.Ah);
  SetNumber(IDC_EH, s.Eh);
  SetNumber(IDC_AV, s.Av);
  SetNumber(IDC_EV, s.Ev);
  SetNumber(IDC_DH, s.Dh);
  SetNumber(IDC_ETA, s.nStar);
  // Must be set although the check is hidden next: StoreFields reads Acti back from it, so a stale
  // check would overwrite the record's value.
  CheckDlgButton(IDC_MOVABLE, record.Acti != 0 ? BST_CHECKED : BST_UNCHECKED);
  if (CWnd* movable = GetDlgItem(IDC_MOVABLE))
    movable->ShowWindow(SW_HIDE);
  CheckDlgButton(IDC_BALCONY, s.BalcShad != 0 ? BST_CHECKED : BST_UNCHECKED);
  if (CWnd* balcony = GetDlgItem(IDC_BALCONY))
    balcony->ShowWindow(IfShowActiveBldEnclSeriesPro() ? SW_SHOW : SW_HIDE);
  ShowRemarks(record, IDC_REMARK, IDC_MAKER);
}

bool CPageSlabShade::StoreFields(CPrExtShadeData& record, CShadeFieldReader& in) {
  const double ah = in.Number(IDC_AH), eh = in.Number(IDC_EH), av = in.Number(IDC_AV), ev = in.Number(IDC_EV);
  const double dh = in.Number(IDC_DH), eta = in.Number(IDC_ETA);
  if (in.Failed())
    return false;
  CPrSlabShading& s = record.Slab;
  s.Ah = ah;
  s.Eh = eh;
  s.Av = av;
  s.Ev = ev;
  s.Dh = dh;
  s.nStar = eta;
  // Read even while the check is hidden; it then still holds what Show put there, so the flag
  // survives the store.
  s.BalcShad = in.Checked(IDC_BALCONY) ? 1 : 0;
  record.Acti = in.Checked(IDC_MOVABLE) ? 1 : 0;
  StoreRemarks(record, in, IDC_REMARK, IDC_MAKER);
  return true;
}

// ---- CPageShutterShade

void CPageShutterShade::Show(const CPrExtShadeData& record) {
  const CPrShutterShading& s = record.Shutter;
  ShowOrientation(*this, s.Type);
  SetNumber(IDC_A, s.Extrude);
  // Derived from spacing and droop, so the field is read-only and StoreFields skips it. With B+C
  // 100 and C 40 it shows 60.
  SetNumber(IDC_B, s.CalcNetSpacing());
  SetNumber(IDC_C, s.Droop);
  SetNumber(IDC_BC, s.Spacing);
  SetNumber(IDC_ETA, EtaFromThousandths(s.iCount));
  if (auto* b = dynamic_cast<CEdit*>(GetDlgItem(IDC_B)))
    b->SetReadOnly(true);
  ShowRemarks(record, IDC_REMARK, IDC_MAKER);
}

bool CPageShutterShade::StoreFields(CPrExtShadeData& record, CShadeFieldReader& in) {
  const double a = in.Number(IDC_A), c = in.Number(IDC_C), bc = in.Number(IDC_BC), eta = in.Number(IDC_ETA);
  if (in.Failed())
    return false;
  CPrShutterShading& s = record.Shutter;
  s.Type = StoredOrientation(in, s.Type);
  s.Extrude = a;
  s.Droop = c;
  s.Spacing = bc;
  s.iCount = EtaToThousandths(eta);
  StoreRemarks(record, in, IDC_REMARK, IDC_MAKER);
  return true;
}

// Leaving A, C or B+C passes the page through a scratch record, which brings B up to date. The
// page's own record is not touched until Store.
bool CPageShutterShade::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (IsFocusLost(wParam, {IDC_A, IDC_C, IDC_BC})) {
    Reshow();
    return true;
  }
  return CShadePage::OnCommand(wParam, lParam);
}

// ---- CPageShutterShade2

double CPageShutterShade2::SlatProjection(double width) { return std::trunc(std::numbers::sqrt3 / 2.0 * width); }

double CPageShutterShade2::SlatDroop(double width) { return std::trunc(width / 2.0); }

void CPageShutterShade2::Show(const CPrExtShadeData& record) {
  const CPrShutterShading& s = record.Shutter;
  double width = s.InitDist;
  double eta = EtaFromThousandths(s.iCount);
  // Without a slat width of its own, the louvre gets one from projection and droop: 86 and 50 give
  // about 99.5, shown as 99.
  if (width < kNoSlatWidth) {
    width = std::trunc(std::hypot(s.Extrude, s.Droop));
    eta = 0.0;
  }
  ShowOrientation(*this, s.Type);
  SetNumber(IDC_WIDTH, width);
  SetNumber(IDC_SPACING, s.Spacing);
  SetNumber(IDC_ETA, eta);
  ShowRemarks(record, IDC_REMARK, IDC_MAKER);
}

bool CPageShutterShade2::StoreFields(CPrExtShadeData& record, CShadeFieldReader& in) {
  const double width = in.Number(IDC_WIDTH), spacing = in.Number(IDC_SPACING), eta = in.Number(IDC_ETA);
  if (in.Failed())
    return false;
  CPrShutterShading& s = record.Shutter;
  s.Type = StoredOrientation(in, s.Type);
  // The width itself is kept, because A and C are cut to whole numbers and cannot give it back:
  // 100 would return as 99.
  s.InitDist = width;
  s.Spacing = spacing;
  // A and C are filled from the slat so that the record also holds the projection and droop form,
  // which CPageShutterShade shows.
  s.Extrude = SlatProjection(width);
  s.Droop = SlatDroop(width);
  s.iCount = EtaToThousandths(eta);
  StoreRemarks(record, in, IDC_REMARK, IDC_MAKER);
  return true;
}

// Because Reshow ends in Show, a width of 0 typed here counts as no slat width: the projection and
// droop stored from it are 0 too, so the width shows 0 and η* is reset to 0.
bool CPageShutterShade2::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (IsFocusLost(wParam, {IDC_WIDTH, IDC_SPACING})) {
    Reshow();
    return true;
  }
  return CShadePage::OnCommand(wParam, lParam);
}

// ---- CPageInputShade

void CPageInputShade::Show(const CPrExtShadeData& record) {
  const CPrUserInputShading& u = record.UserInput;
  SetNumber(IDC_SUMMER, u.GetSummerSC());
  SetNumber(IDC_WINTER, u.GetWinterSC_Value());
  // Derived, hence read-only and not read by StoreFields; 0.4 for summer and 0.8 for winter in
  // force show 0.6.
  SetNumber(IDC_AVERAGE, u.GetAvgSC());
  if (auto* average = dynamic_cast<CEdit*>(GetDlgItem(IDC_AVERAGE)))
    average->SetReadOnly(true);
  SetNumber(IDC_ETA, u.GetTransparency());
  CheckDlgButton(IDC_ALL_COVER, u.IfAllCoverSC() != 0 ? BST_CHECKED : BST_UNCHECKED);
  if (CWnd* cover = GetDlgItem(IDC_ALL_COVER))
    cover->ShowWindow(CVesStdSetting::g_stdSet.HasOtherExtFlag2(kAllCoverFlag) ? SW_SHOW : SW_HIDE);
  ShowRemarks(record, IDC_REMARK, IDC_MAKER);
}

bool CPageInputShade::StoreFields(CPrExtShadeData& record, CShadeFieldReader& in) {
  const double summer = in.Number(IDC_SUMMER), winter = in.Number(IDC_WINTER), eta = in.Number(IDC_ETA);
  if (in.Failed())
    return false;
  CPrUserInputShading& u = record.UserInput;
  // These setters may refuse a value, unlike the plain assignments of the other pages. The store
  // still returns true, so a refused coefficient gives no message.
  u.SetSummerSC(summer);
  u.SetWinterSC(winter);
  u.SetTransparency(eta);
  u.SetIfAllCoverSC(in.Checked(IDC_ALL_COVER) ? 1 : 0);
  StoreRemarks(record, in, IDC_REMARK, IDC_MAKER);
  return true;
}

// Leaving either coefficient refreshes the average and replaces a value the setters refused. η* is
// not in the list, so leaving it does not refresh the page.
bool CPageInputShade::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (IsFocusLost(wParam, {IDC_SUMMER, IDC_WINTER})) {
    Reshow();
    return true;
  }
  return CShadePage::OnCommand(wParam, lParam);
}
