// CDoe2.h - the DOE-2.1E engine: what its input writer reads of it.
//
// The engine writes the design, reference or base building as a DOE-2 input file, runs the two
// DOE-2 programs and reads their reports back. The preparation, the run and the evaluation are
// the engine's run protocol (SEnergySimulator); the input file is written by CreateInputFile.
#pragma once

#include "simlink/CDoe2File.h"

#include "model/SEnergySimulator.h"

#include <functional>
#include <string>

class CDoe2 : public SEnergySimulator {
public:
  const char* GetKey() override { return "DOE2.1E"; }

  // The input file of the run: the project folder, the run name and ".inp".
  std::string GetInputFilePath() const;
  // The city of the project settings; empty without a working set.
  std::string GetCity() const;
  // The building's north angle (radians); 0 without a building.
  double GetNorthAngle() const;
  // True for a public-building project.
  bool IsPublicBuilding() const;

  // Writes the whole input file to `path`: the text is made by WriteInputFile and put in place
  // whole. False (message on the command line, the previous file unchanged) when it fails.
  bool CreateInputFile(const std::string& path);
  // Writes the sections of the input file in their order; false when the writer failed.
  virtual bool WriteInputFile(CDoe2File& file);
  // The head of the own SYSTEMS section: the standard's system operation schedule lines, the
  // all-year report schedule and the residential thermostat schedules. False when the residential
  // periods cannot be read (the thermostat schedules are then not written).
  bool WriteSystemSchedules(CDoe2File& file);

  // The report file of the run (the copied ".out" beside the input).
  std::string m_strReportFile;
  // The floor-slab thickness (m): the thickness of the applied floor construction.
  double m_dSlabThickness = 0.0;
  // The weather file chosen for the run (its file name).
  std::string m_strWeaFile;
  // The clock of the input file's title; the local date when empty.
  std::function<SDoe2Date()> m_clock;
};
