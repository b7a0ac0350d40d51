// CRSkyItems.cpp - the skylight check items.
#include "rules/items/CRSkyItems.h"

#include "rules/items/ItemRowText.h"
#include "rules/items/MissingFigures.h"

#include "model/SEBuilding.h"

#include "base/Text.h"
#include "draftkernel/Ftoa.h"

Vesk::CheckStatus CRSkyItemBase::DoValidate(CRItemCheckList& rows, SEBuilding* building) {
  if (m_validation.m_iReq == 0)
    return Vesk::kCheckNotNeeded;
  // Skylights the building has are never "无": one without K of its own leaves the K missing, and
  // every judgement on it undetermined.
  SElementFigures sky;
  if (building)
    sky = WindowKFigures(*building, Vesk::kUp);
  for (int i = 0; i < m_attribs.Length(); ++i)
    if (m_attribs[i].m_sKey.rfind("天窗K", 0) == 0)
      MarkMissingK(m_attribs[i], sky);
  if (!building || (!sky.present && building->GetAttribFlag("天窗K") == 0)) {
    auto* row = new CRItemCheck;
    row->m_sTitle = RowTitle();
    row->m_sValue = "无";
    row->m_sRequire = StripMarkers(m_validation.m_sDesc); // no requirement computed: no markers
    row->m_sResult = "无";
    row->m_status = Vesk::kCheckNotNeeded;
    row->m_pItem = this;
    rows.Append(row);
    return Vesk::kCheckNotNeeded;
  }
  CRItemCheckList own;
  const Vesk::CheckStatus status = CReportItem::DoValidate(own, building);
  if (status != Vesk::kCheckNotNeeded && own.Length() == 1) {
    std::string text;
    if (SkyValueText(text))
      own[0].m_sValue = text;
  }
  rows << own;
  return status;
}

bool CRSkyItemBase::RatioValueText(const char* desc, std::string& text) const {
  CRVarableList vars;
  AppendParameters(vars);
  const CRVarable* v = vars.FindVarByDesc(desc);
  double value = 0.0;
  if (!v || !v->EvaluateAs(vars, value))
    return false;
  text = TableFigureText(*this, vars, v->GetName(), value, v->GetPrecision());
  return true;
}

bool CRSkyWinTypeItem::InitAttribsFromStatement() {
  const bool ok = CReportItem::InitAttribsFromStatement();
  return ReadIntSettings({{"CHECK", &m_iCheckMode}, {"LIST", &m_iListMode}}) && ok;
}

bool CRSkyRatioItem::SkyValueText(std::string& text) const {
  if (!RatioValueText("天窗屋顶比", text))
    return false;
  const CRItemAttrib* room = FindAttribByKey("房间天窗屋顶比");
  if (!room || (!room->HasValue() && room->m_state != CRItemAttrib::kMissing))
    return true;
  // Beside the limit the check compares the room with, a room above it reads apart from it.
  CRVarableList vars;
  AppendParameters(vars);
  const std::string name = room->m_sBrief.empty() ? room->m_sKey : room->m_sBrief;
  text += "; 最不利房间=" + (room->HasValue() ? TableFigureText(*this, vars, name, room->m_dValue, room->m_nPrec)
                                              : std::string(kMissingFigure));
  return true;
}

int CRSkyWinTypeItem::IfHasSHGCItem() const { return FindAttribByKey("天窗SHGC") ? 1 : 0; }

bool CRSkyWinTypeItem::SkyValueText(std::string& text) const {
  text.clear();
  CRVarableList vars;
  AppendParameters(vars);
  for (const char* key : {"天窗K", "天窗SC", "天窗SHGC"}) {
    const CRItemAttrib* a = FindAttribByKey(key);
    if (!a)
      continue;
    if (!text.empty())
      text += "; ";
    // Each figure beside the limit the check compares it with (SHGC=0.404 beside SHGC≤0.40).
    text += a->m_sBrief + "=" +
            (a->m_state == CRItemAttrib::kMissing ? std::string("－")
                                                    : TableFigureText(*this, vars, a->m_sBrief, a->m_dValue, a->m_nPrec));
  }
  return true;
}
