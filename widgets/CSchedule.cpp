// CSchedule.cpp - the named base of the schedules.
#include "CSchedule.h"

bool CSchedule::setName(const std::string& name) {
  m_name = name;
  return true;
}

void CSchedule::Dump(std::string& out) const {
  out += "Name:";
  out += m_name;
  out += "\n";
}
