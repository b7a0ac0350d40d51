// CSettingGroup.h - a named group of settings that further code attaches to every project.
//
// A group writes its settings inside the XML element named by its key, within the project
// settings' "SettingGroups"; a group whose maker is not loaded travels on as raw XML (a proxy).
#pragma once

#include "base/CObject.h"

#include <string>

class CMarkup;
class CSettingGroupList;

class CSettingGroup : public CObject {
public:
  CSettingGroup() = default;
  CSettingGroup(const CSettingGroup&) = delete;
  CSettingGroup& operator=(const CSettingGroup&) = delete;
  ~CSettingGroup() override = default;

  static const CRuntimeClass classCSettingGroup;
  const CRuntimeClass* GetRuntimeClass() const override { return &classCSettingGroup; }

  // The group's key: also the name of its XML element.
  virtual std::string GetKey() const = 0;
  // Writes the group's content inside its element (the document is positioned inside it).
  virtual void SaveTo(CMarkup& xml) = 0;
  // Reads it back; called with an empty element when nothing was stored.
  virtual void LoadFrom(CMarkup& xml) = 0;
  // Back to the group's defaults.
  virtual void Reset() = 0;

  void SetOwner(CSettingGroupList* owner) { m_pOwner = owner; }
  CSettingGroupList* GetOwner() const { return m_pOwner; }

private:
  CSettingGroupList* m_pOwner = nullptr;
};
