// ViewSteps.h - the step length and angle of a 3D view's arrow keys, from the drawing.
#pragma once

class AcDbDatabase;
class CViewCamera;

// The walk distance and walk angle of the drawing's configuration record (null: the working
// drawing); a value the drawing keeps none of comes from the global settings (archSet's WalkStep
// and TurnStep), else stays the camera's default (CViewCamera). True when the drawing gave either.
bool LoadWalkSteps(CViewCamera& camera, AcDbDatabase* db = nullptr);
