// Doe2Programs.h - where the DOE-2.1E programs and their files are installed.
//
// The DOE-2 programs are not part of the suite. Section "DOE2" of "vesk.ini" names them: "Doe2Dir"
// the DOE-2 folder (default "Doe2.1E\" under the installation folder), "DoeBdlExe" and "DoeSimExe"
// the input processor and the simulation program (default the DOE-2 folder's "EXE\doebdl.exe" and
// "EXE\doesim.exe"), each relative to the installation folder or absolute.
#pragma once

#include <string>

// The DOE-2 folder, resolved, ending with its separator.
std::string GetDoe2Folder();
// The input processor and the simulation program, resolved.
std::string GetDoeBdlExe();
std::string GetDoeSimExe();
