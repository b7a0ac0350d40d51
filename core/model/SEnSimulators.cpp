// SEnSimulators.cpp - the engine registry and the result types each energy kind requires.
#include "model/SEnSimulators.h"

#include "model/CWorkSetAcSystems.h"

#include "model/SEnergySimulator.h"

#include "settings/CCurEnvSetting.h"
#include "settings/CEGlobalSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/DornOptionQueries.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include "base/AdsOut.h"
#include "draftkernel/XStringList.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

// Keeps a list of engine pointers and answers lookups over it by key, by description or by result
// types. An energy kind is first turned into a set of required result types, and an engine fits
// when the set it reports includes them. Kind 33 has a path of its own, where the calculation goal
// or the heat source of the current working set names the engine's key. AutoGetEnSim joins both
// paths and can prepare the chosen engine's results for a new run. The pointers are dereferenced
// in every lookup, so an engine must be removed before it is destroyed.
SEnSimulators g_EnSimulators;

namespace {

// Null equals nothing, not even another null, so an engine without a key or description is not
// found by one and strcmp gets no null pointer.
bool Equal(const char* a, const char* b) { return a && b && std::strcmp(a, b) == 0; }

// The engine is asked anew on each call and writes its types into a local set. It may report more
// types than required; one missing type rules it out.
bool Delivers(SEnergySimulator& sim, const SSimResTypeSet& req) {
  SSimResTypeSet can;
  sim.InsertRes(can);
  return can.Includes(req);
}

// Adds to what the set already holds, so one kind can be built from several Add and AddRange
// calls.
void Add(SSimResTypeSet& req, std::initializer_list<int> types) {
  for (int t : types)
    req.insert(static_cast<SSimRes::Type>(t));
}

// Both ends belong to the range: 147 to 151 adds five types.
void AddRange(SSimResTypeSet& req, int first, int last) {
  for (int t = first; t <= last; ++t)
    req.insert(static_cast<SSimRes::Type>(t));
}

// Standards flag for the Henan variant of kind 4, which also asks for the cooling and heating
// consumption indices.
constexpr int kHenanIndexFlag = 32;

} // namespace

// A repeated insert keeps the engine's first position, and with it its precedence in the lookups
// that return the first match.
void SEnSimulators::Insert(SEnergySimulator* sim) {
  if (sim && std::find(m_sims.begin(), m_sims.end(), sim) == m_sims.end())
    m_sims.push_back(sim);
}

// Compares addresses only, without touching the engine, and leaves the others in their order.
void SEnSimulators::Remove(SEnergySimulator* sim) { std::erase(m_sims, sim); }

SEnergySimulator* SEnSimulators::GetEnSim(const char* key) const {
  for (SEnergySimulator* sim : m_sims)
    if (sim && Equal(sim->GetKey(), key))
      return sim;
  return nullptr;
}

SEnergySimulator* SEnSimulators::GetEnSimByDesc(const char* desc) const {
  for (SEnergySimulator* sim : m_sims)
    if (sim && Equal(sim->GetDesc(), desc))
      return sim;
  return nullptr;
}

// Key and types must be met by the same engine: if the engine named by the key lacks a required
// type, no engine with another key is taken instead. The key is compared first, so engines it
// excludes are not asked for their types.
SEnergySimulator* SEnSimulators::GetEnSim(const SSimResTypeSet& req, const char* key) const {
  const bool anyKey = !key || !*key;
  for (SEnergySimulator* sim : m_sims)
    if (sim && (anyKey || Equal(sim->GetKey(), key)) && Delivers(*sim, req))
      return sim;
  return nullptr;
}

void SEnSimulators::GetEnSimNames(const SSimResTypeSet& req, XStringList& keys) const {
  keys.Reset();
  // An engine without a key still gets an entry, an empty string. The description list does the
  // same, so for the same types entry i of both lists belongs to the same engine.
  for (SEnergySimulator* sim : m_sims)
    if (sim && Delivers(*sim, req))
      keys.Append(sim->GetKey() ? sim->GetKey() : "");
}

void SEnSimulators::GetEnSimDescs(const SSimResTypeSet& req, XStringList& descs) const {
  descs.Reset();
  for (SEnergySimulator* sim : m_sims)
    if (sim && Delivers(*sim, req))
      descs.Append(sim->GetDesc() ? sim->GetDesc() : "");
}

void SEnSimulators::GetEnSimNames(int energyType, XStringList& keys) const {
  // A kind 33 answer is appended to what the list holds; only the path through the result types
  // resets it.
  if (GetDornSimNames(energyType, keys))
    return;
  SSimResTypeSet req;
  if (GetEnSimReqRes(energyType, req))
    GetEnSimNames(req, keys);
}

void SEnSimulators::GetEnSimDescs(int energyType, XStringList& descs) const {
  if (GetDornSimDescs(energyType, descs))
    return;
  SSimResTypeSet req;
  if (GetEnSimReqRes(energyType, req))
    GetEnSimDescs(req, descs);
}

void SEnSimulators::GetEnSimNames(XStringList& keys) const {
  keys.Reset();
  // Engines without a key are skipped here, and those without a description in the other list, so
  // the indices of these two lists need not match.
  for (SEnergySimulator* sim : m_sims)
    if (sim && sim->GetKey() && *sim->GetKey())
      keys.Append(sim->GetKey());
}

void SEnSimulators::GetEnSimDescs(XStringList& descs) const {
  descs.Reset();
  for (SEnergySimulator* sim : m_sims)
    if (sim && sim->GetDesc() && *sim->GetDesc())
      descs.Append(sim->GetDesc());
}

const char* SEnSimulators::DornSimKey() {
  TWorkSet* ws = GetCurWorkSetPtr();
  if (!ws)
    return nullptr;
  switch (ws->m_dornOptions.HeatPara.HeatProvider.HeatTypeVal) {
  case CDornHeatProvider::Boilers:
  case CDornHeatProvider::MunicipalHeat:
    // Boilers or municipal heat: the heating calculator when every system that serves spaces is a
    // radiator heating (types 5 and 6), else the DOE-2 engine. A working set without a system list
    // names no engine: the caller falls back to the engines that deliver the kind's result types.
    if (const SEAcSystemList* systems = CWorkSetAcSystems::Of(ws))
      return systems->IsAllSys2OrSys3() ? "QHeat" : "DOE2.1E";
    return nullptr;
  case CDornHeatProvider::HeatPumpUnits:
  case CDornHeatProvider::NoCentralHeat:
    return "DOE2.1E";
  default:
    return nullptr;
  }
}

int SEnSimulators::GetDornSimNames(int energyType, XStringList& keys) const {
  if (energyType != 33)
    return 0;
  const char* key = DornSimKey();
  if (!key)
    return 0;
  keys.Append(key);
  return 1;
}

int SEnSimulators::GetDornSimDescs(int energyType, XStringList& descs) const {
  if (energyType != 33)
    return 0;
  const char* key = DornSimKey();
  if (!key)
    return 0;
  // The DOE-2 engine's description is its key; the heating calculator has its own.
  descs.Append(std::strcmp(key, "QHeat") == 0 ? "采暖耗热量计算器" : key);
  return 1;
}

SEnergySimulator* SEnSimulators::GetDORNEnSim(int energyType) const {
  if (energyType != 33)
    return nullptr;
  // Goals 1 and 2 settle the engine before the heat source is looked at.
  const int goal = GetDornCalGoal();
  if (goal == 1 || goal == 2)
    return GetEnSim("QHeat");
  const char* key = DornSimKey();
  return key ? GetEnSim(key) : nullptr;
}

bool SEnSimulators::GetEnSimReqRes(int energyType, SSimResTypeSet& req) {
  req.clear();
  switch (energyType) {
  case 1: Add(req, {7, 8, 9}); break;
  case 2: Add(req, {8}); break;
  case 3: Add(req, {9}); break;
  case 4: {
    Add(req, {10, 11, 12, 128, 129});
    const CCurEnvSetting* env = GetCurEnvSettingPtr();
    // The city text only has to contain the province name. With the flag set as well, the kind
    // requires seven types instead of five; without an environment setting it stays at five.
    if (env && env->GetCity().find("河南") != std::string::npos &&
        CVesStdSetting::g_stdSet.HasOtherExtFlag(kHenanIndexFlag))
      Add(req, {14, 15});
    break;
  }
  case 5: Add(req, {11}); break;
  case 6: Add(req, {12}); break;
  case 7: Add(req, {4, 5, 6}); break;
  case 8: Add(req, {5}); break;
  case 9: Add(req, {6}); break;
  case 10: Add(req, {16, 17, 18, 19}); break;
  case 11:
    // The types are still filled in after the message, so the result is true and the search for an
    // engine goes on.
    Add(req, {16, 17});
    adsout << "\n 还不支持耗煤量计算!";
    break;
  case 12: Add(req, {20}); break;
  case 13: Add(req, {25, 26}); break;
  case 14: Add(req, {25}); break;
  case 15: Add(req, {26}); break;
  case 16: Add(req, {23, 25, 26, 123}); break;
  case 17: Add(req, {21, 22, 23, 24, 25, 26}); break;
  case 20: Add(req, {124}); break;
  case 21: Add(req, {125}); break;
  case 22: Add(req, {126, 128, 129}); break;
  case 23: Add(req, {127, 128, 129}); break;
  case 24: Add(req, {1, 2, 3, 5, 6}); break;
  case 25: Add(req, {2, 5}); break;
  case 26: Add(req, {3, 6}); break;
  case 27:
    Add(req, {128, 129, 130});
    AddRange(req, 134, 146);
    AddRange(req, 152, 158);
    break;
  case 28:
    Add(req, {129, 132, 135});
    AddRange(req, 137, 143);
    Add(req, {152, 154, 157});
    break;
  case 29: Add(req, {128, 133, 136, 137, 144, 145, 146, 153, 155, 158}); break;
  case 30:
    // The set of kind 28 without 132 and 137; kind 31 likewise is kind 29 without 133 and 137.
    Add(req, {129, 135});
    AddRange(req, 138, 143);
    Add(req, {152, 154, 157});
    break;
  case 31: Add(req, {128, 136, 144, 145, 146, 153, 155, 158}); break;
  case 33:
    Add(req, {128});
    AddRange(req, 147, 151);
    Add(req, {153, 155, 158});
    break;
  case 34:
    Add(req, {128, 129, 134, 135, 136});
    // Starts at 138, so 137 is not required here, unlike in kind 27, whose range 134 to 146
    // includes it.
    AddRange(req, 138, 146);
    AddRange(req, 152, 158);
    break;
  case 35: Add(req, {131, 135, 136, 137, 138, 140, 142, 144, 145, 146, 157, 158}); break;
  default: break; // 18, 19, 32, 0 and above 35 require nothing
  }
  return !req.empty();
}

SEnergySimulator* SEnSimulators::AutoGetEnSim(int energyType, const char* key, bool bReset) const {
  // An engine found here takes precedence over `key`. When there is none, the search by types and
  // key below decides.
  SEnergySimulator* sim = veskSet.IsTARN() ? GetDORNEnSim(energyType) : nullptr;
  SSimResTypeSet req;
  if (!GetEnSimReqRes(energyType, req))
    return nullptr;
  if (!sim) {
    sim = GetEnSim(req, key);
    if (!sim) {
      adsout << "\n 没有加载合适的能耗分析引擎.";
      return nullptr;
    }
  }
  // The engine object is shared by all who look it up, so a reset discards the results of its
  // previous run for them too. Without it the engine comes back with its results as they stand.
  if (bReset) {
    sim->m_Results.clear();
    sim->m_Results.AddResults(req);
    // Has to follow the clear, which would otherwise remove the area again.
    sim->m_Results.SetValue(SSimRes::Area, 0.0);
  }
  return sim;
}
