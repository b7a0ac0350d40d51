// CLightEnergyWriter.h - the section "照明" of one compared building: the lighting energy by room type,
// energy per area e = LPD × 0.001 × (252 h_workday + 113 h_holiday) kWh/(m²·a), each storey counted
// as often as it repeats.
#pragma once

class CBudResultWriter;
class CReportItem;

class CLightEnergyWriter {
public:
  explicit CLightEnergyWriter(CBudResultWriter& owner) : m_owner(owner) {}
  virtual ~CLightEnergyWriter() = default;
  // The lighting energy table by room type with its total; 1.
  int Write(CReportItem& item, int& counter, int level);

private:
  CBudResultWriter& m_owner;
};
