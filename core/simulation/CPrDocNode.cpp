// CPrDocNode.cpp - the nodes of a simulation input document's tree: queries, finding, appending,
// removing, the XML form and the BDL text.
#include "simulation/CPrDocNode.h"

#include "simulation/CPrDoc.h"
#include "simulation/CPrMgr.h"
#include "simulation/CPrObject.h"
#include "simulation/CPrObjectClass.h"

#include "draftkernel/CMarkup.h"

#include "base/Text.h"

#include <cstring>

namespace {

// Builds, searches, saves and loads the tree through which a document holds its objects. A node
// owns its children, and an object node also owns its object, while class nodes only point into
// the schema. AppendObject goes through AppendGroup, which finds or makes the group and class
// nodes, to AppendObjectNode, which keeps the object or destroys it when a sibling has its name.
// The finders return borrowed pointers that live only as long as their node. LoadFrom rebuilds
// what SaveTo wrote, and both rely on the XML position being on the node's own element when they
// are called.
bool Same(const std::string& a, const char* b) { return b && a == b; }

} // namespace

CPrDocNode::CPrDocNode(CPrDocNode* parent) : m_pParent(parent) {}

CPrDocNode::CPrDocNode(CPrDoc& doc, CPrDocNode* parent)
    : m_type(Group), m_group(doc.GetMgr().GetName()), m_pParent(parent), m_pDoc(&doc) {}

CPrDocNode::CPrDocNode(CPrDoc& doc, CPrObject* obj, CPrDocNode* parent)
    : m_type(Object), m_pObject(obj), m_pParent(parent), m_pDoc(&doc) {
  // A null object is accepted: the node keeps the type Object, but IsObject() stays false, so the
  // queries treat it as empty.
  if (obj)
    obj->SetNode(this);
}

CPrDocNode::CPrDocNode(CPrDoc& doc, CPrObjectClass* cls, CPrDocNode* parent)
    : m_type(Class), m_pClass(cls), m_pParent(parent), m_pDoc(&doc) {}

CPrDocNode::CPrDocNode(CPrDoc& doc, const char* group, CPrDocNode* parent)
    : m_type(Group), m_pParent(parent), m_pDoc(&doc) {
  if (group)
    m_group = group;
}

// The children go before the object: no child refers to it, and the object's own data stay intact
// while the branch goes.
CPrDocNode::~CPrDocNode() {
  m_children.Reset();
  m_pObject.reset();
}

// Both tests are needed: a node can lack a parent without being a document, and only a node that
// is its own document counts as the root.
bool CPrDocNode::IsRoot() const { return m_pParent == nullptr && m_pDoc == this; }

const char* CPrDocNode::GetTypeDesc(int type) {
  switch (type) {
  case None:
    return "None";
  case Class:
    return "Class";
  case Group:
    return "Group";
  default:
    return "Object";
  }
}

CPrDocNode::TType CPrDocNode::GetType(std::string_view text) {
  if (EqualsNoCase(text, "Group"))
    return Group;
  if (EqualsNoCase(text, "Class"))
    return Class;
  if (EqualsNoCase(text, "None"))
    return None;
  return Object;
}

CPrDocNode* CPrDocNode::GetChild(int i) const {
  // An index outside the list, such as -1 or the child count itself, gives null.
  return m_children.IsValidIndex(i) ? &m_children[i] : nullptr;
}

// Type, expand flag, parent and document are kept. Until LoadFrom sets the new type, the Is...
// tests are already false because each of them also checks for the data cleared here.
void CPrDocNode::ClearNode() {
  m_children.Reset();
  m_pObject.reset();
  m_pClass = nullptr;
  m_group.reset();
}

// ---- Queries ----

std::string CPrDocNode::GetShowName() const {
  // The root is tested first because its name comes from the schema whatever its type is.
  if (IsRoot())
    return m_pDoc->GetMgr().GetName();
  if (IsObject())
    return m_pObject->GetUniqueName();
  if (IsClass())
    return m_pClass->GetChsName();
  if (IsGroup())
    return *m_group;
  return {};
}

void CPrDocNode::SetGroup(const char* group) {
  if (m_type != Group)
    return;
  if (group)
    m_group = group;
  else
    m_group.reset();
}

std::string CPrDocNode::GetWeb() const {
  if (IsClass())
    return m_pClass->GetWeb();
  if (IsObject())
    return m_pObject->GetClass().GetWeb();
  return {};
}

// The kind test must come first: it proves that the data exists before it is dereferenced. The
// other IsEqual methods depend on the same order.
bool CPrDocNode::IsEqualGroup(const char* name) const { return IsGroup() && Same(*m_group, name); }

bool CPrDocNode::IsEqualClass(const char* name) const { return IsClass() && Same(m_pClass->GetName(), name); }

// Compares identity, not names, so another object with the same unique name does not match.
// RemoveObjectNode relies on this to take out exactly the given object.
bool CPrDocNode::IsEqualObject(const CPrObject* obj) const { return IsObject() && m_pObject.get() == obj; }

bool CPrDocNode::IsEqualObject(const char* name) const {
  return IsObject() && Same(m_pObject->GetUniqueName(), name);
}

bool CPrDocNode::IsEqualObjectByClass(const char* name) const {
  return IsObject() && Same(m_pObject->GetClass().GetName(), name);
}

bool CPrDocNode::IsEqualObjectByClassTrueName(const char* name) const {
  return IsObject() && Same(m_pObject->GetClass().GetTrueName(), name);
}

bool CPrDocNode::IsEqualObjectByReference(const char* name) const {
  return IsObject() && name && m_pObject->GetClass().HasReference(name);
}

bool CPrDocNode::CanModify() const {
  // Groups, the root and nodes without data give a null class here and therefore count as
  // modifiable.
  const CPrObjectClass* cls = IsClass() ? m_pClass : IsObject() ? &m_pObject->GetClass() : nullptr;
  return !(cls && (cls->GetName() == "ZONE" || cls->GetName() == "SYSTEM"));
}

bool CPrDocNode::HasObjectSubNode() const {
  for (int i = 0; i < m_children.Length(); ++i) {
    const CPrDocNode& child = m_children[i];
    // The node's own object does not count. With group, class and object nested, the result is
    // true for the group and the class and false for the object node.
    if (child.IsObject() || child.HasObjectSubNode())
      return true;
  }
  return false;
}

// ---- Finding ----

// Calls fn on this node and then on every node below it, depth first, in order.
void CPrDocNode::Visit(const auto& fn) const {
  // The callback must not change the children, because the loop indexes the live list and a
  // removal would make it skip a sibling.
  fn(*this);
  for (int i = 0; i < m_children.Length(); ++i)
    m_children[i].Visit(fn);
}

CPrDocNode* CPrDocNode::FindNodeByGroup(const char* name) const {
  for (int i = 0; i < m_children.Length(); ++i)
    if (m_children[i].IsEqualGroup(name))
      return &m_children[i];
  return nullptr;
}

CPrDocNode* CPrDocNode::FindNodeByClass(const char* name) const {
  for (int i = 0; i < m_children.Length(); ++i)
    if (m_children[i].IsEqualClass(name))
      return &m_children[i];
  return nullptr;
}

CPrDocNode* CPrDocNode::FindNodeByObject(const char* name) const {
  for (int i = 0; i < m_children.Length(); ++i)
    if (m_children[i].IsEqualObject(name))
      return &m_children[i];
  return nullptr;
}

CPrDocNode* CPrDocNode::FindNodeByObjectByClass(const char* name) const {
  for (int i = 0; i < m_children.Length(); ++i)
    if (m_children[i].IsEqualObjectByClass(name))
      return &m_children[i];
  return nullptr;
}

CPrObject* CPrDocNode::Find1StObjectByClass(const char* className) const {
  if (IsEqualObjectByClass(className))
    return m_pObject.get();
  // The first hit ends the search, so a deep match in an earlier branch wins over a shallower one
  // in a later branch.
  for (int i = 0; i < m_children.Length(); ++i)
    if (CPrObject* found = m_children[i].Find1StObjectByClass(className))
      return found;
  return nullptr;
}

CPrObject* CPrDocNode::FindObject(const char* className, const char* objectName) const {
  // Both tests must hold on the same node. The name alone is not enough, since AppendObjectNode
  // rules out equal names only among siblings.
  if (IsEqualObjectByClass(className) && IsEqualObject(objectName))
    return m_pObject.get();
  for (int i = 0; i < m_children.Length(); ++i)
    if (CPrObject* found = m_children[i].FindObject(className, objectName))
      return found;
  return nullptr;
}

void CPrDocNode::FindAllObjectByClass(const char* className, DStack<CPrObject>& stack) const {
  // Matches are added to what the stack already holds; nothing here empties it, so one stack can
  // gather the results of several calls.
  Visit([&](const CPrDocNode& node) {
    if (node.IsEqualObjectByClass(className))
      stack.Append(node.m_pObject.get());
  });
}

void CPrDocNode::FindAllObjectByClassTrueName(const char* trueName, DStack<CPrObject>& stack) const {
  Visit([&](const CPrDocNode& node) {
    if (node.IsEqualObjectByClassTrueName(trueName))
      stack.Append(node.m_pObject.get());
  });
}

void CPrDocNode::FindAllObjectByReference(const char* name, DStack<CPrObject>& stack) const {
  Visit([&](const CPrDocNode& node) {
    if (node.IsEqualObjectByReference(name))
      stack.Append(node.m_pObject.get());
  });
}

void CPrDocNode::FindAllRefProperty(const char* className, const char* value, DStack<CPrProperty>& stack) const {
  if (!className || !value)
    return;
  for (int i = 0; i < m_children.Length(); ++i)
    m_children[i].Visit([&](const CPrDocNode& node) {
      if (node.IsObject())
        node.m_pObject->FindAllRefProperty(className, value, stack);
    });
}

// ---- Appending ----

CPrDocNode* CPrDocNode::AppendChild(CPrDocNode* child) {
  // The list takes ownership, but parent and document are not set here; the constructor call must
  // have done that.
  m_children.Append(child);
  return child;
}

CPrDocNode* CPrDocNode::AppendGroupNode(const char* group) {
  // Looking first lets commands with the same group text share one node.
  if (CPrDocNode* found = FindNodeByGroup(group))
    return found;
  return AppendChild(new CPrDocNode(*m_pDoc, group, this));
}

CPrDocNode* CPrDocNode::AppendClassNode(const char* className) {
  if (CPrDocNode* found = FindNodeByClass(className))
    return found;
  CPrObjectClass* cls = className ? m_pDoc->GetMgr().FindObjectClass(className) : nullptr;
  if (!cls)
    return nullptr;
  return AppendChild(new CPrDocNode(*m_pDoc, cls, this));
}

CPrDocNode* CPrDocNode::AppendObjectNode(CPrObject* obj) {
  if (!obj)
    return nullptr;
  if (CPrDocNode* same = FindNodeByObject(obj->GetUniqueName().c_str())) {
    // From here the caller's pointer is dead. It may only be compared with GetObject() of the
    // returned node to learn whether the object was kept.
    delete obj;
    return same;
  }
  return AppendChild(new CPrDocNode(*m_pDoc, obj, this));
}

CPrObject* CPrDocNode::AppendObjectNode() {
  if (!CanAddObjectNode())
    return nullptr;
  auto* obj = new CPrObject(*m_pClass, *m_pDoc, nullptr);
  CPrDocNode* node = AppendObjectNode(obj);
  // A different object in the returned node means the name was taken and the new object has been
  // destroyed, so null is reported instead of a dangling pointer.
  return node->GetObject() == obj ? obj : nullptr;
}

CPrDocNode* CPrDocNode::AppendGroup(CPrObjectClass& cls) {
  // Steps down one level per node needed. Group "A" and a multi-object command "B" give this node,
  // then A, then B; a single-object command without group gives this node itself.
  CPrDocNode* node = this;
  if (!cls.GetGroup().empty())
    node = node->AppendGroupNode(cls.GetGroup().c_str());
  if (!cls.IsUniqueObject())
    node = node->AppendClassNode(cls.GetName().c_str());
  return node;
}

CPrDocNode* CPrDocNode::AppendObject(CPrObject* obj) {
  if (!obj)
    return nullptr;
  // An object of another schema has no place here (its class node could not be made).
  CPrDocNode* parent = m_pDoc->GetMgr().FindObjectClass(obj->GetClass().GetName()) == &obj->GetClass()
                           ? AppendGroup(obj->GetClass())
                           : nullptr;
  if (!parent) {
    delete obj;
    return nullptr;
  }
  CPrDocNode* node = parent->AppendObjectNode(obj);
  return node;
}

// ---- Removing ----

bool CPrDocNode::RemoveObjectNode(const CPrObject* obj) {
  if (!obj)
    return false;
  for (int i = 0; i < m_children.Length(); ++i) {
    CPrDocNode& child = *m_children[i];
    if (child.IsEqualObject(obj)) {
      // This destroys the node and the object, so child and obj are both dead afterwards, and
      // returning at once keeps the loop off the changed list. Class and group nodes left empty
      // stay in the tree.
      m_children.Remove(i);
      return true;
    }
    if (child.RemoveObjectNode(obj))
      return true;
  }
  return false;
}

int CPrDocNode::RemoveObjectNodes(const char* className) {
  int removed = 0;
  // The index advances only when nothing was removed, because the next child moves into the freed
  // place. With children X, X, Y and X matching, index 0 is removed twice, then Y is passed, and
  // the result is 2.
  for (int i = 0; i < m_children.Length();) {
    CPrDocNode& child = *m_children[i];
    if (child.IsEqualObjectByClass(className)) {
      m_children.Remove(i);
      ++removed;
    } else {
      removed += child.RemoveObjectNodes(className);
      ++i;
    }
  }
  return removed;
}

// ---- Files ----

bool CPrDocNode::SaveTo(CMarkup& xml) const {
  // Attributes belong to the current element, so they must be written before IntoElem moves the
  // position inside it.
  xml.SetAttrib("Type", GetTypeDesc(m_type));
  if (IsClass())
    xml.SetAttrib("ClassName", m_pClass->GetName());
  if (IsGroup())
    xml.SetAttrib("Group", *m_group);
  xml.SetAttrib("Expand", m_bExpand ? "true" : "false");
  xml.IntoElem();
  if (m_type == Object) {
    // Written even when the node holds no object; the element then stays empty.
    xml.AddElem("Object");
    if (m_pObject)
      m_pObject->SaveTo(xml);
  }
  // The test is per level, not per child. A group with an empty class A and a class B holding one
  // object writes both; if B is empty too, it writes neither.
  if (HasObjectSubNode()) {
    xml.AddElem("Nodes");
    xml.IntoElem();
    for (int i = 0; i < m_children.Length(); ++i) {
      xml.AddElem("Node");
      m_children[i].SaveTo(xml);
    }
    xml.OutOfElem();
  }
  xml.OutOfElem();
  return true;
}

bool CPrDocNode::LoadFrom(CMarkup& xml) {
  ClearNode();
  m_type = IsRoot() ? None : GetType(xml.GetAttrib("Type"));
  if (m_type == Object) {
    xml.ResetChildPos();
    if (xml.FindChildElem("Object")) {
      xml.IntoElem();
      // An unknown command leaves the node without an object, but loading goes on, and OutOfElem
      // below runs in either case to keep the position balanced.
      if (CPrObjectClass* cls = m_pDoc->GetMgr().FindObjectClass(xml.GetAttrib("ObjectName"))) {
        m_pObject = std::make_unique<CPrObject>(*cls, *m_pDoc, this);
        m_pObject->LoadFrom(xml);
      }
      xml.OutOfElem();
    }
  } else if (m_type == Class) {
    m_pClass = m_pDoc->GetMgr().FindObjectClass(xml.GetAttrib("ClassName"));
  } else if (m_type == Group) {
    m_group = xml.GetAttrib("Group");
  }
  // A missing or different text means collapsed, although a newly made node starts expanded.
  m_bExpand = EqualsNoCase(xml.GetAttrib("Expand"), "true");
  // The search for "Object" has moved the child position, so it is reset to find "Nodes" wherever
  // it stands.
  xml.ResetChildPos();
  if (xml.FindChildElem("Nodes")) {
    xml.IntoElem();
    while (xml.FindChildElem("Node")) {
      xml.IntoElem();
      auto* child = new CPrDocNode(this);
      // This constructor leaves the document null. It must be set before the child loads, because
      // LoadFrom looks up commands through it.
      child->m_pDoc = m_pDoc;
      m_children.Append(child);
      child->LoadFrom(xml);
      xml.OutOfElem();
    }
    xml.OutOfElem();
  }
  return true;
}

void CPrDocNode::AppendBDL(std::string& text) const {
  // Group and class nodes add no text of their own, so the output order is simply the order of the
  // objects in the tree.
  if (IsObject())
    m_pObject->AppendBDL(text);
  for (int i = 0; i < m_children.Length(); ++i)
    m_children[i].AppendBDL(text);
}
