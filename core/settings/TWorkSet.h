// TWorkSet.h - the working set of a drawing folder.
//
// The working set owns a project's libraries, settings and parameters and is saved as the folder's
// working-set file (".ws", an archive; ".wsx", XML). Only the file version state lives here so far:
// the material archive reader consults the version of the last ".ws" file read.
#pragma once

class TWorkSet {
public:
  // The highest ".ws" version number the reader accepts.
  static constexpr int version = 3;
  // The version number of the last ".ws" file read, for the whole process; -1 before any. Archive
  // records of version 0 carry no heat storage coefficient and no vapour permeability.
  static int readVersion;
};
