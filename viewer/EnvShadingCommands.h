// EnvShadingCommands.h - the environment shading commands of the 3D view: the coefficients of one
// window, a curtain wall or every window by rays towards the sun, stored in the drawing; the
// calculation protocol of one window; the average shading coefficient.
#pragma once

#include <string>

// The shading run on the plain model for the window of that handle (empty: every window): window
// grids, then while the detail switch is on the coefficients by the method of the global settings
// (3: the third coefficient method, else the first), stored on the window entities unless a
// protocol window is set. Grids and caches are freed however the run ends.
void RunEnvShading(const std::string& handle);
// "HJZY1": a window or curtain wall picked (an ordinary wall asks again), "Building" for every
// window, "Average" for the average shading coefficient; one run.
void EnvShadingInteraction();
// "HJZY": the shading and global settings reloaded, then by the method: 1 or 3 the interaction,
// 2 the run by simulation, otherwise the hint that environment shading is not switched on.
void CmdEnvShading();
// "DCFSZY": one window picked becomes the protocol window for a run of the interaction with the
// third method; method and protocol window are put back on every way out.
void CmdEnvShadingProtocol();

// MNZYMXGC: the external-shading simulation of one picked window or curtain wall (no shading,
// with shading, or no shading with SC 0), then the model observation window on the result.
void CmdSimShadingModelView();
