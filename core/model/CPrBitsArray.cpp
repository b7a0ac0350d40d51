// CPrBitsArray.cpp - a growable array of status words.
#include "model/CPrBitsArray.h"

#include <algorithm>
#include <new>

CPrBitsArray::CPrBitsArray(int n, int growBy) : m_growBy(growBy) {
  if (n < 1)
    return;
  m_words.reset(new (std::nothrow) CPrBits[static_cast<std::size_t>(n)]);
  m_capacity = m_words ? n : 0;
}

int CPrBitsArray::Add(const CPrBits& word) {
  if (m_size == m_capacity) {
    const int capacity = m_capacity + std::max(m_growBy, 1);
    std::unique_ptr<CPrBits[]> words(new (std::nothrow) CPrBits[static_cast<std::size_t>(capacity)]);
    if (!words)
      return -1;
    std::copy(m_words.get(), m_words.get() + m_size, words.get());
    m_words = std::move(words);
    m_capacity = capacity;
  }
  m_words[static_cast<std::size_t>(m_size)] = word;
  return m_size++;
}

CPrBits* CPrBitsArray::GetAt(int index) {
  return index >= 0 && index < m_size ? &m_words[static_cast<std::size_t>(index)] : nullptr;
}

const CPrBits* CPrBitsArray::GetAt(int index) const {
  return index >= 0 && index < m_size ? &m_words[static_cast<std::size_t>(index)] : nullptr;
}
