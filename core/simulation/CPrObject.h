// CPrObject.h - an object of a simulation input document: one command of the input with its keyword
// values.
//
// An object is an instance of a command of the schema (CPrObjectClass) with a name and an ordered
// list of keyword values (CPrProperty). Repeated keywords (a day schedule's HOURS and VALUES, a
// week schedule's DAYS, a schedule's THRU) occur several times; the n-th occurrence of a keyword is
// the n-th property whose keyword Name equals it exactly, counting from 1. The object keeps its
// defaults filled in, follows renames into the values that refer to it, refuses deletion while it
// is referred to, checks the three kinds of schedule and writes itself as BDL text.
//
// Names of objects, and the reserved names of the schema, are compared in their unique-name form:
// ASCII letters in upper case (the bytes of Chinese characters untouched), cut to the first 16
// bytes of the name in code page 936 without splitting a character - the length of names the
// input language keeps.
//
// XML: element "Object" with "Name" and "ObjectName" (the command's Name) and a child "Key2Values"
// holding one "Key2Value" per property with a value.
#pragma once

#include "simulation/CPrProperty.h"

#include "foundation/DList.h"
#include "foundation/DStack.h"

#include <string>
#include <string_view>
#include <vector>

class CMarkup;
class CPrDoc;
class CPrDocNode;
class CPrObjectClass;
class CPrPropertyClass;

class CPrObject {
public:
  // Longest name the input language keeps, in code-page-936 bytes.
  static constexpr std::size_t kUniqueNameBytes = 16;

  // A new object of `cls` in `doc` (not placed in its tree): a unique name and its default values.
  CPrObject(CPrObjectClass& cls, CPrDoc& doc, CPrDocNode* node);
  // A copy of src's command, document and values under a new unique name, not placed in the tree.
  CPrObject(const CPrObject& src, CPrDocNode* node);
  // The same into another document over the same schema: the new name is unique in `doc`.
  CPrObject(const CPrObject& src, CPrDoc& doc, CPrDocNode* node);
  ~CPrObject();
  CPrObject& operator=(const CPrObject&) = delete;

  CPrObjectClass& GetClass() const { return *m_pClass; }
  CPrDoc& GetDoc() const { return *m_pDoc; }
  CPrDocNode* GetNode() const { return m_pNode; }
  void SetNode(CPrDocNode* node) { m_pNode = node; }
  // The object's name.
  const std::string& GetUniqueName() const { return m_sName; }
  // The command's Name (not the object's own name).
  const char* GetObjectName() const;

  // The command has a single object (MaxCount 1).
  bool IsUnique() const;
  // The command's objects carry names.
  bool NeedName() const;
  bool IsSameClassWith(const CPrObject& other) const { return m_pClass == other.m_pClass; }
  bool IsEqual2Objet(std::string_view className) const;
  bool IsTrueEqual2Objet(std::string_view trueName) const;

  // ---- Properties ----
  int GetPropertyCount() const { return m_props.Length(); }
  CPrProperty* GetProperty(int i) const;
  // The n-th occurrence of the keyword; null when n < 1 or there are fewer.
  CPrProperty* FindProperty(std::string_view keyword, int n) const;
  // The n-th occurrence, made when missing: occurrences with repetition index n - 1 and their
  // defaults are appended until it exists. Null when the command has no such keyword or n < 1.
  CPrProperty* AssureProperty(std::string_view keyword, int n);
  // AssureProperty, then the value (null: empty). Null, nothing set, for an unknown keyword.
  CPrProperty* AssurePropertyValue(std::string_view keyword, int n, const char* value);
  // Removes the n-th occurrence; true also for n < 1 (nothing removed), false when there is none.
  bool DeleteProperty(std::string_view keyword, int n);
  // The value of the n-th occurrence (also when empty); without it the keyword's default for this
  // object; empty for a keyword the command lacks.
  std::string GetPropertyValue(std::string_view keyword, int n) const;
  // Fills in every keyword of the command once, then the further groups of the repeated required
  // keywords up to MaxRepeatCount, each occurrence only when missing.
  void MendProps();
  // The groups of the repeated required keywords are complete up to the first gap.
  bool IsAllRepeated() const;
  // Appends every property whose keyword refers to objects of the tag `className` by `value`.
  void FindAllRefProperty(std::string_view className, std::string_view value, DStack<CPrProperty>& stack) const;

  // ---- Names ----
  // The unique-name form of a name.
  static std::string GetUniqueName(std::string_view name);
  // The unique forms agree: the first 16 bytes without regard to ASCII case.
  static bool IsEqualUniqueName(std::string_view a, std::string_view b);
  // No character of "[](),= \t\n" and not a reserved name of the schema (an empty name is one).
  bool IsValidUniqueName(std::string_view name) const;
  // Valid, and no object of a command with the same true name has that name (this one included).
  bool IsUniqueObjectName(std::string_view name) const;
  // Takes the name the document gives a new object of the command.
  void UniqueObjectName();
  // Takes the name, first changing every value of the document that names this object by its old
  // name. The caller checks the name (IsUniqueObjectName); always true.
  bool SetUniqueName(std::string_view name);

  // Not while a value of the document names this object, nor when the document must keep it.
  bool CanDelete() const;
  // Destroys this object with its node (the object is gone afterwards when true).
  bool Delete();

  // ---- Checks (the first failure leaves its message in msg) ----
  bool Check(std::string& msg) const;
  bool CheckDaySchedule(std::string& msg) const;
  bool CheckWeekSchedule(std::string& msg) const;
  bool CheckSchedule(std::string& msg) const;

  // ---- Files ----
  // Writes the current "Object" element's attributes and its "Key2Values".
  bool SaveTo(CMarkup& xml) const;
  // Reads the current "Object" element: the name (an empty one keeps the name the object has), the
  // values of known keywords in order, then MendProps. Always true.
  bool LoadFrom(CMarkup& xml);
  // Appends the object's BDL command.
  void AppendBDL(std::string& text) const;

  // Used by the keywords' default rules: whether the default of `cls` is being worked out for this
  // object right now (a schema whose conditional defaults refer to each other in a ring).
  bool EnterDefault(const CPrPropertyClass* cls) const;
  void LeaveDefault(const CPrPropertyClass* cls) const;

private:
  CPrProperty* AppendProperty(CPrPropertyClass& cls, int indRep);
  int CountOccurrences(std::string_view keyword) const;
  // "“ChsName  n”".
  static std::string Label(const CPrProperty& prop, int n);
  // ChsName “name”不合理，
  std::string ObjectLabel() const;
  void CollectRefProperties(DStack<CPrProperty>& stack) const;

  std::string m_sName;
  DList<CPrProperty> m_props{1};
  CPrDocNode* m_pNode = nullptr;
  CPrObjectClass* m_pClass;
  CPrDoc* m_pDoc;
  // Keywords whose default for this object is being worked out (see EnterDefault).
  mutable std::vector<const CPrPropertyClass*> m_defaulting;
};
