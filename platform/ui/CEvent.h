// CEvent.h - an event a thread waits on and another signals (manual or automatic reset).
//
// A manual-reset event stays signalled until ResetEvent; an automatic one lets one waiter through
// and resets itself. Wait gives up after the timeout (milliseconds; kInfinite waits for ever).
// Safe to use from any thread.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

class CEvent {
public:
  static constexpr std::uint32_t kInfinite = 0xFFFFFFFF;

  explicit CEvent(bool initiallySignalled = false, bool manualReset = true)
      : m_signalled(initiallySignalled), m_manual(manualReset) {}
  CEvent(const CEvent&) = delete;
  CEvent& operator=(const CEvent&) = delete;

  void SetEvent();
  void ResetEvent();
  // True when the event was (or became) signalled within the timeout, false when it timed out.
  bool Wait(std::uint32_t timeoutMs);

private:
  std::mutex m_lock;
  std::condition_variable m_changed;
  bool m_signalled;
  bool m_manual;
};
