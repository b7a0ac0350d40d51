// DemandLoad.cpp - recorded registrations for loading on demand.
#include "draftkernel/DemandLoad.h"

#include "draftkernel/AddCommand.h"

#include <mutex>

namespace {

std::mutex g_lock;
std::vector<std::string>& Record() {
  static std::vector<std::string> record;
  return record;
}

} // namespace

int GetCustomFlag() { return 0; }

void InitDLRegistry(void* module, const char* group) {
  (void)module;
  std::lock_guard<std::mutex> lock(g_lock);
  Record().push_back(group ? group : "");
}

void UpdateDLRegistry(const char* group, const ArxCommandTable* table, int count) {
  std::lock_guard<std::mutex> lock(g_lock);
  for (int i = 0; table && i < count; ++i)
    Record().push_back(std::string(group ? group : "") + ":" + (table[i].name ? table[i].name : ""));
}

std::vector<std::string> DemandLoadRecord() {
  std::lock_guard<std::mutex> lock(g_lock);
  return Record();
}

void ClearDemandLoadRecord() {
  std::lock_guard<std::mutex> lock(g_lock);
  Record().clear();
}
