// SettingsContext.cpp - the settings' slot for their context and the queries that go through it.
#include "settings/SettingsContext.h"

#include "settings/IWorkSetAcSystems.h"
#include "settings/IWorkSetExtShades.h"
#include "settings/IWorkSetRoomTypes.h"
#include "settings/IWorkSetSimDocs.h"

TContextSlot<ISettingsContext> g_SettingsContext("settings");

bool GetCurWorkSetInfo(SCurWorkSetInfo& info) {
  info = SCurWorkSetInfo();
  ISettingsContext* context = g_SettingsContext.Get("the current working set");
  return context && context->CurWorkSetInfo(info);
}

TWorkSet* GetCurWorkSetPtr() {
  ISettingsContext* context = g_SettingsContext.Get("the current working set");
  return context ? context->CurWorkSet() : nullptr;
}

CCurEnvSetting* GetCurEnvSettingPtr() {
  ISettingsContext* context = g_SettingsContext.Get("the current project settings");
  return context ? context->CurEnvSetting() : nullptr;
}

bool SetCurWorkSetEnType(int kind) {
  ISettingsContext* context = g_SettingsContext.Get("setting the working set's energy kind");
  return context && context->SetCurWorkSetEnType(kind);
}

bool PutCurWorkSet(TWorkSet* workSet) {
  ISettingsContext* context = g_SettingsContext.Get("putting a working set in force");
  return context && context->MakeCurWorkSet(workSet);
}

std::unique_ptr<IWorkSetRoomTypes> NewWorkSetRoomTypes() {
  ISettingsContext* context = g_SettingsContext.Get("a room type list for a working set");
  return context ? context->NewRoomTypes() : nullptr;
}

std::unique_ptr<IWorkSetExtShades> NewWorkSetExtShades() {
  ISettingsContext* context = g_SettingsContext.Get("an external-shading library for a working set");
  return context ? context->NewExtShades() : nullptr;
}

std::unique_ptr<IWorkSetSimDocs> NewWorkSetSimDocs() {
  ISettingsContext* context = g_SettingsContext.Get("the simulation input documents of a working set");
  return context ? context->NewSimDocs() : nullptr;
}

std::unique_ptr<IWorkSetAcSystems> NewWorkSetAcSystems() {
  ISettingsContext* context = g_SettingsContext.Get("an air-conditioning system list for a working set");
  return context ? context->NewAcSystems() : nullptr;
}
