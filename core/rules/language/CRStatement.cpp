// CRStatement.cpp - statements of item bodies: ownership and copies.
#include "rules/language/CRStatement.h"

#include "rules/framework/CRItemAttrib.h"
#include "rules/framework/CReportItem.h"

CRStatement::CRStatement(CRVarable* var) : m_kind(kAssign), m_pVar(var) {}
CRStatement::CRStatement(CReportItem* item) : m_kind(kItem), m_pItem(item) {}
CRStatement::CRStatement(CRAttribStatement* attrib) : m_kind(kAttrib), m_pAttrib(attrib) {}
CRStatement::CRStatement(CRValidation* validation) : m_kind(kValidate), m_pValid(validation) {}
CRStatement::CRStatement(CRItemAttrib* attrib) : m_kind(kDeclare), m_pDecl(attrib) {}
CRStatement::CRStatement(CRCaseStatement1List* cases) : m_kind(kValueTab), m_pCases(cases) {}

CRStatement::CRStatement(const CRStatement& other) : m_kind(other.m_kind), m_pObj(nullptr) {
  if (!other.m_pObj)
    return;
  switch (m_kind) {
  case kAssign:
    m_pVar = new CRVarable(*other.m_pVar);
    break;
  case kItem:
    m_pItem = new CReportItem; // a nested item is not copied
    break;
  case kAttrib:
    m_pAttrib = new CRAttribStatement(*other.m_pAttrib);
    break;
  case kValidate:
    m_pValid = new CRValidation(*other.m_pValid);
    break;
  case kDeclare:
    m_pDecl = new CRItemAttrib(*other.m_pDecl);
    break;
  case kValueTab:
    m_pCases = new CRCaseStatement1List;
    for (int i = 0; i < other.m_pCases->Length(); ++i)
      m_pCases->Append(new CRCaseStatement1((*static_cast<const CRCaseStatement1List*>(other.m_pCases))[i]));
    break;
  default:
    break;
  }
}

CRStatement::~CRStatement() { Free(); }

CReportItem* CRStatement::ReleaseItem() {
  if (m_kind != kItem)
    return nullptr;
  CReportItem* item = m_pItem;
  m_pItem = nullptr;
  return item;
}

void CRStatement::Free() {
  switch (m_kind) {
  case kAssign:
    delete m_pVar;
    break;
  case kItem:
    delete m_pItem;
    break;
  case kAttrib:
    delete m_pAttrib;
    break;
  case kValidate:
    delete m_pValid;
    break;
  case kDeclare:
    delete m_pDecl;
    break;
  case kValueTab:
    delete m_pCases;
    break;
  default:
    break;
  }
  m_pObj = nullptr;
}
