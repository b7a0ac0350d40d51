// PaletteFixture.h - a drawing open as the current document, a working set with a small
// construction library, a fresh applied standard, and a change sink that counts its references.
#pragma once

#include "palette/CDynProperty.h"

#include "app/CTempStdSetting.h"
#include "app/CurWorkSet.h"
#include "library/TItemGroup.h"
#include "library/TMatStruct.h"
#include "settings/TWorkSet.h"

#include "cad/AcApDocManager.h"
#include "cad/AcDbBlockTableRecord.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcDbEntity.h"
#include "cad/EdPropertyPalette.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A sink that answers a fixed selection and counts references and notifications.
class CTestSink final : public IDynamicPropertyNotify {
public:
  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object)
      return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDynamicPropertyNotify) {
      *object = static_cast<IDynamicPropertyNotify*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++refs; }
  ULONG Release() override { return --refs; } // lives on the test's stack
  HRESULT OnChanged(IDynamicProperty*) override {
    ++changes;
    return S_OK;
  }
  HRESULT GetCurrentSelectionSet(VARIANT* v) override { return EdSelectionToVariant(selection, v); }

  ULONG refs = 0;
  int changes = 0;
  std::vector<AcDbObjectId> selection;
};

class PaletteDrawing : public ::testing::Test {
protected:
  void SetUp() override {
    m_prevWs = GetCurWorkSet();
    m_ws.m_structLib.Clear();
    m_ws.SetThermalMethod(0);
    m_ws.m_curEnvSetting.SetConsiderRQ(0);
    SetCurWorkSet(&m_ws);
    m_doc = acDocManager->newDocument();
    ASSERT_NE(m_doc, nullptr);
    m_db = m_doc->database();
  }
  void TearDown() override {
    if (m_doc)
      acDocManager->closeDocument(m_doc);
    SetCurWorkSet(m_prevWs);
  }

  // Appends an entity to model space and closes it.
  AcDbObjectId Add(AcDbEntity* ent) {
    AcDbBlockTableRecord* ms = nullptr;
    if (acdbOpenObject(ms, m_db->modelSpaceId(), AcDb::kForWrite) != Acad::eOk)
      return AcDbObjectId();
    AcDbObjectId id;
    if (ms->appendAcDbEntity(id, ent) == Acad::eOk)
      ent->close();
    ms->close();
    return id;
  }

  // Appends a construction "name" numbered `id` to a group of the library (made when missing).
  TMatStruct* AddStruct(const std::string& group, const std::string& id, const std::string& name) {
    TItemGroup* grp = m_ws.m_structLib.GetStructGroup(group);
    if (!grp) {
      grp = new TItemGroup(group);
      grp->SetParent(&m_ws.m_structLib);
      m_ws.m_structLib.AddTail(grp);
    }
    auto* st = new TMatStruct(name);
    st->SetIdText(id);
    st->SetParent(grp);
    grp->AddTail(st);
    return st;
  }

  CTempStdSetting m_std{CVesStdSetting()};
  TWorkSet m_ws;
  TWorkSet* m_prevWs = nullptr;
  AcApDocument* m_doc = nullptr;
  AcDbDatabase* m_db = nullptr;
};

inline std::string TakeBstr(BSTR b) {
  std::string s = Utf8FromBstr(b);
  SysFreeString(b);
  return s;
}

// A text value the test owns for the length of the statement it is written in (a setter copies
// what it keeps; the text itself is freed with the temporary).
inline CComVariant OwnedText(std::string_view utf8) {
  CComVariant v;
  static_cast<VARIANT&>(v) = VariantText(utf8);
  return v;
}
