// CDialogTemplate.cpp - building dialog templates.
#include "ui/CDialogTemplate.h"

int DialogUnitsToPixels(int units) { return (units * 3 + 1) / 2; }

CRect DialogUnitsRect(int x, int y, int w, int h) {
  const int left = DialogUnitsToPixels(x), top = DialogUnitsToPixels(y);
  return CRect(left, top, left + DialogUnitsToPixels(w), top + DialogUnitsToPixels(h));
}

CDialogTemplate& CDialogTemplate::Add(std::string kind, int controlId, std::string text, CRect r) {
  CControlTemplate c;
  c.id = controlId;
  c.kind = std::move(kind);
  c.text = std::move(text);
  c.rect = r;
  c.groupStart = c.kind == "radio" && (controls.empty() || controls.back().kind != "radio");
  controls.push_back(std::move(c));
  return *this;
}

CDialogTemplate& CDialogTemplate::Group() {
  if (!controls.empty())
    controls.back().groupStart = true;
  return *this;
}

CDialogTemplate& CDialogTemplate::Items(std::vector<std::string> list) {
  if (!controls.empty())
    controls.back().items = std::move(list);
  return *this;
}

const CControlTemplate* CDialogTemplate::Find(int controlId) const {
  for (const CControlTemplate& c : controls)
    if (c.id == controlId)
      return &c;
  return nullptr;
}
