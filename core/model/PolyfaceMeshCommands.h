// PolyfaceMeshCommands.h - the commands on polyface meshes: "DMWGJH" merges a mesh's faces into
// one slab per plane region, "DMWGFX" draws how the mesh was read at a picked point.
#pragma once


// "DMWGJH": merges the faces of the selected polyface meshes (all in one spatial mesh, so faces of
// neighbouring meshes merge too) and adds one slab per merged face, in the face's plane at its
// elevation. The meshes stay as they are.
void SimplifyPolyfaceMeshCmd();
// "DMWGFX": reads the selected polyface meshes without merging and draws the analysis drawing at a
// picked point (Enter: the origin).
void AnalysePolyfaceMeshCmd();
