// CSettingGroupProxy.h - the stored XML of a setting group whose maker is not loaded.
#pragma once

#include <string>

class CSettingGroupProxy {
public:
  CSettingGroupProxy(std::string key, std::string xml) : m_sKey(std::move(key)), m_sXml(std::move(xml)) {}
  CSettingGroupProxy(const CSettingGroupProxy&) = default;
  CSettingGroupProxy& operator=(const CSettingGroupProxy&) = default;
  virtual ~CSettingGroupProxy() = default;

  std::string m_sKey;
  std::string m_sXml; // the group's whole element
};
