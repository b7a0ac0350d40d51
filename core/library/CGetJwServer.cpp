// CGetJwServer.cpp - the registry of solar radiation providers.
#include "library/CGetJwServer.h"

CGetJwServer g_GetJwServer;

int CGetJwServer::IndexOf(const IGetJ* provider) const {
  for (int i = 0; i < m_list.Length(); ++i)
    if (&m_list[i] == provider)
      return i;
  return -1;
}

bool CGetJwServer::AddGetJ(IGetJ* provider) {
  if (!provider || IndexOf(provider) >= 0)
    return false;
  m_list.Append(provider);
  return true;
}

bool CGetJwServer::DelGetJ(IGetJ* provider) {
  if (!provider || IndexOf(provider) < 0)
    return false;
  return m_list.Remove(provider) != 0;
}

IGetJ* CGetJwServer::GetCurJ() {
  for (int i = 0; i < m_list.Length(); ++i) {
    IGetJ& provider = m_list[i];
    if (provider.CanServeCurCity())
      return &provider;
  }
  return nullptr;
}

void CGetJwServer::OnCityChanged() {
  for (int i = 0; i < m_list.Length(); ++i)
    m_list[i].OnCityChanged();
}
