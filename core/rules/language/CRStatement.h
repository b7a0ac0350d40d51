// CRStatement.h - one statement of an item body, owning what it holds.
//
// Kinds: 1 assignment (CRVarable), 2 nested item (CReportItem), 3 ATTRIB block (CRAttribStatement),
// 4 VALIDATE block (CRValidation, null when the block was refused), 5 DECLARE (CRItemAttrib),
// 6 VALUE_TAB (the cases). A copy copies what it holds, except a nested item: the copy holds a new,
// empty item of the base class.
#pragma once

#include "rules/language/CRAttribStatement.h"
#include "rules/language/CRCaseStatement1.h"
#include "rules/language/CRValidation.h"
#include "rules/language/CRVarable.h"

#include "foundation/XList.h"

#include <memory>

class CReportItem;
class CRItemAttrib;

class CRCaseStatement1List : public XList<CRCaseStatement1> {
public:
  CRCaseStatement1List() : XList<CRCaseStatement1>(1) {}
};

class CRStatement {
public:
  enum Kind : int { kAssign = 1, kItem = 2, kAttrib = 3, kValidate = 4, kDeclare = 5, kValueTab = 6 };

  // Each takes over the object.
  explicit CRStatement(CRVarable* var);
  explicit CRStatement(CReportItem* item);
  explicit CRStatement(CRAttribStatement* attrib);
  explicit CRStatement(CRValidation* validation);
  explicit CRStatement(CRItemAttrib* attrib);
  explicit CRStatement(CRCaseStatement1List* cases);
  CRStatement(const CRStatement& other);
  CRStatement& operator=(const CRStatement&) = delete;
  ~CRStatement();

  int GetKind() const { return m_kind; }
  CRVarable* GetVarable() const { return m_kind == kAssign ? m_pVar : nullptr; }
  CReportItem* GetItem() const { return m_kind == kItem ? m_pItem : nullptr; }
  // Lets go of the nested item (the statement keeps no object).
  CReportItem* ReleaseItem();
  CRAttribStatement* GetAttrib() const { return m_kind == kAttrib ? m_pAttrib : nullptr; }
  CRValidation* GetValidation() const { return m_kind == kValidate ? m_pValid : nullptr; }
  CRItemAttrib* GetDeclare() const { return m_kind == kDeclare ? m_pDecl : nullptr; }
  CRCaseStatement1List* GetCases() const { return m_kind == kValueTab ? m_pCases : nullptr; }

private:
  void Free();

  int m_kind;
  union {
    void* m_pObj;
    CRVarable* m_pVar;
    CReportItem* m_pItem;
    CRAttribStatement* m_pAttrib;
    CRValidation* m_pValid;
    CRItemAttrib* m_pDecl;
    CRCaseStatement1List* m_pCases;
  };
};

class CRStatementList : public XList<CRStatement> {
public:
  CRStatementList() : XList<CRStatement>(1) {}
};
