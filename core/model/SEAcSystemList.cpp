// SEAcSystemList.cpp - the project's air-conditioning systems: look-ups, moving spaces, purging,
// labels, collection from the building, merging, dealing out, central plant and the XML form.
#include "model/SEAcSystemList.h"

#include "model/SEBuilding.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"

#include "settings/CCurEnvSetting.h"
#include "settings/CEGlobalSetting.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include "base/StrFormat.h"
#include "base/Text.h"
#include "cad/AcutWcMatch.h"
#include "cad/AdsCodes.h"
#include "draftkernel/CMarkup.h"
#include "ui/MessageBoxService.h"

#include <memory>
#include <vector>

namespace {

constexpr const char* kItemTag = "AcSys";
constexpr const char* kDefaultSysPrefix = "DefaultSys";
constexpr const char* kGeneratedPrefix = "Sys";
constexpr int kListTotalEnergyIndex = 35;

// A working set whose energy kind keeps the systems' parameters as they are (the energy-efficiency
// kinds and the total energy index are computed with the parameters the user gave).
bool KeepsParameters(const TWorkSet* ws) {
  return ws && (ws->IsEnergyEfficeincyEnType() || ws->GetEnType() == kListTotalEnergyIndex);
}

bool HasLabelNoCase(const std::vector<std::string>& labels, const std::string& label) {
  for (const std::string& l : labels)
    if (EqualsNoCase(l, label))
      return true;
  return false;
}

bool IsRoomAcType(int type) { return type == SEAcSystem::kUnitaryRoomAc || type == SEAcSystem::kMultiSplit; }

} // namespace

SEAcSystemList::SEAcSystemList() : XSet<SEAcSystem>(&SEAcSystem::Compare, 1) { Init(); }

SEAcSystemList::SEAcSystemList(const SEAcSystemList& other) : XSet<SEAcSystem>(&SEAcSystem::Compare, 1) {
  *this = other;
}

SEAcSystemList& SEAcSystemList::operator=(const SEAcSystemList& other) {
  if (this == &other)
    return *this;
  Reset();
  for (int i = 0; i < other.Length(); ++i)
    DList<SEAcSystem>::Append(new SEAcSystem(other[i]));
  return *this;
}

void SEAcSystemList::Init() {
  Reset();
  Append(new SEAcSystem);
}

SEAcSystem* SEAcSystemList::GetAcSystem(const std::string& label) {
  for (int i = 0; i < Length(); ++i)
    if ((*this)[i]->Label == label)
      return (*this)[i];
  return nullptr;
}

const SEAcSystem* SEAcSystemList::GetAcSystem(const std::string& label) const {
  for (int i = 0; i < Length(); ++i)
    if ((*this)[i].Label == label)
      return &(*this)[i];
  return nullptr;
}

void SEAcSystemList::GetAcSystems(const char* pattern, DStack<SEAcSystem>& out) const {
  for (int i = 0; i < Length(); ++i)
    if (acutWcMatch((*this)[i].Label.c_str(), pattern) == RTNORM)
      out.Append(&(*this)[i]);
}

void SEAcSystemList::ClearSpaces() {
  for (int i = 0; i < Length(); ++i)
    (*this)[i]->ClearSpaces();
}

void SEAcSystemList::ModifyAllSysTo(SEAcSystem::SSystemType type) {
  for (int i = 0; i < Length(); ++i)
    (*this)[i]->SysType = type;
}

void SEAcSystemList::AddSpaceTo(SEAcSystem* system, const SESpace* space) {
  if (!system)
    return;
  system->AddSpace(space);
  for (int i = 0; i < Length(); ++i)
    if ((*this)[i] != system)
      (*this)[i]->RemoveSpace(space);
}

void SEAcSystemList::RemoveSpace(const SESpace* space) {
  for (int i = 0; i < Length(); ++i)
    (*this)[i]->RemoveSpace(space);
}

void SEAcSystemList::SetSysSpaces(SEAcSystem* system, const DStack<SESpace>& spaces) {
  if (!system)
    return;
  if (SEAcSystem* fallback = GetDefaultAcSystem()) {
    std::vector<SESpace*> leaving;
    for (int i = 0; i < system->GetSpaceCount(); ++i)
      if (spaces.FindIndex(system->GetSpaces()[i]) < 0)
        leaving.push_back(system->GetSpaces()[i]);
    for (SESpace* s : leaving) {
      system->RemoveSpace(s);
      fallback->AddSpace(s);
    }
  }
  for (int i = 0; i < spaces.Length(); ++i)
    if (system->GetSpaces().FindIndex(&spaces[i]) < 0)
      AddSpaceTo(system, &spaces[i]);
}

int SEAcSystemList::PurgeEmptySystem() {
  int removed = 0;
  for (int i = 0; i < Length();) {
    const SEAcSystem* s = (*this)[i];
    if (!s->Label.empty() && s->GetSpaceCount() == 0) {
      Remove(i);
      ++removed;
    } else {
      ++i;
    }
  }
  return removed;
}

int SEAcSystemList::PurgeEmptyMirrorSys() {
  int removed = 0;
  for (int i = 0; i < Length();) {
    const SEAcSystem* s = (*this)[i];
    if (s->IsMirror() && s->GetSpaceCount() == 0) {
      Remove(i);
      ++removed;
    } else {
      ++i;
    }
  }
  return removed;
}

bool SEAcSystemList::CanModify(const SEAcSystem* system) const {
  if (!system || system->Label.empty())
    return false;
  const size_t at = system->Label.find('@');
  if (at != std::string::npos && at > 0 && GetAcSystem(system->Label.substr(0, at)))
    return false;
  return true;
}

std::string SEAcSystemList::getUniqueSysLabel(const std::string& base) const {
  const std::string b = base.empty() ? kGeneratedPrefix : base;
  if (!GetAcSystem(b))
    return b;
  for (int n = 0;; ++n) {
    std::string label = StrFormat("%s%d", b, n);
    if (!GetAcSystem(label))
      return label;
  }
}

void SEAcSystemList::ChkStdFloorAc(const SEAcSystemList& reference) {
  for (int i = 0; i < Length(); ++i) {
    SEAcSystem* s = (*this)[i];
    const size_t at = s->Label.find('@');
    if (at == std::string::npos || at == 0)
      continue;
    if (const SEAcSystem* same = reference.GetAcSystem(s->Label))
      s->SetAcParamer(*same);
    else if (const SEAcSystem* base = GetAcSystem(s->Label.substr(0, at)))
      s->SetAcParamer(*base);
  }
}

bool SEAcSystemList::CalSecondaryWinRatio(Vesk::OrientType o, SEAcSystem*& system, double& ratio, double& winArea,
                                          double& envelopArea) {
  // The largest ratio of the systems other than `skip`; a later system wins only when larger.
  auto largest = [&](const SEAcSystem* skip) -> SEAcSystem* {
    SEAcSystem* found = nullptr;
    double best = -1.0;
    for (int i = 0; i < Length(); ++i) {
      SEAcSystem* s = (*this)[i];
      double r = 0.0, w = 0.0, e = 0.0;
      if (s != skip && s->CalWinRatio(o, r, w, e) && r > best) {
        best = r;
        found = s;
      }
    }
    return found;
  };
  SEAcSystem* first = largest(nullptr);
  SEAcSystem* second = first ? largest(first) : nullptr;
  if (!second) {
    system = nullptr;
    ratio = winArea = envelopArea = 0.0;
    return false;
  }
  system = second;
  second->CalWinRatio(o, ratio, winArea, envelopArea);
  return true;
}

bool SEAcSystemList::IsAllSys2OrSys3() const {
  for (int i = 0; i < Length(); ++i) {
    const SEAcSystem& s = (*this)[i];
    if (s.GetSpaceCount() > 0 && s.SysType != SEAcSystem::kRadiatorAndRoomAc && s.SysType != SEAcSystem::kRadiator)
      return false;
  }
  return true;
}

int SEAcSystemList::IsNeedCentralHeat() const {
  for (int i = 0; i < Length(); ++i) {
    const SEAcSystem& s = (*this)[i];
    if (!IsRoomAcType(s.SysType) || s.AcType == SEAcSystem::kCoolingOnly)
      return 1;
  }
  return 0;
}

int SEAcSystemList::IsNeedCentralCold() const {
  for (int i = 0; i < Length(); ++i) {
    const SEAcSystem& s = (*this)[i];
    if (!IsRoomAcType(s.SysType) && s.SysType != SEAcSystem::kRadiatorAndRoomAc)
      return 1;
    if (IsRoomAcType(s.SysType) && s.AcType == SEAcSystem::kHeatingOnly)
      return 1;
  }
  return 0;
}

int SEAcSystemList::IsHasVacationSys() const {
  for (int i = 0; i < Length(); ++i)
    if ((*this)[i].IsIncSummerWinterHoliday())
      return 1;
  return 0;
}

void SEAcSystemList::SaveSpacesToDwg() const {
  for (int i = 0; i < Length(); ++i)
    (*this)[i].SaveSpacesToDwg();
}

void SEAcSystemList::ModifySys1CndedZone() {
  for (int i = 0; i < Length(); ++i)
    if ((*this)[i]->IsAllSpaceNotConditioned())
      (*this)[i]->Modify1ConditionedZone();
}

void SEAcSystemList::AutoMergeRESYS() {
  if (!veskSet.IsTARN())
    return;
  const CCurEnvSetting* env = GetCurEnvSettingPtr();
  if (!env || env->GetProjectType() != CCurEnvSetting::PT_RESIDENTIAL || Length() <= veskSet.GetMaxAcSys())
    return;
  std::vector<std::string> targets; // labels that were merge targets, compared without case
  for (;;) {
    SEAcSystem* target = nullptr;
    bool merged = false;
    for (int i = 0; i < Length();) {
      SEAcSystem* s = (*this)[i];
      if (s->Label.empty() || s->IsMirror() || s->SysType != SEAcSystem::kUnitaryRoomAc) {
        ++i;
        continue;
      }
      if (!target) {
        if (!HasLabelNoCase(targets, s->Label)) {
          target = s;
          targets.push_back(s->Label);
        }
        ++i;
        continue;
      }
      if (s->IsEqualOfAcParamer(*target) && target->GetSpaceCount() + s->GetSpaceCount() <= kMaxMergedSpaces) {
        for (int k = 0; k < s->GetSpaceCount(); ++k)
          target->AddSpace(s->GetSpaces()[k]);
        Remove(i); // frees the merged system
        merged = true;
        continue;
      }
      ++i;
    }
    if (!target)
      break;
    if (merged)
      for (int k = 0; k < target->GetSpaceCount(); ++k)
        target->GetSpaces()[k]->SetSysLabel(target->Label);
  }
}

int SEAcSystemList::ReAssignAcSystem(int check) {
  if (SEAcSystem* fallback = GetDefaultAcSystem()) {
    for (int i = 0; i < fallback->GetSpaceCount(); ++i) {
      SESpace& space = *fallback->GetSpaces()[i];
      const int storey = space.GetStorey() ? space.GetStorey()->GetStoreyIndex() : 0;
      const std::string label = StrFormat("%s%d", kDefaultSysPrefix, storey);
      SEAcSystem* target = GetAcSystem(label);
      if (!target) {
        auto made = std::make_unique<SEAcSystem>();
        made->SetAcParamer(*fallback);
        made->Label = label;
        target = made.get();
        if (!Append(made.get()))
          continue; // a label equal in code page 936 already stands for it
        made.release();
      }
      const TWorkSet* ws = space.GetWorkSet();
      if (target->GetSpaceCount() == 0 && ws && !KeepsParameters(ws))
        target->Init(ws->m_curEnvSetting);
      target->AddSpace(&space);
    }
    fallback->ClearSpaces();
  }
  if (check == 0)
    return 1;
  if (veskSet.IsTARN()) {
    for (int i = 0; i < Length(); ++i) {
      const SEAcSystem& s = *(*this)[i];
      if (s.GetSpaceCount() > 0 && s.IsAllSpaceNotConditioned()) {
        AfxMessageBox("空调系统" + s.Label + "下没有控温房间，不能进行计算!");
        return 0;
      }
    }
  }
  ModifySys1CndedZone();
  return 1;
}

void SEAcSystemList::CollectAcSystem(const SEBuilding& building) {
  const SEAcSystemList before(*this);
  ClearSpaces();
  const TWorkSet* buildingWs = building.GetWorkSet();
  const bool mayInit = !KeepsParameters(buildingWs);
  const XList<SEStorey>& storeys = building.GetStoreys();
  for (int si = 0; si < storeys.Length(); ++si) {
    const XList<SESpace>& spaces = storeys[si].GetSpaces();
    for (int pi = 0; pi < spaces.Length(); ++pi) {
      const SESpace& space = spaces[pi];
      if (space.HasFeature(SESpace::kExcluded))
        continue;
      const std::string label = Trim(space.GetSysLabel());
      SEAcSystem* system = GetAcSystem(label);
      if (!system) {
        auto made = std::make_unique<SEAcSystem>();
        made->Label = label;
        if (Append(made.get())) {
          system = made.release();
        } else {
          // Labels that differ in UTF-8 but not in code page 936 meet in one system.
          system = Find(made.get());
        }
      }
      if (!system)
        continue;
      const TWorkSet* ws = space.GetWorkSet();
      if (system->GetSpaceCount() == 0 && mayInit && ws)
        system->Init(ws->m_curEnvSetting);
      // Each space is met once and the systems were emptied above: no member check (which walks
      // the system's spaces) is needed.
      system->GetSpaces().Append(const_cast<SESpace*>(&space));
    }
  }
  Sort();
  if (buildingWs && buildingWs->IsEnergyEfficeincyEnType())
    ChkStdFloorAc(before);
  AutoMergeRESYS();
  PurgeEmptyMirrorSys();
}

void SEAcSystemList::InitFromSettings(const TWorkSet& ws) {
  if (KeepsParameters(&ws))
    return;
  for (int i = 0; i < Length(); ++i)
    (*this)[i]->Init(ws.m_curEnvSetting);
}

// ---- XML ----

void SEAcSystemList::SaveTo(CMarkup& xml) const { XSet<SEAcSystem>::SaveTo(xml, kItemTag); }

bool SEAcSystemList::LoadFrom(CMarkup& xml) {
  Reset();
  const bool found = xml.FindElem(std::string(kItemTag) + "s");
  if (found) {
    xml.IntoElem();
    while (xml.FindElem(kItemTag)) {
      auto system = std::make_unique<SEAcSystem>();
      xml.IntoElem();
      system->LoadFrom(xml);
      xml.OutOfElem();
      if (Append(system.get())) // a second system of an equal label is left out
        system.release();
    }
    xml.OutOfElem();
  }
  if (!found || Length() == 0) {
    Init();
    return false;
  }
  return true;
}
