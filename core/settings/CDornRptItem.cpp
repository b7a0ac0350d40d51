// CDornRptItem.cpp - the report item tree: copies, look-up and the export question.
#include "settings/CDornRptItem.h"

#include "settings/CDornCalcOpt.h"
#include "settings/CEGlobalSetting.h"
#include "settings/DornOptionQueries.h"

#include "base/AdsOut.h"
#include "base/Text.h"

#include <memory>
#include <vector>

namespace {

// The envelope group of the report.
constexpr const char* kEnvelope = "围护结构";

std::string Text(const char* s) { return s ? std::string(s) : std::string(); }

} // namespace

CDornRptItem::CDornRptItem(const char* name, CDornRptItem* /*parent*/, int second, int exportFlag, int mode) {
  m_sName = Text(name);
  m_iSecond = second;
  m_iExport = exportFlag;
  m_iMode = mode;
}

CDornRptItem::CDornRptItem(const CDornRptItem& other) : CDornRptNode(other) { *this = other; }

CDornRptItem& CDornRptItem::operator=(const CDornRptItem& other) {
  if (this == &other)
    return *this;
  CDornRptNode::operator=(other);
  // Copy the children before freeing ours: `other` may be one of our descendants.
  std::vector<std::unique_ptr<CDornRptItem>> copies;
  for (int i = 0; i < other.m_children.Length(); ++i)
    copies.push_back(std::make_unique<CDornRptItem>(other.m_children[i]));
  m_sText = other.m_sText;
  m_iMode = other.m_iMode;
  m_children.Reset();
  for (auto& child : copies)
    Append(child.release());
  return *this;
}

void CDornRptItem::Reset() {
  m_pParent = nullptr;
  m_sText.clear();
  m_children.Reset();
}

void CDornRptItem::Append(CDornRptItem* child) {
  if (!child)
    return;
  child->m_pParent = this;
  m_children.Append(child);
}

CDornRptItem* CDornRptItem::FindItem(const char* group, const char* name) const {
  if (m_pParent && EqualsNoCase(m_pParent->m_sName, Text(group)) && EqualsNoCase(m_sName, Text(name)))
    return const_cast<CDornRptItem*>(this);
  for (int i = 0; i < m_children.Length(); ++i)
    if (CDornRptItem* hit = m_children[i].FindItem(group, name))
      return hit;
  return nullptr;
}

int CDornRptItem::IsExport(const char* group, const char* name) const {
  const std::string g = Text(group), n = Text(name);
  if (veskSet.IsTARN()) {
    const CDornCalcOpt::GoalType goal = GetDornCalGoal();
    if (goal == CDornCalcOpt::AcSysSavingGoal && (g == kEnvelope || (g.empty() && n == kEnvelope)))
      return 0;
    if (goal == CDornCalcOpt::EnvelopeSavingGoal && g == kEnvelope &&
        (n == "可开启面积" || n == "外窗气密性" || n == "幕墙气密性" || n == "规定项检查"))
      return 0;
  }
  const CDornRptItem* node = FindItem(group, name);
  if (m_iMode == 0)
    return node ? node->m_iExport : 1;
  if (!EqualsNoCase(g, kEnvelope))
    return 1;
  return node ? node->m_iExport : 0;
}

void CDornRptItem::Out() const {
  for (int i = 0; i < m_children.Length(); ++i) {
    const CDornRptItem& child = m_children[i];
    if (child.m_iExport)
      adsout << "\n" << child.m_sName;
    child.Out();
  }
}
