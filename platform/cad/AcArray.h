// AcArray.h - the growing array that the database interface passes ids, points and numbers in.
//
// A thin layer over std::vector with the member names plug-ins use (append, length, at, find).
// Indices are int; an index out of range is a caller's fault and is checked in debug builds.
#pragma once

#include <algorithm>
#include <cassert>
#include <initializer_list>
#include <vector>

template <class T> class AcArray {
public:
  AcArray() = default;
  AcArray(std::initializer_list<T> items) : m_items(items) {}
  explicit AcArray(int reserve) { m_items.reserve(reserve > 0 ? reserve : 0); }

  int length() const { return static_cast<int>(m_items.size()); }
  int logicalLength() const { return length(); }
  bool isEmpty() const { return m_items.empty(); }
  int append(const T& v) {
    m_items.push_back(v);
    return length() - 1;
  }
  AcArray& append(const AcArray& other) {
    m_items.insert(m_items.end(), other.m_items.begin(), other.m_items.end());
    return *this;
  }
  AcArray& insertAt(int i, const T& v) {
    assert(i >= 0 && i <= length());
    m_items.insert(m_items.begin() + i, v);
    return *this;
  }
  AcArray& removeAt(int i) {
    assert(i >= 0 && i < length());
    m_items.erase(m_items.begin() + i);
    return *this;
  }
  bool remove(const T& v) {
    auto it = std::find(m_items.begin(), m_items.end(), v);
    if (it == m_items.end())
      return false;
    m_items.erase(it);
    return true;
  }
  AcArray& removeAll() {
    m_items.clear();
    return *this;
  }
  AcArray& setLogicalLength(int n) {
    m_items.resize(n > 0 ? n : 0);
    return *this;
  }
  bool contains(const T& v) const { return std::find(m_items.begin(), m_items.end(), v) != m_items.end(); }
  bool find(const T& v, int& index) const {
    auto it = std::find(m_items.begin(), m_items.end(), v);
    if (it == m_items.end())
      return false;
    index = static_cast<int>(it - m_items.begin());
    return true;
  }
  const T& at(int i) const {
    assert(i >= 0 && i < length());
    return m_items[i];
  }
  T& at(int i) {
    assert(i >= 0 && i < length());
    return m_items[i];
  }
  const T& operator[](int i) const { return at(i); }
  T& operator[](int i) { return at(i); }
  const T& first() const { return at(0); }
  const T& last() const { return at(length() - 1); }

  auto begin() { return m_items.begin(); }
  auto end() { return m_items.end(); }
  auto begin() const { return m_items.begin(); }
  auto end() const { return m_items.end(); }
  bool operator==(const AcArray& o) const { return m_items == o.m_items; }

private:
  std::vector<T> m_items;
};
