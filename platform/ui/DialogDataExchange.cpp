// DialogDataExchange.cpp - reading, writing and checking control values.
#include "ui/DialogDataExchange.h"

#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "ui/CButton.h"
#include "ui/CComboBox.h"
#include "ui/CDateTimeCtrl.h"
#include "ui/CEdit.h"
#include "ui/CListBox.h"
#include "ui/CSliderCtrl.h"
#include "ui/MessageBoxService.h"

#include <climits>
#include <cmath>

namespace {

const char* const kParseInt = "请输入整数。";
const char* const kParseReal = "请输入数字。";

bool Active(CDataExchange* pDX) { return pDX && !pDX->Failed(); }

std::string Trimmed(const std::string& s) {
  const auto a = s.find_first_not_of(" \t");
  if (a == std::string::npos)
    return {};
  const auto b = s.find_last_not_of(" \t");
  return s.substr(a, b - a + 1);
}

// Whole numbers in decimal, blanks and tabs around them allowed.
bool ParseLong(const std::string& text, long long& value) {
  const std::string t = Trimmed(text);
  return !t.empty() && ParseInt64(t, value);
}

// A finite number in the C library's syntax (decimal or hexadecimal), blanks and tabs around it
// allowed; the decimal separator is '.', whatever the machine's locale.
bool ParseReal(const std::string& text, double& value) {
  const std::string t = Trimmed(text);
  if (t.empty())
    return false;
  const NumberPrefix<double> n = ScanDouble(t);
  if (n.length != t.size() || n.outOfRange || !std::isfinite(n.value))
    return false;
  value = n.value;
  return true;
}

void FailWith(CDataExchange* pDX, const std::string& message, unsigned helpId) {
  AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION, helpId);
  pDX->Fail();
}

template <class Int> void TextInt(CDataExchange* pDX, int controlId, Int& value, long long lo, long long hi) {
  if (!Active(pDX) || !pDX->PrepareEditCtrl(controlId))
    return; // a dialog without that control has nothing to exchange
  if (pDX->m_bSaveAndValidate) {
    long long v = 0;
    if (!ParseLong(pDX->GetControlText(controlId), v) || v < lo || v > hi)
      return FailWith(pDX, kParseInt, kPromptParseIntId);
    value = static_cast<Int>(v);
  } else {
    pDX->SetControlText(controlId, std::to_string(value));
  }
}

template <class Ctrl> Ctrl* Control(CDataExchange* pDX, int controlId) {
  return dynamic_cast<Ctrl*>(pDX->PrepareCtrl(controlId));
}

} // namespace

namespace {

// What the template gave a control beyond its window state: button kind and check, edit style,
// list items and selection.
void TakeTemplateState(const CWnd& from, CWnd& to) {
  if (auto* b = dynamic_cast<CButton*>(&to)) {
    if (auto* f = dynamic_cast<const CButton*>(&from)) {
      b->SetKind(f->GetKind());
      b->SetGroupStart(f->IsGroupStart());
      b->SetCheck(f->GetCheck());
    }
  } else if (auto* e = dynamic_cast<CEdit*>(&to)) {
    if (auto* f = dynamic_cast<const CEdit*>(&from)) {
      e->SetReadOnly(f->IsReadOnly());
      e->LimitText(f->GetLimitText());
    }
  } else if (auto* c = dynamic_cast<CComboBox*>(&to)) {
    if (auto* f = dynamic_cast<const CComboBox*>(&from)) {
      for (int i = 0; i < f->GetCount(); ++i)
        c->SetItemData(c->AddString(f->GetLBText(i)), f->GetItemData(i));
      c->SetCurSel(f->GetCurSel());
    }
  } else if (auto* l = dynamic_cast<CListBox*>(&to)) {
    if (auto* f = dynamic_cast<const CListBox*>(&from)) {
      for (int i = 0; i < f->GetCount(); ++i)
        l->SetItemData(l->AddString(f->GetText(i)), f->GetItemData(i));
      for (int i : f->GetSelItems())
        l->SetSel(i);
    }
  }
}

} // namespace

void DDX_Control(CDataExchange* pDX, int controlId, CWnd& control) {
  if (!pDX || control.IsWindow() || !pDX->m_pDlgWnd)
    return;
  if (CWnd* placeholder = pDX->m_pDlgWnd->GetDlgItem(controlId)) {
    TakeTemplateState(*placeholder, control);
    control.Attach(*placeholder);
  } else {
    control.CreateChild(pDX->m_pDlgWnd, controlId);
  }
}

void DDX_Text(CDataExchange* pDX, int controlId, std::string& value) {
  if (!Active(pDX) || !pDX->PrepareEditCtrl(controlId))
    return; // a dialog without that control has nothing to exchange
  if (pDX->m_bSaveAndValidate)
    value = pDX->GetControlText(controlId);
  else
    pDX->SetControlText(controlId, value);
}

void DDX_Text(CDataExchange* pDX, int controlId, int& value) { TextInt(pDX, controlId, value, INT_MIN, INT_MAX); }
void DDX_Text(CDataExchange* pDX, int controlId, unsigned& value) { TextInt(pDX, controlId, value, 0, UINT_MAX); }
void DDX_Text(CDataExchange* pDX, int controlId, long& value) { TextInt(pDX, controlId, value, LONG_MIN, LONG_MAX); }

void DDX_Text(CDataExchange* pDX, int controlId, double& value) {
  if (!Active(pDX) || !pDX->PrepareEditCtrl(controlId))
    return; // a dialog without that control has nothing to exchange
  if (pDX->m_bSaveAndValidate) {
    double v = 0;
    if (!ParseReal(pDX->GetControlText(controlId), v))
      return FailWith(pDX, kParseReal, kPromptParseRealId);
    value = v;
  } else {
    pDX->SetControlText(controlId, StrFormat("%.15g", value));
  }
}

void DDX_Text(CDataExchange* pDX, int controlId, float& value) {
  if (!Active(pDX) || !pDX->PrepareEditCtrl(controlId))
    return; // a dialog without that control has nothing to exchange
  if (pDX->m_bSaveAndValidate) {
    double v = 0;
    if (!ParseReal(pDX->GetControlText(controlId), v) || std::fabs(v) > 3.4028234663852886e38)
      return FailWith(pDX, kParseReal, kPromptParseRealId);
    value = static_cast<float>(v);
  } else {
    pDX->SetControlText(controlId, StrFormat("%.6g", static_cast<double>(value)));
  }
}

void DDX_Check(CDataExchange* pDX, int controlId, int& value) {
  if (!Active(pDX))
    return;
  CWnd* c = pDX->PrepareCtrl(controlId);
  if (!c)
    return;
  if (pDX->m_bSaveAndValidate)
    value = static_cast<int>(c->SendMessage(BM_GETCHECK));
  else
    c->SendMessage(BM_SETCHECK, static_cast<WPARAM>(value < 0 || value > 2 ? 0 : value));
}

void DDX_Check(CDataExchange* pDX, int controlId, bool& value) {
  int v = value ? 1 : 0;
  DDX_Check(pDX, controlId, v);
  value = v != 0;
}

void DDX_Radio(CDataExchange* pDX, int controlId, int& value) {
  if (!Active(pDX) || !pDX->m_pDlgWnd)
    return;
  pDX->PrepareCtrl(controlId);
  const auto& sib = pDX->m_pDlgWnd->GetChildren();
  std::size_t i = 0;
  while (i < sib.size() && sib[i]->GetDlgCtrlID() != controlId)
    ++i;
  if (pDX->m_bSaveAndValidate)
    value = -1;
  int index = 0;
  for (std::size_t k = i; k < sib.size(); ++k) {
    auto* b = dynamic_cast<CButton*>(sib[k]);
    if (!b || b->GetKind() != CButton::kRadio || (k > i && b->IsGroupStart()))
      break;
    if (pDX->m_bSaveAndValidate) {
      if (b->GetCheck() == BST_CHECKED && value < 0)
        value = index;
    } else {
      b->SetCheck(index == value ? BST_CHECKED : BST_UNCHECKED);
    }
    ++index;
  }
}

void DDX_CBIndex(CDataExchange* pDX, int controlId, int& index) {
  if (!Active(pDX))
    return;
  if (auto* c = Control<CComboBox>(pDX, controlId)) {
    if (pDX->m_bSaveAndValidate)
      index = c->GetCurSel();
    else
      c->SetCurSel(index);
  }
}

void DDX_CBString(CDataExchange* pDX, int controlId, std::string& value) {
  if (!Active(pDX))
    return;
  if (auto* c = Control<CComboBox>(pDX, controlId)) {
    if (pDX->m_bSaveAndValidate) {
      value = c->GetText();
    } else if (c->SelectString(-1, value) == CB_ERR) {
      if (c->IsDropDown())
        c->SetWindowText(value);
      else
        c->SetCurSel(-1);
    }
  }
}

void DDX_CBStringExact(CDataExchange* pDX, int controlId, std::string& value) {
  if (!Active(pDX))
    return;
  if (auto* c = Control<CComboBox>(pDX, controlId)) {
    if (pDX->m_bSaveAndValidate) {
      value = c->GetText();
    } else {
      const int i = c->FindStringExact(-1, value);
      if (i >= 0)
        c->SetCurSel(i);
      else if (c->IsDropDown())
        c->SetWindowText(value);
      else
        c->SetCurSel(-1);
    }
  }
}

void DDX_LBIndex(CDataExchange* pDX, int controlId, int& index) {
  if (!Active(pDX))
    return;
  if (auto* c = Control<CListBox>(pDX, controlId)) {
    if (pDX->m_bSaveAndValidate)
      index = c->GetCurSel();
    else
      c->SetCurSel(index);
  }
}

void DDX_LBString(CDataExchange* pDX, int controlId, std::string& value) {
  if (!Active(pDX))
    return;
  if (auto* c = Control<CListBox>(pDX, controlId)) {
    if (pDX->m_bSaveAndValidate) {
      const int i = c->GetCurSel();
      value = i >= 0 ? c->GetText(i) : std::string();
    } else {
      c->SetCurSel(c->FindString(-1, value));
    }
  }
}

void DDX_Slider(CDataExchange* pDX, int controlId, int& value) {
  if (!Active(pDX))
    return;
  if (auto* c = Control<CSliderCtrl>(pDX, controlId)) {
    if (pDX->m_bSaveAndValidate)
      value = c->GetPos();
    else
      c->SetPos(value);
  }
}

void DDX_DateTimeCtrl(CDataExchange* pDX, int controlId, SYSTEMTIME& value) {
  if (!Active(pDX))
    return;
  if (auto* c = Control<CDateTimeCtrl>(pDX, controlId)) {
    if (pDX->m_bSaveAndValidate)
      c->GetTime(value);
    else
      c->SetTime(value);
  }
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minValue, int maxValue) {
  if (!Active(pDX) || !pDX->m_bSaveAndValidate)
    return;
  if (value < minValue || value > maxValue)
    FailWith(pDX, StrFormat("请输入 %d 到 %d 之间的整数。", minValue, maxValue), kPromptIntRangeId);
}

void DDV_MinMaxUInt(CDataExchange* pDX, unsigned value, unsigned minValue, unsigned maxValue) {
  if (!Active(pDX) || !pDX->m_bSaveAndValidate)
    return;
  if (value < minValue || value > maxValue)
    FailWith(pDX, StrFormat("请输入 %u 到 %u 之间的整数。", minValue, maxValue), kPromptIntRangeId);
}

void DDV_MinMaxDouble(CDataExchange* pDX, double value, double minValue, double maxValue) {
  if (!Active(pDX) || !pDX->m_bSaveAndValidate)
    return;
  if (!(value >= minValue && value <= maxValue))
    FailWith(pDX, StrFormat("请输入 %.15g 到 %.15g 之间的数字。", minValue, maxValue), kPromptRealRangeId);
}

void DDV_MaxChars(CDataExchange* pDX, const std::string& value, int maxChars) {
  if (!Active(pDX))
    return;
  if (!pDX->m_bSaveAndValidate) {
    if (auto* e = dynamic_cast<CEdit*>(pDX->m_pDlgWnd ? pDX->m_pDlgWnd->GetDlgItem(pDX->m_idLastControl) : nullptr))
      e->LimitText(maxChars);
    return;
  }
  int chars = 0;
  for (unsigned char c : value)
    chars += (c & 0xC0) != 0x80;
  if (chars > maxChars)
    FailWith(pDX, StrFormat("请输入不超过 %d 个字符。", maxChars), kPromptStringSizeId);
}
