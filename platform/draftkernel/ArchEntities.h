// ArchEntities.h - registration of the architecture entity classes and their DXF names.
//
// Every class registers under its class name with its DXF name ("QEL_WALL", "QEL_OPENING", ...),
// so drawings name them in files and the drawing reader makes them. Loading the library registers
// them; RegisterArchEntities stays for callers that want to say so before they read or make
// drawings that hold them.
#pragma once

#include <string>
#include <vector>

// Registers every architecture entity class (later calls do nothing).
void RegisterArchEntities();
// The class names registered by RegisterArchEntities, in registration order.
const std::vector<std::string>& ArchEntityClassNames();
