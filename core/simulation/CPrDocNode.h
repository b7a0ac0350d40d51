// CPrDocNode.h - one node of the tree of a simulation input document: the root, a group, a class or
// an object.
//
// The document keeps its objects as a tree: below the root one group node per distinct non-empty
// "Group" of the schema's commands; below it (or directly below the root for a command without
// group) one class node per command that a document may hold several objects of; the object nodes
// below their class node. The object of a command with a single object (MaxCount 1) hangs directly
// below its group node, or the root, without a class node. Object nodes have no children.
//
// A node owns its children and, as an object node, its object; a class node points into the schema.
// XML: element "root" or "Node" with "Type" ("None", "Object", "Class", "Group"), "ClassName",
// "Group" and "Expand", an "Object" child on object nodes and a "Nodes" child holding one "Node"
// per child, written only when some object lies below.
#pragma once

#include "simulation/CPrObject.h"

#include "foundation/DList.h"
#include "foundation/DStack.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

class CMarkup;
class CPrDoc;
class CPrObjectClass;

class CPrDocNode {
public:
  enum TType : int { None = -1, Object = 0, Class = 1, Group = 2 };

  // A node of no kind (the root of a document is one).
  explicit CPrDocNode(CPrDocNode* parent);
  // A group node named after the document's schema.
  CPrDocNode(CPrDoc& doc, CPrDocNode* parent);
  // An object node that owns `obj`; the object learns its node.
  CPrDocNode(CPrDoc& doc, CPrObject* obj, CPrDocNode* parent);
  // A class node of a command of the schema.
  CPrDocNode(CPrDoc& doc, CPrObjectClass* cls, CPrDocNode* parent);
  // A group node with its own copy of the group text (null: none).
  CPrDocNode(CPrDoc& doc, const char* group, CPrDocNode* parent);
  virtual ~CPrDocNode();
  CPrDocNode(const CPrDocNode&) = delete;
  CPrDocNode& operator=(const CPrDocNode&) = delete;

  // "None" (-1), "Class" (1), "Group" (2); any other value "Object".
  static const char* GetTypeDesc(int type);
  // The text forms back, without regard to case; any other text (an empty one too) is Object.
  static TType GetType(std::string_view text);

  TType GetType() const { return m_type; }
  void SetDoc(CPrDoc* doc) { m_pDoc = doc; }
  CPrDoc& doc() const { return *m_pDoc; }
  CPrDoc* GetDoc() const { return m_pDoc; }
  CPrDocNode* GetParent() const { return m_pParent; }
  bool IsExpand() const { return m_bExpand; }
  void SetExpand(bool on) { m_bExpand = on; }

  int GetChildCount() const { return m_children.Length(); }
  CPrDocNode* GetChild(int i) const;

  // The kind matches and the node holds its object, class or group text.
  bool IsGroup() const { return m_type == Group && m_group.has_value(); }
  bool IsClass() const { return m_type == Class && m_pClass != nullptr; }
  bool IsObject() const { return m_type == Object && m_pObject != nullptr; }
  CPrObject* GetObject() const { return m_pObject.get(); }
  CPrObjectClass* GetClass() const { return m_pClass; }

  // Root: the schema's Name; object: the object's name; class: its ChsName; group: the group text;
  // otherwise (an object node whose command the schema lacks) an empty text.
  std::string GetShowName() const;
  // The group text of a group node, else null.
  const char* GetGroup() const { return m_type == Group && m_group ? m_group->c_str() : nullptr; }
  // Only on a group node: keeps a copy of the text (null: none).
  void SetGroup(const char* group);
  // The help page of the node's command (class and object nodes); empty otherwise.
  std::string GetWeb() const;

  // Exact comparisons; a null name never matches.
  bool IsEqualGroup(const char* name) const;
  bool IsEqualClass(const char* name) const;
  bool IsEqualObject(const CPrObject* obj) const;
  bool IsEqualObject(const char* name) const;
  bool IsEqualObjectByClass(const char* name) const;
  bool IsEqualObjectByClassTrueName(const char* name) const;
  bool IsEqualObjectByReference(const char* name) const;
  // A class node with its class.
  bool CanAddObjectNode() const { return IsClass(); }
  // False for the commands "ZONE" and "SYSTEM" (their class nodes and objects), which the link
  // itself keeps: the tree refuses to delete or rename them.
  bool CanModify() const;
  // Some object lies below this node.
  bool HasObjectSubNode() const;

  // ---- Finding ----
  // The first direct child that matches; null when none.
  CPrDocNode* FindNodeByGroup(const char* name) const;
  CPrDocNode* FindNodeByClass(const char* name) const;
  CPrDocNode* FindNodeByObject(const char* name) const;
  CPrDocNode* FindNodeByObjectByClass(const char* name) const;
  CPrDocNode* Find1stObjectNodeByClass(const char* name) const { return FindNodeByObjectByClass(name); }
  // Depth first, this node before its children.
  CPrObject* Find1StObjectByClass(const char* className) const;
  CPrObject* FindObject(const char* className, const char* objectName) const;
  void FindAllObjectByClass(const char* className, DStack<CPrObject>& stack) const;
  void FindAllObjectByClassTrueName(const char* trueName, DStack<CPrObject>& stack) const;
  void FindAllObjectByReference(const char* name, DStack<CPrObject>& stack) const;
  // The properties of the objects below this node (not its own) that name an object of the
  // reference tag `className` by `value`.
  void FindAllRefProperty(const char* className, const char* value, DStack<CPrProperty>& stack) const;

  // ---- Appending (new nodes go to the end of the children) ----
  // The child group node of that name, made when missing.
  CPrDocNode* AppendGroupNode(const char* group);
  // The child class node of that command, made when missing; null when the schema has no such
  // command.
  CPrDocNode* AppendClassNode(const char* className);
  // Takes `obj` over. When a direct child already holds an object of that name, obj is destroyed
  // and that child is returned; otherwise a new object node for obj.
  CPrDocNode* AppendObjectNode(CPrObject* obj);
  // On a class node: a new object of its command with a unique name and its defaults, appended;
  // null on any other node.
  CPrObject* AppendObjectNode();
  // The node under which objects of `cls` belong, made when missing: the group node of its
  // "Group" (when not empty), then, unless the command has a single object, its class node.
  CPrDocNode* AppendGroup(CPrObjectClass& cls);
  // Takes `obj` over and places it under AppendGroup of its command (AppendObjectNode there: a
  // same-named sibling's node is returned and obj destroyed). Null, with obj destroyed, when the
  // command is not of this document's schema.
  CPrDocNode* AppendObject(CPrObject* obj);

  // ---- Removing ----
  // Destroys the node holding obj (below this node) and with it the object; false when not found.
  bool RemoveObjectNode(const CPrObject* obj);
  // Destroys every object node below whose object is of that command; how many.
  int RemoveObjectNodes(const char* className);

  // ---- Files ----
  // Writes this node's attributes and children into the current element ("root" or "Node").
  bool SaveTo(CMarkup& xml) const;
  // Reads this node from the current element; always true. The root of a document stays a root
  // whatever its "Type" says.
  bool LoadFrom(CMarkup& xml);
  // Appends the BDL text of this node's object and then of each child in order.
  void AppendBDL(std::string& text) const;

protected:
  // The document's own root node.
  bool IsRoot() const;
  // Empties the object, class and group and destroys every child.
  void ClearNode();

private:
  void Visit(const auto& fn) const;
  CPrDocNode* AppendChild(CPrDocNode* child);

  TType m_type = None;
  // The node's data by kind: the owned object, the schema's class or its own group text.
  std::unique_ptr<CPrObject> m_pObject;
  CPrObjectClass* m_pClass = nullptr;
  std::optional<std::string> m_group;
  bool m_bExpand = true;
  CPrDocNode* m_pParent = nullptr;
  DList<CPrDocNode> m_children{1};
  CPrDoc* m_pDoc = nullptr;
};
