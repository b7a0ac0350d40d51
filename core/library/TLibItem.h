// TLibItem.h - a library leaf that names a file by an unsigned id (found with TItemGroup::FindLib).
#pragma once

#include "library/TTreeItem.h"

#include <cstdint>
#include <string>

class TLibItem : public TTreeItem {
public:
  explicit TLibItem(std::string name = {}, uint32_t id = 0, std::string file = {})
      : TTreeItem(std::move(name)), m_id(id), m_file(std::move(file)) {}
  TTreeItem* Clone() const override { return new TLibItem(*this); }

  uint32_t GetId() const { return m_id; }
  void SetId(uint32_t id) { m_id = id; }
  const std::string& GetFile() const { return m_file; }
  void SetFile(std::string file) { m_file = std::move(file); }

private:
  uint32_t m_id;
  std::string m_file;
};
