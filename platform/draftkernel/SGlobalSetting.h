// SGlobalSetting.h - the library's global settings (`archSet`), loaded from a settings file.
//
// The settings file is an ini file (code page 936) with a section "[Global]":
//   ProductKind = 1        product kind (1, 3, 4 or 5); other values keep the default
//   NameCn      = 建筑节能设计  product name shown in Chinese
//   NameEn      = Building Energy Design   product name in English
//   Version     = 5.4      version text, compared as a number by VersionNumber
//   WallSnap    = 50       wall snap distance (mm, above 0)
//   DefaultScale = 100     drawing scale (drawing units per paper unit, above 0) of a drawing
//                          that keeps none of its own
//   ScaleVar    = QEL_SCALE  name of the drawing variable that holds the output scale
//   ProductCode = 0        product code that selects pages of the settings dialogs
//   WalkStep    =          step length of a 3D view's arrow keys (mm, above 0)
//   TurnStep    =          turn of a 3D view's arrow keys (degrees, above 0)
// Keys that are missing or do not parse keep the defaults shown; the two steps have none (0: the
// drawing's configuration or the view's own default decides).
#pragma once

#include <string>

struct SGlobalSetting {
  int m_nProductKind = 1;
  std::string m_sNameCn = "建筑节能设计";
  std::string m_sNameEn = "Building Energy Design";
  std::string m_sVersion = "5.4";
  double m_dWallSnap = 50.0; // mm
  double m_dDefaultScale = 100.0; // 1:100
  std::string m_sScaleVar = "QEL_SCALE";
  int m_nProductCode = 0;
  double m_dWalkStep = 0.0; // mm; 0: none given
  double m_dTurnStep = 0.0; // radians; 0: none given

  // Back to the defaults.
  void Reset() { *this = SGlobalSetting(); }
  // Resets, then reads the file; false when the file cannot be read (the defaults stay).
  bool Load(const std::string& path);
  // The version text as a number (5.4), 0 when it is not one.
  double VersionNumber() const;
  double GetWallSnap() const { return m_dWallSnap; }
  int GetProductKind() const { return m_nProductKind; }
};

// The library's settings.
extern SGlobalSetting archSet;
