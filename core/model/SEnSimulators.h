// SEnSimulators.h - the registry of the energy calculation engines that are loaded.
//
// Engine plug-ins insert the address of their one static engine when their module loads and remove
// it when it unloads; everything else finds engines only here: by key, by description, by the
// result types an energy kind requires, or automatically for the project's energy kind. Walks go
// in the order of registration (the first registered first), so which engine a lookup finds does
// not change from run to run with where the engines happen to be loaded; the registry owns no
// engine. It also holds the table of the result types each energy kind requires.
#pragma once

#include "model/SSimResults.h"

#include <vector>

class SEnergySimulator;
class XStringList;

class SEnSimulators {
public:
  SEnSimulators() = default;
  SEnSimulators(const SEnSimulators&) = delete;
  SEnSimulators& operator=(const SEnSimulators&) = delete;
  virtual ~SEnSimulators() = default;

  // Adds an engine (a second insert of the same address changes nothing; null is ignored).
  void Insert(SEnergySimulator* sim);
  // Takes an engine out (an absent address is ignored).
  void Remove(SEnergySimulator* sim);
  size_t size() const { return m_sims.size(); }

  // The first engine whose key (description) equals the text exactly; null when none.
  SEnergySimulator* GetEnSim(const char* key) const;
  SEnergySimulator* GetEnSimByDesc(const char* desc) const;
  // The first engine that passes the key filter (null or empty passes all) and delivers every type
  // of `req`; null when none.
  SEnergySimulator* GetEnSim(const SSimResTypeSet& req, const char* key) const;

  // Reset the list, then the key (description) of every engine delivering all of `req`.
  void GetEnSimNames(const SSimResTypeSet& req, XStringList& keys) const;
  void GetEnSimDescs(const SSimResTypeSet& req, XStringList& descs) const;
  // By energy kind: the label-mode answer of kind 33 when there is one, else as by `req` when the
  // kind requires result types; otherwise the list is left as it was.
  void GetEnSimNames(int energyType, XStringList& keys) const;
  void GetEnSimDescs(int energyType, XStringList& descs) const;
  // Reset the list, then every non-empty key (description).
  void GetEnSimNames(XStringList& keys) const;
  void GetEnSimDescs(XStringList& descs) const;

  // Kind 33 only (heating energy of dwellings): append the key (description) of the engine the
  // current working set's heat source calls for and answer 1; 0, nothing appended, otherwise.
  int GetDornSimNames(int energyType, XStringList& keys) const;
  int GetDornSimDescs(int energyType, XStringList& descs) const;
  // The engine for kind 33 (label mode); null for other kinds or when it is not loaded.
  SEnergySimulator* GetDORNEnSim(int energyType) const;

  // Clears `req` and fills it with the result types the energy kind requires; whether any.
  static bool GetEnSimReqRes(int energyType, SSimResTypeSet& req);

  // The engine to use for the energy kind with the calculation tool `key`: in label mode the engine
  // of kind 33, else the first engine delivering the kind's required types. Null (with
  // "\n 没有加载合适的能耗分析引擎." on the command line when none delivers them) when there is none
  // or the kind requires nothing. With bReset the engine's results become the required types and
  // the area, all 0.
  SEnergySimulator* AutoGetEnSim(int energyType, const char* key, bool bReset) const;

  auto begin() const { return m_sims.begin(); }
  auto end() const { return m_sims.end(); }

private:
  // Kind 33's engine key by the current working set's heat source; null for none.
  static const char* DornSimKey();

  std::vector<SEnergySimulator*> m_sims; // in order of registration, each address once
};

// The one registry, filled by the engine plug-ins.
extern SEnSimulators g_EnSimulators;
