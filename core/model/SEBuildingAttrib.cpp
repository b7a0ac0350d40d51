// SEBuildingAttrib.cpp - the building's attribute queries: the dispatcher and its helpers.
#include "model/SEBuilding.h"

int SEBuilding::CalAttrib(const std::string& key, double& value) {
  int flag = 2;
  return CalAttrib(key, value, flag);
}

int SEBuilding::CalAttrib(const std::string&, double&, int&) { return -1; }

int SEBuilding::GetAttribFlag(const std::string& key) {
  double scratch = 0.0;
  return CalAttrib(key, scratch);
}

int SEBuilding::ExtensionAttrib(const std::string&, double&, int&) { return -1; }

int SEBuilding::GetGroupFirstStructK(const std::string&, double& value) const {
  value = 0.0;
  return 0;
}
