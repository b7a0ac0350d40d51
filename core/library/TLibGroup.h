// TLibGroup.h - a library group with one flag byte, which copies carry and nothing reads.
#pragma once

#include "library/TItemGroup.h"

#include <cstdint>

class TLibGroup : public TItemGroup {
public:
  explicit TLibGroup(std::string name = {}) : TItemGroup(std::move(name)) {}
  TLibGroup(const TLibGroup&) = default;
  TLibGroup& operator=(const TLibGroup&) = default;
  TTreeItem* Clone() const override { return new TLibGroup(*this); }

  uint8_t GetFlag() const { return m_flag; }
  void SetFlag(uint8_t flag) { m_flag = flag; }

private:
  uint8_t m_flag = 0;
};
