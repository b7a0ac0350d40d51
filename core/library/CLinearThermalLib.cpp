// CLinearThermalLib.cpp - reading a standard's linear thermal bridge library and filling records
// from it.
#include "library/CLinearThermalLib.h"
#include "library/CLinearThermalData.h"

#include "library/CLinearThermal.h"
#include "settings/CStdSubPath.h"
#include "settings/CVesStdSetting.h"

#include "base/AppPaths.h"
#include "base/NumberText.h"
#include "draftkernel/CMarkup.h"

namespace {
constexpr const char* kRoot = "LinearThermalLib";
} // namespace

void CLinearThermalLib::LoadFrom(CMarkup& xml) {
  m_groups.Reset();
  xml.ResetPos();
  if (!xml.FindElem(kRoot))
    return;
  m_iCode = static_cast<int>(LinearThermalNumber(xml, "Code", 0.0, true).value_or(0.0));
  xml.IntoElem();
  while (xml.FindElem("Group")) {
    auto* group = new CLinearThermalGroup;
    group->LoadFrom(xml);
    m_groups.Append(group);
  }
  xml.OutOfElem();
}

bool CLinearThermalLib::LoadFrom(std::string_view path) {
  m_groups.Reset();
  m_error.clear();
  CMarkup xml;
  if (!xml.Load(path)) {
    m_error = xml.GetError().empty() ? std::string(path) + ": 无法读取线性热桥库文件" : xml.GetError();
    return false;
  }
  xml.ResetPos();
  if (!xml.FindElem(kRoot)) {
    // An XML file of another kind is no library: an empty one would pass for a library without
    // bridges and give every bridge a ψ of 0.
    m_error = std::string(path) + ": 不是线性热桥库文件（没有 LinearThermalLib 元素）";
    return false;
  }
  LoadFrom(xml);
  return true;
}

bool CLinearThermalLib::LoadFrom(const CVesStdSetting* standard) { return LoadFrom(kBridgeLibrary, standard); }

bool CLinearThermalLib::LoadFrom(int selector, const CVesStdSetting* standard) {
  m_groups.Reset();
  m_error.clear();
  const CVesStdSetting& stdSet = standard ? *standard : CVesStdSetting::g_stdSet;
  const bool coefficients = selector == kCorrectionCoefficients;
  const std::string name = coefficients ? stdSet.GetLTCoefFileName() : stdSet.GetLinearThermalLib();
  const char* key = coefficients ? "线性热桥修正系数文件" : "线性热桥库";
  if (name.empty()) {
    m_error = "标准“" + stdSet.GetStdName() + "”未指定" + key + "（标准文件的“" + key + "”项为空）";
    return false;
  }
  // The name comes from the standard file: it may not leave the standards' folder.
  std::string path;
  if (!ResolveInside(g_sAppRoot + "sys/std", name, path)) {
    m_error = std::string(key) + "“" + name + "”不在标准目录 sys\\std 内";
    return false;
  }
  if (!FileExists(path)) {
    CareStdSubPathCS(path, stdSet.GetStdName(), 0, name.c_str());
    if (path.empty() || !FileExists(ResolvePath(path))) {
      m_error = std::string(key) + "文件“" + name + "”不存在（sys\\std 及标准的子目录）";
      return false;
    }
    path = ResolvePath(path);
  }
  return LoadFrom(std::string_view(path));
}

void CLinearThermalLib::SaveTo(CMarkup& xml) const {
  xml.ResetPos();
  xml.AddElem(kRoot);
  xml.SetAttrib("Code", m_iCode);
  xml.IntoElem();
  for (int i = 0; i < m_groups.Length(); ++i)
    m_groups[i].SaveTo(xml);
  xml.OutOfElem();
}

CLinearThermalGroup* CLinearThermalLib::FindGroup(int bridgeType) const {
  for (int i = 0; i < m_groups.Length(); ++i)
    if (m_groups[i].GetType() == bridgeType)
      return &m_groups[i];
  return nullptr;
}

CLinearThermalGroup* CLinearThermalLib::FindGroup(CLinearThermalType::HeatType heatType) const {
  return FindGroup(CLinearThermalType::kHeatTypeBase + static_cast<int>(heatType));
}

double CLinearThermalLib::FindItem(int heatType, int bridgeType, std::string_view indexName, double thick) const {
  const CLinearThermalGroup* group = FindGroup(bridgeType);
  const CLinearThermalItem* item = group ? group->FindItem(heatType, indexName) : nullptr;
  return item ? item->GetLK(thick) : 0.0;
}

bool CLinearThermalLib::InitLinearThermal(CLinearThermal& record, double thick, int heatType) const {
  if (record.GetCode() < 0)
    return false;
  CLinearThermal copy = record;
  copy.SetCode(m_iCode);
  bool filled = false;
  for (int i = 0; i < m_groups.Length() && !filled; ++i)
    filled = m_groups[i].InitLinearThermal(copy, thick, heatType);
  record = copy;
  return filled;
}
