// CSRValue_WeaData.h - one value of the summer solar irradiance tables by latitude (W/m²).
#pragma once

class CSRValue_WeaData {
public:
  CSRValue_WeaData() = default;
  CSRValue_WeaData(int value) : m_dValue(value) {}       // NOLINT: implicit like a number
  CSRValue_WeaData(double value) : m_dValue(value) {}    // NOLINT: implicit like a number

  double GetValue() const { return m_dValue; }

private:
  double m_dValue = 0.0;
};
