// RouData.cpp - reading the reflective-coating table and the commands on its enciphered form.
#include "app/RouData.h"

#include "library/MapCodeFile.h"
#include "library/ThermalTol.h"

#include "cad/EdCommandLine.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/Cp936.h"
#include "base/FileIO.h"
#include "base/NumberText.h"
#include "base/ScopedFileRemoval.h"
#include "base/Text.h"

#include <cmath>
#include <cstdio>

std::vector<CRouRow> g_RouRows;

namespace {


// One line as a row; false for a comment or a line that is not a row.
bool ParseRow(std::string_view line, CRouRow& row) {
  if (line.substr(0, 2) == "//")
    return false;
  const std::vector<std::string> f = Split(line, ",", true);
  if (f.size() != 4 && f.size() != 7 && f.size() != 8)
    return false;
  double rou = 0.0;
  if (!ParseDouble(Trim(f[3]), rou) || !std::isfinite(rou))
    return false;
  row = CRouRow{};
  row.m_sType = f[0];
  row.m_sProperty = f[1];
  row.m_sColor = f[2];
  row.m_dRou = rou;
  if (f.size() >= 7) {
    row.m_sMaker = f[4];
    row.m_sLink = f[5];
    row.m_sFile = f[6];
  }
  if (f.size() == 8)
    row.m_sRegion = f[7];
  return true;
}

std::string TablePath() {
  std::string path;
  GetRouDataPath(path);
  return path;
}

} // namespace

void GetRouDataPath(std::string& path) { path = ResolvePath("newSTRUCTLIB\\反射隔热涂料\\ρ.txt"); }

void GetRouRowKey(const CRouRow& row, std::string& key) { key = row.m_sType + "-" + row.m_sProperty + "-" + row.m_sColor; }

bool read_rou_data(const char* path) {
  const std::string table = path ? std::string(path) : TablePath();
  const std::string tmp = MakeTempFile("rou", ".tmp");
  if (tmp.empty())
    return false;
  const ScopedFileRemoval remover(tmp); // on every path out of the reader
  if (!MapCodeFile(table + ".target", tmp, 0))
    return false;
  std::string bytes;
  if (!ReadFileBytes(tmp, bytes))
    return false;
  g_RouRows.clear();
  for (std::string_view line : Split(Utf8FromCp936(bytes), "\n", true)) {
    if (!line.empty() && line.back() == '\r')
      line.remove_suffix(1);
    CRouRow row;
    if (ParseRow(line, row))
      g_RouRows.push_back(std::move(row));
  }
  return !g_RouRows.empty();
}

int HasRouRow(const std::string& name, double rou) {
  std::string key;
  for (const CRouRow& row : g_RouRows) {
    GetRouRowKey(row, key);
    if (key == name && std::fabs(row.m_dRou - rou) <= kTolSameValue)
      return 1;
  }
  return 0;
}

void JMGRTL() {
  const std::string table = TablePath();
  const std::string source = table + ".source", target = table + ".target";
  if (!FileExists(source)) {
    adsout << "\n 没有找到源文件 " << source;
    EdSetCommandFailed();
    return;
  }
  if (MapCodeFile(source, target, 1)) {
    adsout << "\n 已经把 " << source << " 加密成 " << target;
    return;
  }
  adsout << "\n 把 " << source << " 加密成 " << target << " 失败!";
  EdSetCommandFailed();
}

void JMFSGRTL() {
  const std::string source = TablePath(), target = source + ".target";
  if (!FileExists(source)) {
    adsout << "\n 找不到 " << source << " 文件！";
    EdSetCommandFailed();
    return;
  }
  if (MapCodeFile(source, target, 1)) {
    adsout << "\n 已经把 " << source << "\n 加密成 " << target;
    return;
  }
  adsout << "\n 把 " << source << " 加密成 " << target << " 失败!";
  EdSetCommandFailed();
}

void FJMFSGRTL() {
  const std::string target = TablePath(), source = target + ".target";
  if (!FileExists(source)) {
    adsout << "\n 找不到 " << source << " 文件！";
    EdSetCommandFailed();
    return;
  }
  if (MapCodeFile(source, target, 0)) {
    adsout << "\n 已经把 " << source << "\n 解密成 " << target;
    return;
  }
  adsout << "\n 把 " << source << " 解密成 " << target << " 失败!";
  EdSetCommandFailed();
}
