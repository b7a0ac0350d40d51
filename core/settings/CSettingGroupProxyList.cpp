// CSettingGroupProxyList.cpp - the proxies of one project's setting groups.
#include "settings/CSettingGroupProxyList.h"

CSettingGroupProxy* CSettingGroupProxyList::FindByKey(const char* key) const {
  if (!key)
    return nullptr;
  for (DListNode<CSettingGroupProxy>* node = m_head; node; node = node->next)
    if (node->data && node->data->m_sKey == key)
      return node->data;
  return nullptr;
}
