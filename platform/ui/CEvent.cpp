// CEvent.cpp - events on a mutex and a condition variable.
#include "ui/CEvent.h"

#include <chrono>

void CEvent::SetEvent() {
  {
    std::lock_guard<std::mutex> hold(m_lock);
    m_signalled = true;
  }
  m_changed.notify_all();
}

void CEvent::ResetEvent() {
  std::lock_guard<std::mutex> hold(m_lock);
  m_signalled = false;
}

bool CEvent::Wait(std::uint32_t timeoutMs) {
  std::unique_lock<std::mutex> hold(m_lock);
  auto signalled = [this] { return m_signalled; };
  const bool got = timeoutMs == kInfinite
                       ? (m_changed.wait(hold, signalled), true)
                       : m_changed.wait_for(hold, std::chrono::milliseconds(timeoutMs), signalled);
  if (got && !m_manual)
    m_signalled = false;
  return got;
}
