// CDialogBar.h - a control bar that shows a dialog template as a child of a frame window.
//
// Templates are registered by number: a template name "#N" is template N (the integer form of a
// resource name, MakeIntResource), and other names are found nowhere.
#pragma once

#include "base/CObject.h"
#include "ui/CDialog.h"

#include <string>
#include <string_view>

// The resource name of number `id` ("#217").
std::string MakeIntResource(UINT id);
// The number a resource name stands for; 0 when it is no "#N" name.
UINT ResourceNameToId(std::string_view name);

class CDialogBar : public CDialog {
  DECLARE_DYNAMIC(CDialogBar)

public:
  CDialogBar();

  // Makes the bar from template `templateName` as child `id` of `parent` with bar style `style`;
  // false when the template is not found, there is no parent or the bar already exists.
  virtual bool Create(CWnd* parent, std::string_view templateName, UINT style, UINT id);
  virtual bool Create(CWnd* parent, UINT templateId, UINT style, UINT id);
  UINT GetBarStyle() const { return m_barStyle; }
  // The template's size.
  CSize GetDefaultSize() const { return m_sizeDefault; }

private:
  UINT m_barStyle = 0;
  CSize m_sizeDefault;
};
