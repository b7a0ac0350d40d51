// COpeningType.cpp - a kind of window, curtain wall or door of a project.
#include "settings/COpeningType.h"

#include "base/AdsOut.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "draftkernel/CMarkup.h"
#include "settings/CVesStdSetting.h"
#include "settings/OpeningSealGrades.h"
#include "settings/SettingsContext.h"
#include "settings/StoredNumber.h"

#include <cmath>

IMPLEMENT_SERIAL(COpeningType, CObject, 1)

int COpeningType::g_iVersion = 1;

namespace {

// Openable dimensions below this count as none.
constexpr double kOpenDimNull = 1e-5;

// A standard's seal key of 1 selects the newer grading.
bool NewWinGrading() { return CVesStdSetting::g_stdSet.GetWinSealSelector() == 1; }
bool NewCurtGrading() { return CVesStdSetting::g_stdSet.GetCurtSealSelector() == 1; }

unsigned char Level(int level) { return static_cast<unsigned char>(level); }

} // namespace

void COpeningType::Serialize(CArchive&) {}

bool COpeningType::SetStructId(int id) {
  if (id < -1 || id > kMaxStructId)
    return false;
  m_wStructId = static_cast<unsigned short>(id < 0 ? 0 : id);
  return true;
}

bool COpeningType::SetGlazType(int type) {
  if (type < 0 || type > 0xFF)
    return false;
  m_byGlazType = static_cast<unsigned char>(type);
  return true;
}

// ---- Seal levels ----

unsigned char COpeningType::GetOldSealLevelWin() const {
  return Level(SealLevelOfFlows(ESealGrading::WinOld5, m_dFlowPerLen, m_dFlowPerArea));
}

void COpeningType::SetOldSealLevelWin(int level) {
  const SSealGrade& row = SealGradeOfLevel(ESealGrading::WinOld5, level);
  SetFlowPerLen(row.flowPerLen);
  SetFlowPerArea(row.second);
}

unsigned char COpeningType::GetNewSealLevelWin() const {
  return Level(SealLevelOfFlows(ESealGrading::WinNew8, m_dFlowPerLen, m_dFlowPerArea));
}

void COpeningType::SetNewSealLevelWin(int level) {
  const SSealGrade& row = SealGradeOfLevel(ESealGrading::WinNew8, level);
  SetFlowPerLen(row.flowPerLen);
  SetFlowPerArea(row.second);
}

unsigned char COpeningType::GetOldSealLevelCurt() const {
  // The older curtain-wall grades share their opening-part limits with the older window grades.
  return Level(SealLevelOfFlow(ESealGrading::WinOld5, m_dFlowPerLen));
}

void COpeningType::SetOldSealLevelCurt(int level) {
  const SSealGrade& row = SealGradeOfLevel(ESealGrading::CurtOld5, level);
  SetFlowPerLen(row.flowPerLen);
  SetFlowPerLenFixed(row.second);
}

unsigned char COpeningType::GetNewSealLevelCurt() const {
  return Level(SealLevelOfFlow(ESealGrading::CurtNew4, m_dFlowPerLen));
}

void COpeningType::SetNewSealLevelCurt(int level) {
  const SSealGrade& row = SealGradeOfLevel(ESealGrading::CurtNew4, level);
  SetFlowPerLen(row.flowPerLen);
  SetFlowPerArea(row.second);
}

unsigned char COpeningType::GetOldSealLevel() const {
  return m_byGlazType == GT_CURTAIN_WALL ? GetOldSealLevelCurt() : GetOldSealLevelWin();
}

void COpeningType::SetOldSealLevel(int level) {
  if (m_byGlazType == GT_CURTAIN_WALL)
    SetOldSealLevelCurt(level);
  else
    SetOldSealLevelWin(level);
}

unsigned char COpeningType::GetNewSealLevel() const {
  return m_byGlazType == GT_CURTAIN_WALL ? GetNewSealLevelCurt() : GetNewSealLevelWin();
}

void COpeningType::SetNewSealLevel(int level) {
  if (m_byGlazType == GT_CURTAIN_WALL)
    SetNewSealLevelCurt(level);
  else
    SetNewSealLevelWin(level);
}

unsigned char COpeningType::GetSealLevelWin() const {
  return NewWinGrading() ? GetNewSealLevelWin() : GetOldSealLevelWin();
}

void COpeningType::SetSealLevelWin(int level) {
  if (NewWinGrading())
    SetNewSealLevelWin(level);
  else
    SetOldSealLevelWin(level);
}

unsigned char COpeningType::GetSealLevelCurt() const {
  return NewCurtGrading() ? GetNewSealLevelCurt() : GetOldSealLevelCurt();
}

void COpeningType::SetSealLevelCurt(int level) {
  if (NewCurtGrading())
    SetNewSealLevelCurt(level);
  else
    SetOldSealLevelCurt(level);
}

unsigned char COpeningType::GetSealLevel() const {
  return m_byGlazType == GT_CURTAIN_WALL ? GetSealLevelCurt() : GetSealLevelWin();
}

void COpeningType::SetSealLevel(int level) {
  if (m_byGlazType == GT_CURTAIN_WALL)
    SetSealLevelCurt(level);
  else
    SetSealLevelWin(level);
}

// ---- Other operations ----

std::string COpeningType::GetFlowRefusal() const {
  std::string text;
  for (const auto& [code, refused] : {std::pair{"q1", &m_sRefusedFlowPerLen}, std::pair{"q2", &m_sRefusedFlowPerArea}})
    if (*refused)
      text += (text.empty() ? "" : "、") + std::string(code) + "“" + **refused + "”";
  return text;
}

bool COpeningType::IsOpenAreaNull() const {
  // Written so that a NaN dimension also counts as none.
  return !(m_dOpenLen >= kOpenDimNull) && !(m_dOpenWidth >= kOpenDimNull);
}

double COpeningType::FrameEffect2Scale(int code) {
  switch (code) {
  case 1:
    return 0.8;
  case 2:
    return 0.7;
  default:
    return 1.0;
  }
}

double COpeningType::GetGapCo() const { return SealGapCoOfOldLevel(GetOldSealLevel()); }

bool COpeningType::Upd2Opm(AcDbEntity* entity) const {
  ISettingsContext* context = g_SettingsContext.Get("the property record of a door or window");
  return context && context->SetOpeningRecord(entity, GetStructId(), m_sGapLen, GetGapCo());
}

int COpeningType::CompareByLabel(const COpeningType* type, const void* key) {
  return type->m_sLabel.compare(*static_cast<const std::string*>(key));
}

// ---- XML ----

void COpeningType::SaveTo(CMarkup& xml) const {
  xml.AddElem("Label", m_sLabel);
  xml.AddElem("OpenRatio", StrFormat("%g", m_dOpenRatio));
  xml.AddElem("OpenLen", StrFormat("%g", m_dOpenLen));
  xml.AddElem("OpenWidth", StrFormat("%g", m_dOpenWidth));
  xml.AddElem("FrameEffect", StrFormat("%d", m_iFrameEffect));
  xml.AddElem("GlsDistExt", StrFormat("%g", m_dGlsDistExt));
  xml.AddElem("SealLevel", StrFormat("%d", static_cast<int>(GetOldSealLevel())));
  xml.AddElem("GlazType", StrFormat("%d", static_cast<int>(m_byGlazType)));
  xml.AddElem("StructId", StrFormat("%d", static_cast<int>(m_wStructId)));
  xml.AddElem("sGapLen", m_sGapLen);
  // A flow refused when read is written as the record had it: never a figure it did not hold.
  const auto flow = [](double value, const std::optional<std::string>& refused) {
    return refused ? *refused : StrFormat("%g", value);
  };
  xml.AddElem("FlowPerLen", flow(m_dFlowPerLen, m_sRefusedFlowPerLen));
  xml.AddElem("FlowPerArea", flow(m_dFlowPerArea, m_sRefusedFlowPerArea));
  xml.AddElem("FlowPerLenFixed", flow(m_dFlowPerLenFixed, m_sRefusedFlowPerLenFixed));
}

bool COpeningType::LoadFrom(CMarkup& xml, const std::string& source) {
  // Each element is looked for after the last one found; a failed search leaves the position. A
  // number written as one that is not one is damage (StoredNumber.h); the flows are read below.
  const auto where = [&](const char* name) {
    return StrFormat("%s门窗类型\"%s\"的%s", source.empty() ? std::string() : source + "：", m_sLabel, name);
  };
  const auto integer = [&](const char* name) { return StoredInt(where(name), xml.GetData()); };
  auto real = [&](const char* name, double& field) {
    if (xml.FindElem(name))
      field = StoredReal(where(name), xml.GetData());
  };
  if (xml.FindElem("Label"))
    m_sLabel = xml.GetData();
  real("OpenRatio", m_dOpenRatio);
  real("OpenLen", m_dOpenLen);
  real("OpenWidth", m_dOpenWidth);
  if (xml.FindElem("FrameEffect"))
    m_iFrameEffect = integer("FrameEffect");
  real("GlsDistExt", m_dGlsDistExt);
  xml.FindElem("newSeal"); // an older grading switch, superseded by the standard's keys
  // Files that predate the level hold grade 4 openings.
  const int level = xml.FindElem("SealLevel") ? integer("SealLevel") : 4;

  bool whole = true;
  if (xml.FindElem("GlazType")) {
    const int type = integer("GlazType");
    if (!SetGlazType(type)) {
      adsout << StrFormat("\n 门窗类型\"%s\"的玻璃类型%d无效，保留原值%d。", m_sLabel, type,
                          static_cast<int>(m_byGlazType));
      whole = false;
    }
  }
  if (xml.FindElem("StructId")) {
    const int id = integer("StructId");
    if (!SetStructId(id)) {
      adsout << StrFormat("\n 门窗类型\"%s\"的构造编号%d超出范围(0~%d)，保留原编号%d。", m_sLabel, id, kMaxStructId,
                          GetStructId());
      whole = false;
    }
  }
  // The joint length: the text, else the older value in metres written in millimetres.
  if (xml.FindElem("sGapLen"))
    m_sGapLen = xml.GetData();
  else if (xml.FindElem("GapLen"))
    m_sGapLen = StrFormat("%g", StoredReal(where("GapLen"), xml.GetData()) * 1000);
  else
    m_sGapLen = std::string(1, '0'); // (not = "0": GCC 12 warns falsely of an overlap there)

  SetOldSealLevel(level);
  // Flows stored with the record are the measured ones: they replace those of the level. Each is read
  // whole; a text that is no finite non-negative number is refused and kept as written.
  const auto flow = [&](const char* name, const char* code, double& field, std::optional<std::string>& refused) {
    if (!xml.FindElem(name))
      return;
    const std::string text = xml.GetData();
    double v = 0.0;
    if (ParseDouble(text, v) && std::isfinite(v) && v >= 0.0) {
      field = v;
      refused.reset();
      return;
    }
    refused = text;
    adsout << StrFormat("\n %s门窗类型\"%s\"的%s（%s）“%s”不是有限的非负数，未取；其气密性检查为“未知结论”。",
                        source.empty() ? std::string() : source + "：", m_sLabel, code, name, text);
    whole = false;
  };
  flow("FlowPerLen", "q1", m_dFlowPerLen, m_sRefusedFlowPerLen);
  flow("FlowPerArea", "q2", m_dFlowPerArea, m_sRefusedFlowPerArea);
  flow("FlowPerLenFixed", "固定部分q1", m_dFlowPerLenFixed, m_sRefusedFlowPerLenFixed);
  return whole;
}
