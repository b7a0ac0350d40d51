// EdMatchProperties.h - the host's own matching of properties, a module built into the host:
// loading "acmatch.arx" (acrxLoadModule) finds it without a file. Loading it once
//   - puts the service "MatchProperties" (an AcRxService) into the service dictionary,
//   - gives AcDbEntity the host's AcDbMatchProperties extension (layer and colour) unless the class
//     carries one already,
//   - adds the command "MATCHPROP": a source object, then the destination objects; each
//     destination is opened for write and handed, with the source and the host's match flags, to
//     the AcDbMatchProperties extension of its class (its own or its nearest ancestor's).
#pragma once

// The module's name as modules load it.
inline constexpr const char* kEdMatchModuleName = "acmatch.arx";
// The flags the command hands to the extensions: every kind of property.
inline constexpr unsigned int kEdMatchFlagsAll = 0xFFFFFFFFu;

// True when the name is the built-in module (compared without case); loads it the first time.
bool EdLoadBuiltinModule(const char* fileName);
// Whether it has been loaded.
bool EdMatchModuleLoaded();
// Unloads it: the command, the service and the host's extension of AcDbEntity go (the host's exit,
// and tests that load it).
void EdUnloadMatchModule();
