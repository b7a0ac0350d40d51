// CWorkSetAcSystems.h - the air-conditioning system list a working set owns: its SEAcSystemList
// behind the working set's interface (settings/IWorkSetAcSystems.h).
#pragma once

#include "model/SEAcSystemList.h"
#include "settings/IWorkSetAcSystems.h"

class TWorkSet;

class CWorkSetAcSystems final : public IWorkSetAcSystems {
public:
  CWorkSetAcSystems() = default;
  CWorkSetAcSystems(const CWorkSetAcSystems& other) : IWorkSetAcSystems(), m_list(other.m_list) {}
  CWorkSetAcSystems& operator=(const CWorkSetAcSystems&) = delete;

  std::unique_ptr<IWorkSetAcSystems> Clone() const override { return std::make_unique<CWorkSetAcSystems>(*this); }
  void Init() override { m_list.Init(); }
  void SaveTo(CMarkup& xml) const override { m_list.SaveTo(xml); }
  bool LoadFrom(CMarkup& xml) override { return m_list.LoadFrom(xml); }
  void CollectAcSystem(const SEBuilding& building) override { m_list.CollectAcSystem(building); }
  void InitFromSettings(const TWorkSet& workSet) override { m_list.InitFromSettings(workSet); }
  int IsNeedCentralHeat() const override { return m_list.IsNeedCentralHeat(); }
  int IsNeedCentralCold() const override { return m_list.IsNeedCentralCold(); }
  int Count() const override { return m_list.Length(); }

  SEAcSystemList& List() { return m_list; }
  const SEAcSystemList& List() const { return m_list; }

  // The system list of a working set; null for none or when it holds no list of this kind.
  static SEAcSystemList* Of(TWorkSet* workSet);
  static const SEAcSystemList* Of(const TWorkSet* workSet);

private:
  SEAcSystemList m_list;
};

// The systems of the current working set kept as stored while a command builds the model to show
// something: the build re-initialises them from the project settings (SEAcSystemList::
// CollectAcSystem) and a dialog may set the central heating and cooling from them. Unless Commit()
// was called, the destructor puts the list (without spaces: they belong to the command's model) and
// those two settings back, so that a cancelled or untouched dialog leaves the project as it was.
class CStoredAcSystems {
public:
  CStoredAcSystems();
  ~CStoredAcSystems();
  CStoredAcSystems(const CStoredAcSystems&) = delete;
  CStoredAcSystems& operator=(const CStoredAcSystems&) = delete;

  // What the command leaves in the working set is the user's: kept.
  void Commit() { m_pWorkSet = nullptr; }

private:
  TWorkSet* m_pWorkSet = nullptr;
  SEAcSystemList m_list;
  int m_noCentralCold = 0;
  int m_heatType = 0;
};
