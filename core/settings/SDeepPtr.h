// SDeepPtr.h - an owning pointer whose copies copy the object it owns.
//
// Records that own optional sub-records (a standard's coefficient tables) hold them through this, so
// that their compiler-made copy and assignment copy every field, owned objects included, and a new
// field can never be left out of a copy.
#pragma once

#include <memory>

template <class T> class SDeepPtr {
public:
  SDeepPtr() = default;
  explicit SDeepPtr(std::unique_ptr<T> p) : m_p(std::move(p)) {}
  SDeepPtr(const SDeepPtr& other) : m_p(other.m_p ? std::make_unique<T>(*other.m_p) : nullptr) {}
  SDeepPtr(SDeepPtr&&) noexcept = default;
  SDeepPtr& operator=(const SDeepPtr& other) {
    if (this != &other)
      m_p = other.m_p ? std::make_unique<T>(*other.m_p) : nullptr;
    return *this;
  }
  SDeepPtr& operator=(SDeepPtr&&) noexcept = default;

  T* get() const { return m_p.get(); }
  T* operator->() const { return m_p.get(); }
  T& operator*() const { return *m_p; }
  explicit operator bool() const { return m_p != nullptr; }
  void reset(T* p = nullptr) { m_p.reset(p); }
  // Creates a default object when there is none; answers the owned object.
  T& ensure() {
    if (!m_p)
      m_p = std::make_unique<T>();
    return *m_p;
  }
  // Equal when both are empty or both own equal objects.
  bool operator==(const SDeepPtr& other) const {
    if (!m_p || !other.m_p)
      return !m_p && !other.m_p;
    return *m_p == *other.m_p;
  }

private:
  std::unique_ptr<T> m_p;
};
