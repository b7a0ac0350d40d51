// SEExtShadeSetting.h - the environment-shading settings of the installation ("sys\extshade.ini").
//
// Only the loader's entry exists so far: the shading calculation that reads these settings is not
// part of the program yet, so there is nothing to hold.
#pragma once

class SEExtShadeSetting {
public:
  // Loads the environment-shading settings. Answers false: no settings are held until the shading
  // calculation that uses them exists (nothing is read, nothing is changed).
  static bool Init();
};
