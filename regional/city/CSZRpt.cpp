// CSZRpt.cpp - the city report object of CityLedger.
#include "city/CSZRpt.h"

#include "city/CEnergyReportSZ.h"

void CSZRpt::Run() { RunShenzhenReport(); }

CSZRpt& GetSZRptObject() {
  static CSZRpt object;
  return object;
}
