// CPrDoc.h - a document of simulation input objects over a schema: the root of their tree.
//
// The working set keeps four of them (system and plant, design and reference building), each over
// one of the two schemas loaded at start-up, and stores them as XML inside its file; the DOE-2 link
// copies them, adds and removes objects, and writes them as BDL text. After every reading the
// document is repaired against its schema (MendDoc): every group and class node is there and every
// required or single command has an object.
//
// g_sPath is the folder of the simulation input files ("sys\" of the installation, with its
// trailing separator): the schema files, the default documents and the tree's icons lie there. The
// start-up sets it when it loads the two schemas.
#pragma once

#include "simulation/CPrDocNode.h"

#include <string>
#include <string_view>

class CMarkup;
class CPrMgr;
class CPrObject;
class CPrObjectClass;

class CPrDoc : public CPrDocNode {
public:
  static std::string g_sPath;

  // An empty document over `mgr`, repaired at once. The schema must outlive the document.
  explicit CPrDoc(CPrMgr& mgr);
  // A document over other's schema holding what other's XML form holds.
  CPrDoc(const CPrDoc& other);
  // Takes over what other's XML form holds; this document keeps its own schema.
  CPrDoc& operator=(const CPrDoc& other);
  ~CPrDoc() override;

  CPrMgr& GetMgr() const { return *m_pMgr; }

  // Adds every group and class node the schema calls for, and one object of every required or
  // single command the document lacks; existing nodes stay where they are.
  void MendDoc();
  // A new object of that command, named and filled with its defaults, placed in the tree; null when
  // the schema has no such command.
  CPrObject* AppendNewObject(const char* className);
  // A copy of src (same command, a new unique name, its values) placed in the tree; null when src's
  // command is not of this document's schema.
  CPrObject* AppendNewObject(const CPrObject& src);
  // Destroys the object with its node.
  bool RemoveObjectItem(const CPrObject* obj);

  // No object of a command with the same true name as cls has a name of the same unique form.
  bool IsUniqueObjectName(const CPrObjectClass& cls, std::string_view name) const;
  // The name a new object of cls gets: a single command's ChsName; otherwise the ChsName followed by
  // the lowest number from 1 whose name no object of a command with the same true name has in its
  // unique form. A caption too long for the unique form with its number is cut (never inside a
  // character) so that the number counts.
  std::string GetUniqueObjectName(const CPrObjectClass& cls) const;
  // False for a single command's object, and for the last object of a required command.
  bool CanDeleteObjectItem(const CPrObjectClass& cls, const CPrObject* obj) const;

  // Adds the element "root" at the current position and writes the tree into it.
  bool SaveTo(CMarkup& xml) const;
  // Reads the tree from an element "root" at the current level when there is one, then repairs;
  // always true.
  bool LoadFrom(CMarkup& xml);

private:
  void CopyFrom(const CPrDoc& other);

  CPrMgr* m_pMgr;
};
