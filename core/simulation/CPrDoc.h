// CPrDoc.h - a document of simulation input objects over a schema.
//
// g_sPath is the folder of the simulation input files ("sys\" of the installation, with its
// trailing separator): the schema files, the default documents and the tree's icons lie there. The
// start-up sets it when it loads the two schemas.
#pragma once

#include <string>

class CPrDoc {
public:
  static std::string g_sPath;
};
