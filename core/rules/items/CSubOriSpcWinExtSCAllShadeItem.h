// CSubOriSpcWinExtSCAllShadeItem.h - the room check of one orientation for external shading that
// covers the windows fully or is movable ("SubOriSpcWinExtSCAllShade"): each main room (and on
// request each closed balcony) with exterior windows facing the orientation gets a record whose
// remark the rule file's shading attribute gives ("有", "无", or "无" without requirement).
#pragma once

#include "rules/items/CSubOriSpcWinOverallItem.h"

class CSubOriSpcWinExtSCAllShadeItem : public CSubOriSpcWinOverallItem {
  DECLARE_DYNAMIC(CSubOriSpcWinExtSCAllShadeItem)

public:
  CSubOriSpcWinExtSCAllShadeItem() = default;
  ~CSubOriSpcWinExtSCAllShadeItem() override = default;

  // "ChkClosedBalc" (an integer) besides the base's; false for another kind of value.
  bool InitAttribsFromStatement() override;
  // The base's opening steps, then one record per main room (closed balcony) with windows of the
  // orientation. False, without records, when the evaluation failed, no orientation was found or
  // none of the eight full-cover and movable shading keys is declared.
  bool EvaluateAttrib(SEBuilding& building) override;

  int GetChkClosedBalc() const { return m_iChkClosedBalc; }

protected:
  // As the base's, except that a "有" or "无" remark is always shown as itself and other rows read
  // "<label>＜<limit> (窗墙比=<ratio>)".
  void AppendRecordRow(CRItemCheckList& rows, const std::string& path, const CSpcWinKDat& rec) const override;

private:
  int m_iChkClosedBalc = 0; // non-zero: closed balconies are judged too; 1: under closed-balcony mode 1
};
