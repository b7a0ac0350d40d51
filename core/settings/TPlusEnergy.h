// TPlusEnergy.h - energy a standard adds to a building's simulated use, by kind.
#pragma once

struct TPlusEnergy {
  float m_fLight = 0;    // 照明 lighting
  float m_fPower = 0;    // 动力 power
  float m_fHotWater = 0; // 生活热水 domestic hot water
  float m_fEquip = 0;    // 设备 equipment

  bool operator==(const TPlusEnergy&) const = default;
};
