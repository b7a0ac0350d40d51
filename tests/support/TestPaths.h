// TestPaths.h - the paths a test program was built with (the source tree, its data folder, plug-ins
// and helper programs), given to every test source of the program.
//
// The build names them as macros (VESK_SOURCE_DIR, CADHOST_PATH, ...) that call VeskTestPath with
// their own name; the values are read at run time from the build folder, test-paths/<program>/<name>,
// so that no path is compiled into the objects. A path the build did not write ends the program
// with a message naming it.
#pragma once

const char* VeskTestPath(const char* name);
