// TestPlugMatLookup.cpp - a plug-in built only for tests: it stands in for the construction
// library module's two material look-ups that the thermal-bridge tool calls by name.
//
//   "GetMatFromWorkMat" (id): "CANCEL" gives no reply (the user cancelled); "SHORT" five items;
//      "TYPES" nine items with a number where the name belongs; any other id the material "M3".
//   "GetMatFromCurMatLib" (key): split at every "#"; a key of exactly two parts that names a
//      material of the table replies with it, anything else gives no reply; the ids "SHORT" and
//      "TYPES" reply as above.
//   "TestMatLastArg": the text argument of the last look-up ("" before any).
// A material replies with the nine items: id, name, conductivity, pattern, vapour permeability,
// heat storage, density, specific heat, comment.
#include "cad/AcRxDynamicLinker.h"
#include "cad/AcutResbuf.h"
#include "cad/EdLisp.h"

#include <string>
#include <vector>

namespace {

struct Material {
  const char* id;
  const char* name;
  double lambda;
  const char* pattern;
  double vapour, heatStore, density, specificHeat;
  const char* comment;
};

const Material kTable[] = {
    {"M2", "砖#1", 0.81, "AR-BRSTD", 0.0667, 10.63, 1800, 1.05, "含#的名称"},
    {"M3", "加气混凝土", 0.19, "ANSI31", 0.0998, 3.59, 700, 1.05, "块材"},
};

std::string g_lastArg;

const char* const kFunctions[] = {"GetMatFromWorkMat", "GetMatFromCurMatLib", "TestMatLastArg"};
constexpr int kCount = static_cast<int>(sizeof kFunctions / sizeof kFunctions[0]);

void Reply(const Material& m) {
  resbuf* list = acutBuildList(RTSTR, m.id, RTSTR, m.name, RTREAL, m.lambda, RTSTR, m.pattern, RTREAL, m.vapour,
                               RTREAL, m.heatStore, RTREAL, m.density, RTREAL, m.specificHeat, RTSTR, m.comment, 0);
  acedRetList(list);
  acutRelRb(list);
}

// The odd replies: true when `id` asked for one.
bool OddReply(const std::string& id) {
  resbuf* list = nullptr;
  if (id == "SHORT")
    list = acutBuildList(RTSTR, "SHORT", RTSTR, "短", RTREAL, 1.0, RTSTR, "", RTREAL, 0.0, 0);
  else if (id == "TYPES")
    list = acutBuildList(RTSTR, "TYPES", RTREAL, 2.0, RTREAL, 1.0, RTSTR, "", RTREAL, 0.0, RTREAL, 1.0, RTREAL,
                         1.0, RTREAL, 1.0, RTSTR, "", 0);
  if (!list)
    return false;
  acedRetList(list);
  acutRelRb(list);
  return true;
}

std::vector<std::string> SplitAll(const std::string& s) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (std::size_t at; (at = s.find('#', from)) != std::string::npos; from = at + 1)
    parts.push_back(s.substr(from, at - from));
  parts.push_back(s.substr(from));
  return parts;
}

void Call(int code) {
  const resbuf* args = acedGetArgs();
  if (code == 2) {
    acedRetStr(g_lastArg.c_str());
    return;
  }
  if (!args || args->restype != RTSTR || !args->resval.rstring)
    return;
  g_lastArg = args->resval.rstring;
  if (code == 0) {
    if (g_lastArg == "CANCEL" || OddReply(g_lastArg))
      return;
    Reply(kTable[1]);
    return;
  }
  const std::vector<std::string> parts = SplitAll(g_lastArg);
  if (OddReply(parts[0]) || parts.size() != 2)
    return;
  for (const Material& m : kTable)
    if (parts[0] == m.id && parts[1] == m.name) {
      Reply(m);
      return;
    }
}

} // namespace

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId) {
  switch (msg) {
  case AcRx::kInitAppMsg:
    acrxDynamicLinker->unlockApplication(appId);
    acrxDynamicLinker->registerAppMDIAware(appId);
    g_lastArg.clear();
    break;
  case AcRx::kLoadDwgMsg:
    for (int i = 0; i < kCount; ++i)
      acedDefun(kFunctions[i], i);
    break;
  case AcRx::kInvkSubrMsg:
    Call(acedGetFunCode());
    break;
  default:
    break;
  }
  return AcRx::kRetOK;
}
