// GbXmlSpaceRecord.h - one Space element of a gbXML file and the model spaces made from it.
#pragma once

#include <string>
#include <vector>

class SESpace;

// A Space element with several footprint polygons gives several model spaces, all in one record;
// one without a usable footprint still has its record (and no space). The spaces belong to their
// storeys: the record only points at them.
struct GbXmlSpaceRecord {
  // The element's "id" attribute, compared exactly (case-sensitive) by the surface references.
  std::string id;
  std::vector<SESpace*> spaces;
};
