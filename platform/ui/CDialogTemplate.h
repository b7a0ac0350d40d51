// CDialogTemplate.h - a dialog resource: caption, size and the controls with their ids and texts.
//
// Each module (plug-in) registers the templates of its dialogs with CUiResources under its own
// name; a dialog finds its template in the module whose resources are current when it is created.
#pragma once

#include "ui/UiDefs.h"

#include <string>
#include <vector>

// The kinds of control a template can hold: "button", "default" (default push button), "check",
// "check3", "radio", "edit", "editmulti", "combo" (drop-down list), "combodrop" (editable),
// "list", "listmulti", "listctrl", "tree", "tab", "progress", "spin", "slider", "datetime",
// "static", "picture", "html", "link", "web", "frame" (group box; no state), "custom" (a
// placeholder that the dialog's own control takes over, such as a grid).
struct CControlTemplate {
  int id = 0;
  std::string kind;
  std::string text;
  CRect rect;
  bool groupStart = false;     // first control of a radio group
  bool disabled = false;
  bool hidden = false;
  std::vector<std::string> items; // list and combo items given by the template
};

// Dialog units of the suite's templates (9-point "宋体", whose characters average 6 x 12 pixels:
// a horizontal unit is a quarter of the width, a vertical one an eighth of the height, so 1.5
// pixels either way) to pixels, rounded to the nearest pixel.
int DialogUnitsToPixels(int units);
// The rectangle at (x, y) of w x h dialog units, in pixels.
CRect DialogUnitsRect(int x, int y, int w, int h);

struct CDialogTemplate {
  UINT id = 0;
  std::string caption;
  CRect rect{0, 0, 400, 300};
  std::vector<CControlTemplate> controls;

  // Builder helpers: Add("edit", 211, "", {10, 10, 200, 32}).
  CDialogTemplate& Add(std::string kind, int id, std::string text = {}, CRect rect = {});
  // Marks the control added last as a group start.
  CDialogTemplate& Group();
  CDialogTemplate& Items(std::vector<std::string> items);
  const CControlTemplate* Find(int controlId) const;
};
