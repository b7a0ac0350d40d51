// DewCheckDlgRegData.h - the condensation-check parameters that the check tools' dialog last stored
// in the settings store (key "<application>\Settings\CDewCheckMainDlg"), with the defaults of the
// indoor temperature and the two relative humidities.
#pragma once

#include <string>

// The dialog's class name, whose settings key holds the values.
inline constexpr const char* kDewCheckMainDlgKey = "CDewCheckMainDlg";

// Fills an empty indoor temperature with "18" (°C), an empty indoor relative humidity with "60" (%)
// and an empty outdoor relative humidity with "65" (%); other texts stay.
void InitTFaDataIfNeed(std::string& t, std::string& fa, std::string& faOut);

// Reads the texts "m_sP" (air pressure, Pa), "m_sFaOut" (outdoor relative humidity, %), "m_sT"
// (indoor temperature, °C), "m_sFa" (indoor relative humidity, %) and "m_sTOut" (outdoor
// temperature, °C) of the dialog's key; a missing value leaves its text as it was. Then
// InitTFaDataIfNeed(t, fa, faOut). Returns 1.
int ReadRegData_DewCheckMainDlg(std::string& p, std::string& faOut, std::string& t, std::string& fa,
                                std::string& tOut);
