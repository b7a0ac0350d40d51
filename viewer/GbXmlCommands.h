// GbXmlCommands.h - DCGB (gbXML export) and DRGB (gbXML import).
#pragma once

void CmdDCGB();
void CmdDRGB();
// The remembered choices of the export dialog back to their first values.
void ResetGbXmlExportSettings();
