// CDynPropAdapterTest.cpp - the adapters' answers to the host, the document lock and the
// document-data word around a write.
#include "PaletteFixture.h"

#include "palette/CDynPropAdapter.h"

#include "cad/AcDbCircle.h"
#include "cad/AcDbDictionary.h"
#include "cad/AcDbXrecord.h"

#include "draftkernel/DocData.h"

#include <stdexcept>

namespace {

// A choice property that records what the host asked and what the write saw.
class CProbe final : public TDynChoiceProperty<CDynPropCatThermal> {
public:
  std::string GetDisplayName() const override { return "探针"; }
  VARTYPE GetValueType() const override { return VT_I4; }
  VARIANT GetValue(const AcDbEntity*) const override { return VariantI4(value); }
  // The three observations are taken before any throw, so failing cases can still check them. The
  // new value is stored last, so either throw leaves the old number in place.
  void SetValue(AcDbEntity* entity, const VARIANT& v) override {
    // The marker -99 stands for missing document data, so it can't be mistaken for a word that was
    // cleared to 0.
    wordDuringSet = GetCurDocData() ? GetCurDocData()->m_iAutoUpdate : -99;
    AcApDocument* doc = acDocManager->document(entity->database());
    // A database without a document gives -1, which differs from a document whose lock count is 0.
    locksDuringSet = doc ? doc->lockCount() : -1;
    writable = entity->isWriteEnabled();
    // The two switches take different routes out: 1 throws a standard exception that the adapter
    // must turn into E_FAIL, while 2 throws an error carrying its own HRESULT, which must reach
    // the host unchanged.
    if (throwWhat == 1)
      throw std::runtime_error("broken");
    if (throwWhat == 2)
      throw CDynPropError{DISP_E_TYPEMISMATCH};
    value = v.lVal;
  }
  bool NotifiesAfterSet() const override { return notify; }
  LONG GetCount() const override { return count; }
  std::string GetValueName(LONG index) const override {
    // The index is recorded as it arrives, so a test can tell that the adapter passed it on
    // without a range check. The field is mutable because this method is const.
    askedName = index;
    return "选择" + std::to_string(index);
  }

  LONG count = 3;
  mutable LONG askedName = -1;
  int value = 5;
  int throwWhat = 0;
  bool notify = false;
  int wordDuringSet = -1;
  int locksDuringSet = -1;
  bool writable = false;
};

// The returned pointer owns the reference that QueryInterface added, so the caller gives it back
// by Reset or by leaving the scope.
template <class I> ComPtr<I> Query(IUnknown* u, const IID& iid) {
  ComPtr<I> p;
  EXPECT_EQ(u->QueryInterface(iid, reinterpret_cast<void**>(p.Out())), S_OK);
  return p;
}

class DynAdapter : public PaletteDrawing {
protected:
  void SetUp() override {
    PaletteDrawing::SetUp();
    m_circle = Add(new AcDbCircle());
    // The create function hands out one reference and Adopt takes it over without adding another.
    // The three queries below then add one each, so four references keep this one adapter alive.
    m_unknown = ComPtr<IUnknown>::Adopt(DynCreateEnumAdapter(DynPartsOf(m_probe)));
    m_dyn = Query<IDynamicProperty>(m_unknown.Get(), IID_IDynamicProperty);
    m_cat = Query<ICategorizeProperties>(m_unknown.Get(), IID_ICategorizeProperties);
    m_enum = Query<IDynamicEnumProperty>(m_unknown.Get(), IID_IDynamicEnumProperty);
  }
  void TearDown() override {
    // These references go before the base class takes the drawing down, so the fixture's adapter
    // doesn't outlive it.
    m_dyn.Reset();
    m_cat.Reset();
    m_enum.Reset();
    m_unknown.Reset();
    PaletteDrawing::TearDown();
  }
  // The adapter works on this probe, so the probe is declared before the pointers: members are
  // destroyed in reverse order, which keeps it alive until the last pointer is gone.
  CProbe m_probe;
  AcDbObjectId m_circle;
  ComPtr<IUnknown> m_unknown;
  ComPtr<IDynamicProperty> m_dyn;
  ComPtr<ICategorizeProperties> m_cat;
  ComPtr<IDynamicEnumProperty> m_enum;
};

// The other arguments are valid (an existing circle, category 1, choice 0), so the null pointer is
// the only reason left for a refusal.
TEST_F(DynAdapter, null_out_pointers_are_refused_first) {
  IDynamicProperty* d = m_dyn.Get();
  EXPECT_EQ(d->GetGUID(nullptr), E_POINTER);
  EXPECT_EQ(d->GetDisplayName(nullptr), E_POINTER);
  EXPECT_EQ(d->IsPropertyEnabled(m_circle, nullptr), E_POINTER);
  EXPECT_EQ(d->IsPropertyReadOnly(nullptr), E_POINTER);
  EXPECT_EQ(d->GetDescription(nullptr), E_POINTER);
  EXPECT_EQ(d->GetCurrentValueType(nullptr), E_POINTER);
  EXPECT_EQ(d->GetCurrentValueData(m_circle, nullptr), E_POINTER);
  EXPECT_EQ(d->Connect(nullptr), E_POINTER);
  EXPECT_EQ(m_cat->MapPropertyToCategory(0, nullptr), E_POINTER);
  EXPECT_EQ(m_cat->GetCategoryName(1, 0, nullptr), E_POINTER);
  EXPECT_EQ(m_enum->GetNumPropertyValues(nullptr), E_POINTER);
  EXPECT_EQ(m_enum->GetPropValueName(0, nullptr), E_POINTER);
  EXPECT_EQ(m_enum->GetPropValueData(0, nullptr), E_POINTER);
  EXPECT_EQ(m_unknown->QueryInterface(IID_IUnknown, nullptr), E_POINTER);
}

TEST_F(DynAdapter, answers_forward_to_the_parts) {
  GUID g;
  EXPECT_EQ(m_dyn->GetGUID(&g), S_OK);
  EXPECT_EQ(g, kDynPropGuid);
  BSTR b = nullptr;
  ASSERT_EQ(m_dyn->GetDisplayName(&b), S_OK);
  EXPECT_EQ(TakeBstr(b), "探针");
  // The out pointer is valid here, so E_NOTIMPL is the answer to the question itself and not to a
  // bad argument.
  EXPECT_EQ(m_dyn->GetCurrentValueName(&b), E_NOTIMPL);
  VARTYPE vt = 0;
  EXPECT_EQ(m_dyn->GetCurrentValueType(&vt), S_OK);
  EXPECT_EQ(vt, VT_I4);
  BOOL flag = FALSE;
  EXPECT_EQ(m_dyn->IsPropertyEnabled(m_circle, &flag), S_OK);
  EXPECT_TRUE(flag);
  PROPCAT cat = 0;
  // The property id 1234 matches nothing set up here, and the answer is still the category of the
  // part.
  EXPECT_EQ(m_cat->MapPropertyToCategory(1234, &cat), S_OK);
  EXPECT_EQ(cat, 1);
  ASSERT_EQ(m_cat->GetCategoryName(1, 0, &b), S_OK);
  EXPECT_EQ(TakeBstr(b), "热工");
  EXPECT_EQ(m_cat->GetCategoryName(2, 0, &b), E_FAIL) << "another category";
  VARIANT v;
  ASSERT_EQ(m_dyn->GetCurrentValueData(m_circle, &v), S_OK);
  EXPECT_EQ(v.vt, VT_I4);
  EXPECT_EQ(v.lVal, 5);
  ComPtr<IUnknown> none;
  EXPECT_EQ(m_unknown->QueryInterface(IID_IPropertyManager, reinterpret_cast<void**>(none.Out())), E_NOINTERFACE);
}

// The probe offers three choices, so data exists for the indexes 0 to 2. Names follow another
// rule: the index goes straight to the property, which answers for 3 as well.
TEST_F(DynAdapter, choice_count_and_index_rules) {
  LONG n = 0;
  ASSERT_EQ(m_enum->GetNumPropertyValues(&n), S_OK);
  EXPECT_EQ(n, 3);
  VARIANT d;
  EXPECT_EQ(m_enum->GetPropValueData(3, &d), E_FAIL) << "an index equal to the count";
  ASSERT_EQ(m_enum->GetPropValueData(2, &d), S_OK);
  EXPECT_EQ(d.lVal, 2);
  BSTR b = nullptr;
  ASSERT_EQ(m_enum->GetPropValueName(3, &b), S_OK) << "names are not range-checked";
  EXPECT_EQ(m_probe.askedName, 3);
  EXPECT_EQ(TakeBstr(b), "选择3");
  // The count is asked from the property on each call, so changing the probe is enough. Both 0 and
  // -4 come out as 1.
  m_probe.count = 0;
  ASSERT_EQ(m_enum->GetNumPropertyValues(&n), S_OK);
  EXPECT_EQ(n, 1) << "an empty list still offers one choice";
  m_probe.count = -4;
  ASSERT_EQ(m_enum->GetNumPropertyValues(&n), S_OK);
  EXPECT_EQ(n, 1);
}

TEST_F(DynAdapter, connect_is_shared_by_the_property_and_disconnect_releases) {
  // The sinks live on the stack, so the probe must hold neither of them when the test ends: the
  // second Connect lets a go and Disconnect lets b go.
  CTestSink a, b;
  // This second adapter is built over the same probe. Connecting through it replaces the sink set
  // through the first one, which shows that the sink is kept in the property and not in the
  // adapter.
  auto other = ComPtr<IUnknown>::Adopt(DynCreateEnumAdapter(DynPartsOf(m_probe)));
  auto otherDyn = Query<IDynamicProperty>(other.Get(), IID_IDynamicProperty);
  EXPECT_EQ(m_dyn->Connect(&a), S_OK);
  EXPECT_EQ(a.refs, 1u);
  EXPECT_EQ(otherDyn->Connect(&b), S_OK) << "the last connection wins";
  EXPECT_EQ(a.refs, 0u);
  EXPECT_EQ(m_probe.GetSink(), &b);
  EXPECT_EQ(m_dyn->Disconnect(), S_OK);
  EXPECT_EQ(b.refs, 0u);
  EXPECT_EQ(m_dyn->Disconnect(), S_OK) << "also when none is set";
}

TEST_F(DynAdapter, module_lock_per_live_adapter) {
  // The fixture already holds a live adapter, so the count is compared with its starting value and
  // not with 0.
  const LONG before = DynModuleLockCount();
  // This raw pointer owns the reference from creation, and the explicit Release below gives it
  // back.
  IUnknown* plain = DynCreatePlainAdapter(DynPartsOf(m_probe));
  EXPECT_EQ(DynModuleLockCount(), before + 1);
  ComPtr<IDynamicProperty> dyn = Query<IDynamicProperty>(plain, IID_IDynamicProperty);
  ComPtr<IDynamicEnumProperty> en;
  EXPECT_EQ(plain->QueryInterface(IID_IDynamicEnumProperty, reinterpret_cast<void**>(en.Out())), E_NOINTERFACE)
      << "the plain adapter has no choices";
  // The reference in dyn still keeps the object alive after this, so the module lock may drop only
  // at dyn.Reset().
  plain->Release();
  EXPECT_EQ(DynModuleLockCount(), before + 1) << "still referenced";
  dyn.Reset();
  EXPECT_EQ(DynModuleLockCount(), before);
}

// The two ids fail in different ways: the xrecord exists in the database but is no entity, and the
// default id names no object at all.
TEST_F(DynAdapter, a_non_entity_or_unknown_id_fails_and_changes_nothing) {
  AcDbDictionary* nod = nullptr;
  ASSERT_EQ(m_db->getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
  AcDbObjectId xrec;
  auto* rec = new AcDbXrecord();
  ASSERT_EQ(nod->setAt("PALETTE_TEST", rec, xrec), Acad::eOk);
  // Both objects are open for write here. They are closed first, so that a failure below comes
  // from the kind of object and not from one that is still open.
  rec->close();
  nod->close();
  for (AcDbObjectId id : {xrec, AcDbObjectId()}) {
    VARIANT v;
    EXPECT_EQ(m_dyn->GetCurrentValueData(id, &v), E_FAIL);
    EXPECT_EQ(m_dyn->SetCurrentValueData(id, VariantI4(9)), E_FAIL);
  }
  EXPECT_EQ(m_probe.value, 5);
  EXPECT_EQ(m_doc->lockCount(), 0);
}

TEST_F(DynAdapter, write_locks_clears_the_word_and_puts_both_back_on_every_way_out) {
  SDocData* data = GetCurDocData();
  ASSERT_NE(data, nullptr);
  // A starting word other than 0 is needed: with 7 the test can see both the clearing to 0 during
  // the write and the return to 7 afterwards.
  data->m_iAutoUpdate = 7;
  CTestSink sink;
  m_dyn->Connect(&sink);
  // The value and changes fields hold what is expected after the call. Both failing rows have
  // notify switched on, so their 0 changes show that a failed write doesn't reach the sink.
  struct {
    int throwWhat;
    bool notify;
    HRESULT hr;
    int value;
    int changes;
    const char* what;
  } cases[] = {
      {0, false, S_OK, 9, 0, "a plain write"},
      {0, true, S_OK, 9, 1, "a property that notifies tells the sink"},
      {1, true, E_FAIL, 5, 0, "SetValue throws"},
      {2, true, DISP_E_TYPEMISMATCH, 5, 0, "a value that does not convert"},
  };
  for (const auto& c : cases) {
    // Each round starts again from 5, so a 9 can only come from this round's write and a 5 means
    // that nothing was stored.
    m_probe.value = 5;
    m_probe.throwWhat = c.throwWhat;
    m_probe.notify = c.notify;
    sink.changes = 0;
    EXPECT_EQ(m_dyn->SetCurrentValueData(m_circle, VariantI4(9)), c.hr) << c.what;
    EXPECT_EQ(m_probe.value, c.value) << c.what;
    EXPECT_EQ(m_probe.wordDuringSet, 0) << "cleared for the write: " << c.what;
    EXPECT_EQ(m_probe.locksDuringSet, 1) << "locked for the write: " << c.what;
    EXPECT_TRUE(m_probe.writable) << c.what;
    EXPECT_EQ(data->m_iAutoUpdate, 7) << "put back: " << c.what;
    EXPECT_EQ(m_doc->lockCount(), 0) << "unlocked: " << c.what;
    EXPECT_EQ(sink.changes, c.changes) << c.what;
    AcDbEntity* ent = nullptr;
    // Opening for write fails while someone else has the object open, so success proves that the
    // adapter closed it even when SetValue threw. It is closed again at once, or the next round's
    // write would fail.
    ASSERT_EQ(acdbOpenObject(ent, m_circle, AcDb::kForWrite), Acad::eOk) << "closed again: " << c.what;
    ent->close();
  }
  // The sink is a local and the probe belongs to the fixture, so the probe must drop its reference
  // before the sink goes out of scope.
  m_dyn->Disconnect();
}

TEST_F(DynAdapter, a_drawing_without_document_is_not_written) {
  // The second argument asks for a database without a document. There is then nothing to lock, and
  // the write must be refused before the probe's SetValue runs.
  AcDbDatabase loose(true, true);
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, loose.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  AcDbObjectId id;
  auto* c = new AcDbCircle();
  ASSERT_EQ(ms->appendAcDbEntity(id, c), Acad::eOk);
  // Circle and model space are closed, so the missing document is what makes the write below fail.
  c->close();
  ms->close();
  EXPECT_EQ(m_dyn->SetCurrentValueData(id, VariantI4(9)), E_FAIL);
  EXPECT_EQ(m_probe.value, 5);
}

} // namespace
