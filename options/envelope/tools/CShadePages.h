// CShadePages.h - the four kinds of page of the shading type sheet: no shading ("无遮阳"), the flat
// plate ("平板遮阳"), the louvre in its two forms ("百叶遮阳": blade projection, droop and spacing;
// or slat width and spacing, for standards whose external-shading method is neither 0 nor 2) and
// the given coefficients ("活动遮阳").
//
// Lengths are drawing units (mm); the louvre's η* is kept in thousandths (round-down of η* x 1000,
// -1 when not set, shown as 0).
#pragma once

#include "tools/CShadePage.h"

class CPageNonShade : public CShadePage {
public:
  static constexpr UINT IDD = 10202;
  CPageNonShade() : CShadePage(IDD, 0) {}
};

class CPageSlabShade : public CShadePage {
public:
  static constexpr UINT IDD = 10203;
  static constexpr int IDC_AH = 10020, IDC_EH = 10021, IDC_AV = 10022, IDC_EV = 10023, IDC_DH = 10024;
  static constexpr int IDC_ETA = 10025, IDC_MOVABLE = 10096, IDC_REMARK = 10046, IDC_MAKER = 10047;
  static constexpr int IDC_BALCONY = 10192;

  CPageSlabShade() : CShadePage(IDD, 1) {}
  // The check "活动遮阳" is hidden and keeps the record's value; "阳台板遮阳" is shown only for the
  // standards of the active building envelope series.
  void Show(const CPrExtShadeData& record) override;

protected:
  bool StoreFields(CPrExtShadeData& record, CShadeFieldReader& in) override;
};

class CPageShutterShade : public CShadePage {
public:
  static constexpr UINT IDD = 10204;
  static constexpr int IDC_HORIZONTAL = 10041, IDC_VERTICAL = 10042, IDC_A = 10043, IDC_B = 10046;
  static constexpr int IDC_C = 10047, IDC_BC = 10048, IDC_ETA = 10025, IDC_REMARK = 10052, IDC_MAKER = 10051;

  CPageShutterShade() : CShadePage(IDD, 2) {}
  // B shows the net spacing max(B+C - C, 0), which is never stored.
  void Show(const CPrExtShadeData& record) override;

protected:
  bool StoreFields(CPrExtShadeData& record, CShadeFieldReader& in) override;
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;
};

class CPageShutterShade2 : public CShadePage {
public:
  static constexpr UINT IDD = 10205;
  static constexpr int IDC_HORIZONTAL = 10041, IDC_VERTICAL = 10042, IDC_WIDTH = 10043, IDC_SPACING = 10048;
  static constexpr int IDC_ETA = 10025, IDC_REMARK = 10052, IDC_MAKER = 10051;
  // Below this (drawing units) a louvre has no slat width of its own.
  static constexpr double kNoSlatWidth = 0.0001;

  CPageShutterShade2() : CShadePage(IDD, 2) {}
  // A louvre without slat width shows the slat of its projection and droop: width = whole part of
  // sqrt(A² + C²), and η* 0.
  void Show(const CPrExtShadeData& record) override;
  // The slat form of a louvre of slat width w: A = whole part of sqrt(3)/2 x w, C = whole part of
  // w/2 (the slat at 30° below the horizontal).
  static double SlatProjection(double width);
  static double SlatDroop(double width);

protected:
  // Slat width and spacing (B+C) from the fields, A and C from the slat width.
  bool StoreFields(CPrExtShadeData& record, CShadeFieldReader& in) override;
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;
};

class CPageInputShade : public CShadePage {
public:
  static constexpr UINT IDD = 10206;
  static constexpr int IDC_SUMMER = 10066, IDC_WINTER = 10068, IDC_AVERAGE = 10070, IDC_REMARK = 10046;
  static constexpr int IDC_MAKER = 10047, IDC_ALL_COVER = 10191, IDC_ETA = 10025;
  // The second extension flag of the standard that lets given coefficients cover a window whole.
  static constexpr int kAllCoverFlag = 1;

  CPageInputShade() : CShadePage(IDD, 3) {}
  // The average is (summer + the winter coefficient in force) / 2.
  void Show(const CPrExtShadeData& record) override;

protected:
  // A coefficient or η* outside 0..1 (to three decimals) is not taken: the record keeps its value.
  bool StoreFields(CPrExtShadeData& record, CShadeFieldReader& in) override;
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;
};

// The louvre's η* from thousandths (a value not set, -1, is 0) and to them (round-down).
double EtaFromThousandths(int thousandths);
int EtaToThousandths(double eta);
