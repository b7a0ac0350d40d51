// COutWeaData.cpp - the outdoor climate table of the applied standard.
#include "settings/COutWeaData.h"

#include "settings/CEGlobalSetting.h"
#include "settings/CStdSubPath.h"
#include "settings/CVesStdSetting.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/Cp936.h"
#include "base/FileIO.h"
#include "base/NumberText.h"
#include "base/Text.h"

#include <optional>

COutWeaData COutWeaData::gs_OutWea;

namespace {

const char kMsgIncomplete[] = "格式有误，数据不全!";
const char kMsgUnmatched[] = "格式有误，没有匹配的 */ !";

} // namespace

COutWeaData::COutWeaData(const char* fileName) : DList<COutWeaItm>(1) {
  Init(fileName);
}

void COutWeaData::Init(const char* fileName) {
  Reset();
  if (!fileName)
    return;
  m_sFileName = fileName;
  if (!m_sFileName.empty())
    Get();
}

bool COutWeaData::Get() {
  if (Length() > 0)
    return true;
  std::string path;
  if (!GetFilePathInSteOrStd(path, m_sFileName.c_str()))
    return false;
  std::string bytes;
  if (!ReadFileBytes(path, bytes))
    return false;
  ReadText(Utf8FromCp936(bytes));
  return true;
}

void COutWeaData::ReadText(std::string_view text) {
  bool inComment = false;
  int lineNo = 1;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    std::string line(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    if (end == std::string_view::npos && line.empty())
      break;
    JudgeStr(line, inComment, lineNo);
    ++lineNo;
    if (end == std::string_view::npos)
      break;
    start = end + 1;
  }
}

void COutWeaData::ReportFormatError(const char* message, int lineNo) const {
  adsout << "\n 文件\"" << m_sFileName << "\"" << message << " 错误行号：" << lineNo << "\n";
}

void COutWeaData::JudgeStr(std::string line, bool& inComment, int lineNo) {
  line = Trim(line);
  if (line.empty())
    return;
  constexpr size_t npos = std::string::npos;
  if (inComment) {
    const size_t close = line.find("*/");
    if (close == npos)
      return;
    inComment = false;
    if (close + 2 < line.size())
      JudgeStr(line.substr(close + 2), inComment, lineNo);
    return;
  }
  const size_t lineCmt = line.find("//");
  const size_t open = line.find("/*");
  const size_t close = line.find("*/");
  if (lineCmt == 0)
    return;
  if (open != npos && (lineCmt == npos || open < lineCmt)) {
    if (close != npos && close < open) {
      ReportFormatError(kMsgUnmatched, lineNo);
      return;
    }
    // In "/*/" the star belongs to the opening: the comment ends only at a later "*/".
    const size_t end = close == open + 1 ? line.find("*/", open + 2) : close;
    if (end == npos) {
      JudgeStr(line.substr(0, open), inComment, lineNo);
      inComment = true;
      return;
    }
    JudgeStr(line.substr(0, open) + line.substr(end + 2), inComment, lineNo);
    return;
  }
  if (lineCmt != npos) {
    if (close != npos && close < lineCmt)
      ReportFormatError(kMsgUnmatched, lineNo);
    else
      JudgeStr(line.substr(0, lineCmt), inComment, lineNo);
    return;
  }
  if (close != npos) {
    ReportFormatError(kMsgUnmatched, lineNo);
    return;
  }

  const std::vector<std::string> fields = Split(line, ",", true);
  if (fields.size() < 4 || fields[0].empty() || fields[1].empty()) {
    ReportFormatError(kMsgIncomplete, lineNo);
    return;
  }
  auto* row = new COutWeaItm;
  row->m_sCityName = fields[0];
  row->m_sCityCode = fields[1];
  auto field = [&](size_t i) { return i < fields.size() ? Trim(fields[i]) : std::string(); };
  // An empty cell is a figure the table does not give. Any other is read whole: one that is not a
  // number ("abc", "1,5", "nan") is named with its line and left without data, never a 0 or the
  // digits it starts with.
  const auto refused = [&](const std::string& refusal) {
    adsout << "\n 文件\"" << m_sFileName << "\"第" << lineNo << "行：" << refusal << "，该项无数据。\n";
  };
  const auto real = [&](size_t i, const char* column, double& value) {
    const std::string f = field(i);
    if (f.empty())
      return;
    std::string refusal;
    if (const std::optional<double> v = ReadFieldNumber(row->m_sCityName + "的" + column, f, &refusal))
      value = *v;
    else
      refused(refusal);
  };
  real(2, "HDD18", row->m_dHDD18);
  real(3, "CDD26", row->m_dCDD26);
  real(4, "采暖期室外平均温度", row->m_dAvrgOutT);
  real(5, "空气渗透耗热系数", row->m_dAirLeakHtCoef);
  if (const std::string f = field(6); !f.empty()) {
    std::string refusal;
    if (const std::optional<int> v = ReadFieldInt(row->m_sCityName + "的采暖天数", f, &refusal))
      row->m_iHeatDayNum = *v;
    else
      refused(refusal);
  }
  Append(row);
}

COutWeaItm* COutWeaData::FindWeaDataByCityName(std::string_view name) const {
  for (DListNode<COutWeaItm>* node = m_head; node; node = node->next)
    if (node->data && COutWeaItm::CompareFindByName(*node->data, name) == 0)
      return node->data;
  return nullptr;
}

COutWeaItm* COutWeaData::FindWeaDataByCityCode(std::string_view code) const {
  for (DListNode<COutWeaItm>* node = m_head; node; node = node->next)
    if (node->data && COutWeaItm::CompareFindByCode(*node->data, code) == 0)
      return node->data;
  return nullptr;
}

std::string ProjectZoneText(const std::string& cityText, const std::string& recordRegion) {
  if (!CVesStdSetting::g_stdSet.GetWeatherParamFile().empty()) {
    const std::vector<std::string> parts = Split(cityText, "-");
    // Exactly two parts: "province-city".
    if (parts.size() == 2)
      if (const COutWeaItm* row = COutWeaData::gs_OutWea.FindWeaDataByCityName(parts[1])) {
        const std::string text = row->ZoneText();
        if (!text.empty())
          return text;
      }
  }
  return recordRegion;
}
