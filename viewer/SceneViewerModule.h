// SceneViewerModule.h - the state SceneViewer keeps from load to unload and the helpers its
// commands share.
#pragma once

// The detail switch: on at load, toggled by ShowObjTips. While on, the model view builds the
// property lines of every element and the environment-shading runs compute and store their
// coefficients. Never saved.
bool SceneDetailSwitch();
void SetSceneDetailSwitch(bool on);

// Puts the detail switch back to `saved` at the end of a scope (commands that run another one with
// the switch off).
class CSceneDetailScope {
public:
  explicit CSceneDetailScope(bool value) : m_saved(SceneDetailSwitch()) { SetSceneDetailSwitch(value); }
  ~CSceneDetailScope() { SetSceneDetailSwitch(m_saved); }
  CSceneDetailScope(const CSceneDetailScope&) = delete;
  CSceneDetailScope& operator=(const CSceneDetailScope&) = delete;

private:
  bool m_saved;
};

// Back to the state of a fresh load (the switch on, the remembered choices of the export dialogs
// at their first values). Called on load and unload.
void ResetSceneViewerState();
