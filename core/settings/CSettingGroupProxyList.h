// CSettingGroupProxyList.h - the proxies of one project's setting groups, owned, in file order.
#pragma once

#include "foundation/DList.h"
#include "settings/CSettingGroupProxy.h"

#include <string_view>

class CSettingGroupProxyList : public DList<CSettingGroupProxy> {
public:
  CSettingGroupProxyList() : DList<CSettingGroupProxy>(1) {}
  ~CSettingGroupProxyList() override = default;

  // The first proxy whose key equals the text exactly; null when none (and for a null key).
  CSettingGroupProxy* FindByKey(const char* key) const;
};
