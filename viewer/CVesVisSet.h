// CVesVisSet.h - the named colours of the 3D view: materials of the element kinds and of its lights.
//
// The settings file "VeskVis.ini" may define any name as a section with the keys "Amb", "Dif", "Spe"
// (four comma-separated numbers each, RGBA 0..1) and "shine" (0..1, times 128 for the shininess);
// every name it does not define has a built-in default. The lights use "日光" (the sun), "阴影" (the
// sun while in shadow) and "环境光" (the light at the camera).
#pragma once

#include "draftkernel/SMaterialGL.h"

#include <string>
#include <string_view>
#include <vector>

class CVesVisSet {
public:
  CVesVisSet() = default;
  virtual ~CVesVisSet() = default;

  // Reads "VeskVis.ini" from the installation's folders; with no such file the list stays empty.
  void Load();
  // Reads a settings file of that form at `path` (the list is cleared first; a missing file leaves
  // it empty). A colour part or shininess beyond the range of the numbers kept (no finite value,
  // "1e39") refuses the whole file, named with its section and key on the command line: the list
  // stays empty.
  void LoadFile(const std::string& path);
  // A copy of the material of that name (ASCII case ignored) from the file, else the default.
  SMaterialGL Lookup(std::string_view name) const;
  // The built-in default of a name (derived defaults looked up through this set).
  SMaterialGL Default(std::string_view name) const;
  const std::vector<SMaterialGL>& Materials() const { return m_materials; }

private:
  std::vector<SMaterialGL> m_materials;
};

// The colour changes the scene applies to a material.
void SetColour(SMaterialGL& m, float r, float g, float b, float a);
void ScaleColour(SMaterialGL& m, float r, float g, float b, float a);
void SetRed(SMaterialGL& m, float v);
void ScaleGreen(SMaterialGL& m, float v);
void SetBlue(SMaterialGL& m, float v);
void ScaleAlpha(SMaterialGL& m, float v);
// Name and the three colours from `from`; the shininess stays.
void CopyColours(SMaterialGL& m, const SMaterialGL& from);

// The group flags of the scene (CGeomGroup).
constexpr int kGroupTranslucent = 1;
constexpr int kGroupNoShadows = 4;
constexpr int kGroupUnpickable = 8;

// What an element kind code gives a scene group: its material (by copy colours onto a new
// material) and its flags. A code above 500 other than the grid's 600 is the same element drawn
// translucent (code - 500, alpha scaled by 0.6, flag 1).
struct SElementKindLook {
  SMaterialGL material;
  int flags = 0;
};
SElementKindLook LookOfKind(int kind, const CVesVisSet& colours);
// The colour name of a kind code (without the translucent offset); empty for a code with none.
std::string KindColourName(int kind);
