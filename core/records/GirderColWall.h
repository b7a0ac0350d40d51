// GirderColWall.h - walls drawn as beams or columns: a concrete wall (material code 60) while the
// applied standard's thermal-bridge option 0x20 is on.
#pragma once

class TDbWall;

// False for a null wall.
bool IsGirderColWall(const TDbWall* wall);
