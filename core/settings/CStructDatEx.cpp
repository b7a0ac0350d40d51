// CStructDatEx.cpp - the extra data of one construction of a project.
#include "settings/CStructDatEx.h"

#include "base/CArchive.h"
#include "base/CFileException.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "draftkernel/CMarkup.h"
#include "library/CompareFloat.h"
#include "library/TMatStruct.h"
#include "settings/CCurEnvSetting.h"
#include "settings/ProjectStdLink.h"
#include "settings/SettingsContext.h"
#include "settings/StoredNumber.h"

#include <cstdlib>

IMPLEMENT_SERIAL(CStructDatEx, CObject, 2)

int CStructDatEx::g_iVersion = 2;

namespace {

// The added resistances (m²·K/W) offered when the standard lists none.
const char* const kWallExR[] = {"0.0(无)", "0.2(浅色外饰面(ρ<0.6))", "0.3(东、西外遮阳墙体(透射比<0.5))"};
const char* const kRoofExR[] = {"0.0(无)",
                                "0.2(浅色外饰面(ρ<0.6))",
                                "0.5(内部有贴铝箔的封闭空气间层的屋顶)",
                                "0.45(用含水多孔材料做面层的屋面)",
                                "0.4(屋面蓄水)",
                                "0.3(屋面遮阳)",
                                "0.5(屋面有土或无土种植)"};

// Climate region 4: hot summer, warm winter.
constexpr int kHotSummerWarmWinter = 4;

bool IsDoorName(const std::string& u) {
  return u == "外门" || u == "开敞阳台外门" || u == "封闭阳台门" || u == "户门" || u == "内门";
}

// "(" at a position after the first character: the text after the first "(", less its last
// character (when `onlyIfClosing`, only when that is ")"); false when there is no such "(".
bool DescAfterParen(const std::string& text, std::string& desc, bool onlyIfClosing) {
  const size_t open = text.find('(');
  if (open == std::string::npos || open == 0)
    return false;
  desc = text.substr(open + 1);
  if (!desc.empty() && (!onlyIfClosing || desc.back() == ')')) {
    // One whole character: the UTF-8 continuation bytes, then the byte that leads them.
    while (desc.size() > 1 && (static_cast<unsigned char>(desc.back()) & 0xC0) == 0x80)
      desc.pop_back();
    desc.pop_back();
  }
  return true;
}
} // namespace

bool IsExRCounted() {
  const CCurEnvSetting* env = GetCurEnvSettingPtr();
  if (!env || env->GetRegionType() == kHotSummerWarmWinter)
    return true;
  return !StdAddR(0).empty() || !StdAddR(1).empty();
}

CStructDatEx::CStructDatEx(long id, int autoCal) : m_id(id), m_bAutoCal(autoCal != 0) {}

int CStructDatEx::FindById(const CStructDatEx* item, const void* key) {
  const long k = *static_cast<const long*>(key);
  return k == item->m_id ? 0 : (k > item->m_id ? 1 : -1);
}

void CStructDatEx::GetValidExR(std::vector<std::string>& list, int kind) {
  list = StdAddR(kind);
  if (!list.empty())
    return;
  if (kind == 0)
    list.assign(std::begin(kWallExR), std::end(kWallExR));
  else
    list.assign(std::begin(kRoofExR), std::end(kRoofExR));
}

double CStructDatEx::GetExRVal() const { return IsExRCounted() ? m_dExRVal : 0.0; }

std::string CStructDatEx::GetExR() const {
  if (!IsExRCounted())
    return "0.0(无)";
  std::string number = "0.0";
  if (m_dExRVal > 0.001) {
    number = FormatFixed(m_dExRVal, 2);
    while (!number.empty() && number.back() == '0')
      number.pop_back();
  }
  return number + "(" + m_sExRDesc + ")";
}

void CStructDatEx::SetExR(const std::string& text) {
  m_dExRVal = AtofC(text);
  if (!DescAfterParen(text, m_sExRDesc, true))
    m_sExRDesc = text;
}

bool CStructDatEx::ByRou() const { return m_sExRDesc.find("ρ") != std::string::npos; }

double CStructDatEx::GetRouVal(const TMatStruct& st, bool corr) const {
  const std::string& u = st.GetUsageName();
  if (!m_bDefRou && m_dRouVal >= -0.0001) {
    double rho = m_dRouVal;
    if (!IsDoorName(u) && corr)
      StdModiSolAbsorbCoe(rho);
    return rho;
  }
  const CCurEnvSetting* env = GetCurEnvSettingPtr();
  if (!env)
    return 0.0;
  if (u == "屋顶" || u == "周边屋顶" || u == "屋顶防火隔离带" || u == "凸窗顶板")
    return env->_GetRoofAbsorbCo(corr);
  if (IsDoorName(u))
    return env->_GetDoorAbsorbCo();
  return env->_GetWallAbsorbCo(corr);
}

std::string CStructDatEx::GetRou(const TMatStruct& st, bool corr) const {
  std::string text = FormatFixed(GetRouVal(st, corr), 2);
  if (!m_bDefRou && m_dRouVal >= 0) {
    if (!m_sRouDesc.empty())
      text += "(" + m_sRouDesc + ")";
  } else {
    text += "[默认]";
  }
  return text;
}

void CStructDatEx::SetRou(const std::string& text) {
  m_dRouVal = AtofC(text);
  const size_t mark = text.find("[默认]");
  m_bDefRou = mark != std::string::npos && mark > 0;
  m_sRouDesc.clear();
  DescAfterParen(text, m_sRouDesc, false);
}

void CStructDatEx::SetRouValue(double rho) {
  m_dRouVal = rho;
  m_bDefRou = rho < 0;
  m_sRouDesc.clear();
}

bool CStructDatEx::IsSameWith(const CStructDatEx& o) const {
  return CompareFloat(m_dExRVal, o.m_dExRVal, 3) == 0 && m_bDefRou == o.m_bDefRou &&
         CompareFloat(m_dRouVal, o.m_dRouVal, 3) == 0 && m_sExRDesc == o.m_sExRDesc && m_sRouDesc == o.m_sRouDesc;
}

void CStructDatEx::SaveTo(CMarkup& xml) const {
  xml.AddChildElem("ID", StrFormat("%d", static_cast<int>(m_id)));
  xml.AddChildElem("AutoCal", StrFormat("%d", m_bAutoCal ? 1 : 0));
  xml.AddChildElem("ExRDesc", m_sExRDesc);
  xml.AddChildElem("ExRVal", StrFormat("%g", m_dExRVal));
  if (!m_sRouDesc.empty())
    xml.AddChildElem("RouDesc", m_sRouDesc);
  if (m_dRouVal >= 0)
    xml.AddChildElem("RouVal", StrFormat("%g", m_dRouVal));
  if (!m_bDefRou)
    xml.AddChildElem("DefRou", "0");
}

void CStructDatEx::LoadFrom(CMarkup& xml) {
  xml.ResetChildPos();
  // Every number was written as one: another text is damage (StoredNumber.h). A switch is 0 or 1.
  const auto real = [&](const char* name) { return StoredReal(StrFormat("构造附加数据%s", name), xml.GetChildData()); };
  const auto integer = [&](const char* name) { return StoredInt(StrFormat("构造附加数据%s", name), xml.GetChildData()); };
  if (xml.FindChildElem("ID"))
    m_id = integer("ID");
  if (xml.FindChildElem("AutoCal"))
    m_bAutoCal = integer("AutoCal") != 0;
  if (xml.FindChildElem("ExRDesc"))
    m_sExRDesc = xml.GetChildData();
  if (xml.FindChildElem("ExRVal"))
    m_dExRVal = real("ExRVal");
  // Each element is looked for after the last one found; a failed search leaves the position.
  m_sRouDesc = xml.FindChildElem("RouDesc") ? xml.GetChildData() : std::string();
  m_dRouVal = xml.FindChildElem("RouVal") ? real("RouVal") : -1.0;
  m_bDefRou = xml.FindChildElem("DefRou") ? integer("DefRou") != 0 : true;
}

void CStructDatEx::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << g_iVersion << static_cast<int>(m_id) << m_bAutoCal << m_sExRDesc << m_dExRVal << m_sRouDesc << m_dRouVal;
    return;
  }
  int version = 0;
  ar >> version;
  if (version > g_iVersion)
    throw CFileException(CFileException::none);
  int id = 0;
  ar >> id >> m_bAutoCal >> m_sExRDesc >> m_dExRVal;
  m_id = id;
  if (version >= 2)
    ar >> m_sRouDesc >> m_dRouVal;
}
