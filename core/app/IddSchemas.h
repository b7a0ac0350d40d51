// IddSchemas.h - the two simulation input schemas at start-up and unload, and their documentation
// command.
#pragma once

// Sets the folder of the simulation input files (CPrDoc::g_sPath) to the installation's "sys\" and
// loads the system and plant schemas from "sys\SYSTEM_IDD.xml" and "sys\PLANT_IDD.xml" (their
// caches allowed). A schema that does not load is reported on the command line only when the
// current working set computes the total energy with DOE-2.
void LoadIddSchemas();
// Empties both schemas and the folder again.
void UnloadIddSchemas();

// "BSWY": writes the HTML documentation of the system schema, then of the plant schema, under
// "html/" in the user's cache folder (never into the installation).
void WriteIddSchemaHtmlCmd();
