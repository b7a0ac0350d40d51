// CDialogBar.cpp - creating a dialog bar from a template.
#include "ui/CDialogBar.h"

#include "base/NumberText.h"
#include "ui/CUiResources.h"

IMPLEMENT_DYNAMIC(CDialogBar, CDialog)

std::string MakeIntResource(UINT id) { return "#" + std::to_string(id); }

UINT ResourceNameToId(std::string_view name) {
  int id = 0;
  if (name.size() < 2 || name[0] != '#' || name.find_first_not_of("0123456789", 1) != std::string_view::npos ||
      !ParseInt(name.substr(1), id) || id <= 0)
    return 0;
  return static_cast<UINT>(id);
}

CDialogBar::CDialogBar() { SetChildDialog(true); }

bool CDialogBar::Create(CWnd* parent, std::string_view templateName, UINT style, UINT id) {
  const UINT templateId = ResourceNameToId(templateName);
  const CDialogTemplate* t = templateId ? CUiResources::Find(templateId) : nullptr;
  if (!t || !parent || IsWindow())
    return false;
  if (!CDialog::Create(templateId, parent))
    return false;
  SetDlgCtrlID(static_cast<int>(id));
  m_barStyle = style;
  m_sizeDefault = CSize(t->rect.Width(), t->rect.Height());
  return true;
}

bool CDialogBar::Create(CWnd* parent, UINT templateId, UINT style, UINT id) {
  return CDialogBar::Create(parent, MakeIntResource(templateId), style, id);
}
