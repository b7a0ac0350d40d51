// CSubOriWinItemBase.h - what the dwelling and room window items of one orientation share: the
// orientation from the Chinese name, the quantity table search, the judging of one object by the
// value table, the record statuses, the listing choice and the texts of the orientation and record rows.
#pragma once

#include "rules/framework/CReportItem.h"
#include "rules/items/MissingFigures.h"
#include "rules/language/CRItemCheck.h"
#include "rules/language/CombineCheckStatus.h"

#include "foundation/XList.h"
#include "model/SCalMeanValue.h"

#include "VeskOrient.h"

#include <span>
#include <string>

class CSubOriWinItemBase : public CReportItem {
public:
  // The requirement shown for shading remarks unless the rule file sets "SubReq".
  static constexpr const char* kDefaultSubReq = "有可全遮蔽的外遮阳";

  // "LOWERTYPES" and "SubReq" (texts) besides the base's; false for a value of another kind.
  bool InitAttribsFromStatement() override;

  const std::string& GetOriName() const { return m_sOriName; }
  Vesk::OrientType GetOrient() const { return m_orient; }
  int GetBayWinMode() const { return m_iBayWinMode; }
  const std::string& GetLowerTypes() const { return m_sLowerTypes; }
  const std::string& GetSubReq() const { return m_sSubReq; }

  // One quantity the item may check: the value attribute's prefix (the orientation follows), its
  // label, the second value's prefix and label (with their "限值-" limits), the window-selection mode
  // (-1: keep the current one), the bay-window kind and whether it restricts the means to bay windows.
  struct SWinQuantity {
    const char* value;
    const char* label;
    const char* value2;
    const char* label2;
    int winMode;
    int bayKind;
    bool bayOnly;
  };
  // The declared attributes of the quantity found (row null when none), and the window-selection
  // mode the rows tried up to it leave behind.
  struct SQuantityAttribs {
    const SWinQuantity* row = nullptr;
    const CRItemAttrib* value = nullptr;
    const CRItemAttrib* limit = nullptr;
    const CRItemAttrib* value2 = nullptr;
    const CRItemAttrib* limit2 = nullptr;
    int winMode = 0;
  };

protected:
  // The orientation held until a name gives one; the bay-window mode from the standard.
  explicit CSubOriWinItemBase(Vesk::OrientType orient);

  // The first row of `rows` whose value attribute of the orientation is declared; `winMode` is the
  // mode before the first row.
  SQuantityAttribs FindQuantity(std::span<const SWinQuantity> rows, int winMode) const;

  // The bay-window mode from the standard (1 with bay glass, else 0).
  static int StdBayWinMode();
  // The orientation from the Chinese name (the first of 东, 西, 南, 北 it holds); false, orientation
  // unchanged, when it holds none.
  bool TakeOrientFromName();
  // The window calculation mode for gathering an object's windows: the TYPEMODE of the window item two
  // levels up when it gives one (not -1), else `fallback`.
  int GatherWinMode(int fallback) const;

  // The object's attributes whose keys `isKey` accepts (those not given or to assign) from the object.
  // A K of the object's windows of the orientation, as the current window mode gathers them, is
  // missing when one of them lacks its K: the object's mean would read that window's K as 0.
  template <class Obj, class KeyTest> void ComputeObjectAttribs(Obj& object, KeyTest isKey) {
    SCalMeanValue windows;
    object.AddCalWinKSC(0, m_orient, windows, 0);
    const SElementFigures figures = ElementKFigures(windows);
    for (int i = 0; i < m_attribs.Length(); ++i) {
      CRItemAttrib& a = m_attribs[i];
      if (a.m_state == CRItemAttrib::kToAssign || a.m_state == CRItemAttrib::kGiven || !isKey(a.m_sKey))
        continue;
      SetStateFromAnswer(a, object.CalAttrib(a.m_sKey.c_str(), a.m_dValue), false);
      if (a.m_state == CRItemAttrib::kComputed)
        MarkMissingK(a, figures);
    }
  }
  // The value table judged on the attributes now held; a failure the trade-off may offset when the
  // item allows that.
  Vesk::CheckStatus JudgeByValueTable();

  // Records of a failed status (-1 or -3).
  static bool IsFailed(Vesk::CheckStatus s) { return s == Vesk::kCheckFailed || s == Vesk::kCheckFailedTradeOff; }
  // The records' statuses combined (0 without records).
  template <class Rec> static Vesk::CheckStatus CombinedStatus(const XList<Rec>& records) {
    Vesk::CheckStatus s = Vesk::kCheckNotNeeded;
    for (int i = 0; i < records.Length(); ++i)
      s = CombineCheckStatus(s, records[i].m_status);
    return s;
  }
  // The listing `number` asks for, the records' combined status being `status`: failing records only
  // when 0, or positive with a failing status; `count` the first records to visit of `length`.
  static void ChooseListing(Vesk::CheckStatus status, int number, int length, bool& failingOnly, int& count);
  // Copies of the records as ChooseListing picks them, at most `maxNumber` when positive.
  template <class Rec>
  static Vesk::CheckStatus CopyListed(const XList<Rec>& records, XList<Rec>& out, bool& onlyFailing, int number,
                                      int maxNumber) {
    const Vesk::CheckStatus status = CombinedStatus(records);
    int limit = 0;
    ChooseListing(status, number, records.Length(), onlyFailing, limit);
    if (maxNumber > 0 && maxNumber < limit)
      limit = maxNumber;
    int copied = 0;
    for (int i = 0; i < records.Length() && copied < limit; ++i) {
      if (onlyFailing && !IsFailed(records[i].m_status))
        continue;
      out.Append(new Rec(records[i]));
      ++copied;
    }
    return status;
  }

  // The orientation row (its title, the category name, into `path`); `item` set as the row's item.
  void AppendOrientRow(CRItemCheckList& rows, Vesk::CheckStatus status, std::string& path, CReportItem* item) const;
  // The row of one record: title "<path>\<name>", the object, the record's status; `item` as the row's.
  template <class Rec, class Obj>
  static void AppendObjectRow(CRItemCheckList& rows, const std::string& path, const std::string& name, Obj* object,
                              const Rec& rec, std::string value, std::string require, CReportItem* item) {
    auto* row = new CRItemCheck;
    row->m_sTitle = path + "\\" + name;
    row->m_object.SetObject(object);
    row->m_status = rec.m_status;
    row->m_sResult = StatusText(rec.m_status);
    row->m_sValue = std::move(value);
    row->m_sRequire = std::move(require);
    row->m_pItem = item;
    rows.Append(row);
  }
  // "<label>=<value>" and "<label><sign><limit> (窗墙比=<ratio>)", with ", <label2>=<value2>" and
  // ", <label2>≥<limit2>" when there is a second label.
  template <class Rec>
  static void ValueTexts(const Rec& rec, const std::string& label, const char* sign, const std::string& label2,
                         std::string& value, std::string& require) {
    value = label + "=" + rec.m_sValue;
    require = label + sign + rec.m_sLimit + " (窗墙比=" + rec.m_sWinRatio + ")";
    if (!label2.empty()) {
      value += ", " + label2 + "=" + rec.m_sValue2;
      require += ", " + label2 + "≥" + rec.m_sLimit2;
    }
  }
  // The record's value and limit texts from the quantity's attributes (limits at their value's
  // precision; a value beyond its limit with the decimals that tell it from it); the ratio from
  // `ratio` when declared (with the decimals that tell it from the band bounds it chose by), else
  // `ratioText()`. The first pair only with a value attribute.
  template <class Rec, class RatioText>
  void FillValueTexts(Rec& rec, const SQuantityAttribs& q, const CRItemAttrib* ratio, RatioText ratioText) const {
    if (q.value) {
      rec.m_sValue = FigureText(*q.value, q.limit, q.value->m_nPrec, true);
      if (q.limit)
        rec.m_sLimit = AttribText(*q.limit, q.value->m_nPrec);
      rec.m_sWinRatio = ratio ? BandRatioText(*ratio) : ratioText();
    }
    if (q.value2) {
      rec.m_sValue2 = FigureText(*q.value2, q.limit2, q.value2->m_nPrec, false);
      if (q.limit2)
        rec.m_sLimit2 = AttribText(*q.limit2, q.value2->m_nPrec);
    }
  }

  std::string m_sOriName;
  Vesk::OrientType m_orient;
  int m_iBayWinMode = 0;
  std::string m_sLowerTypes;
  std::string m_sSubReq = kDefaultSubReq;

private:
  // The attribute's value at `prec` decimals; "－" for a missing figure.
  static std::string AttribText(const CRItemAttrib& a, int prec);
  // The same beside its limit (at most when `upper`, else at least): beyond a limit with a value, with
  // the decimals that tell it from the limit.
  static std::string FigureText(const CRItemAttrib& a, const CRItemAttrib* limit, int prec, bool upper);
  // A room's ratio attribute where it chose the band of its limit (BandFigureText); "－" when missing.
  std::string BandRatioText(const CRItemAttrib& ratio) const;
  // The status word of a record row.
  static std::string StatusText(Vesk::CheckStatus s);
};
