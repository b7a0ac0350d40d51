// CDynPropertyTest.cpp - the root answers of the property parts, the shared sink, the computed
// number family, the integer VARIANTs, the opened-object holder and the selection reader.
#include "PaletteFixture.h"

#include "palette/CDynPropSet.h"

#include "cad/AcDbCircle.h"
#include "cad/AcDbDictionary.h"
#include "cad/AcDbXrecord.h"

#include <cmath>

namespace {

// Members are numbered from 1 up to and including kMemberCount. The two pointer checks are ASSERTs
// because the lines after them dereference the pointers.
TEST(DynPropRoot, every_member_answers_one_guid_and_category_one) {
  CDynPropSet set;
  for (int n = 1; n <= CDynPropSet::kMemberCount; ++n) {
    const SDynPropParts& p = set.Member(n);
    ASSERT_NE(p.property, nullptr) << n;
    ASSERT_NE(p.category, nullptr) << n;
    EXPECT_EQ(p.property->GetGUID(), MakeGuid("{D752D31E-7BE0-4AE5-8997-96989774C6CA}")) << n;
    EXPECT_EQ(p.category->GetCategoryId(), 1) << n;
    EXPECT_FALSE(p.property->NotifiesAfterSet()) << n;
    EXPECT_NE(p.property->GetDisplayName(), "默认属性") << "member " << n << " has its own name";
  }
  // Categories by member, as the holder's table gives them.
  EXPECT_EQ(set.Member(3).category->GetCategoryName(), "热工");
  EXPECT_EQ(set.Member(31).category->GetCategoryName(), "外遮阳");
  EXPECT_EQ(set.Member(52).category->GetCategoryName(), "外遮阳");
  for (int n : {59, 60, 61, 62})
    EXPECT_EQ(set.Member(n).category->GetCategoryName(), "防火分仓带") << n;
  // Choice lists by family: with choices, louvre type, construction reference, bridge type.
  for (int n : {1, 17, 29, 39, 3, 56, 88, 95})
    EXPECT_NE(set.Member(n).values, nullptr) << n;
  // A null values pointer marks a member without a choice list, so code using the parts must test
  // it before asking for choices.
  for (int n : {2, 15, 18, 32, 37, 66})
    EXPECT_EQ(set.Member(n).values, nullptr) << n;
}

// Nothing is overridden here, so these are the answers a member gives for whatever it doesn't
// define itself.
TEST(DynPropRoot, root_parts_answer_their_defaults) {
  TDynChoiceProperty<CDynPropCategory> p;
  EXPECT_EQ(p.GetDisplayName(), "默认属性");
  EXPECT_EQ(p.GetDescription(), "默认描述");
  EXPECT_TRUE(p.IsEnabled(AcDbObjectId()));
  EXPECT_FALSE(p.IsReadOnly());
  EXPECT_EQ(p.GetValueType(), VT_R8);
  EXPECT_EQ(p.GetValue(nullptr).vt, VT_EMPTY);
  EXPECT_EQ(p.GetCategoryName(), "默认类别");
  EXPECT_EQ(p.GetCategoryId(), 1);
  EXPECT_EQ(p.GetCount(), 2);
  EXPECT_EQ(p.GetValueName(0), "属性0");
  EXPECT_EQ(p.GetValueName(1), "属性1");
  EXPECT_EQ(p.GetValueName(2), "") << "past the list: empty";
  // The data of a choice is its index and isn't checked against the count of 2: index 7 has no
  // name but still yields the integer 7.
  for (LONG i : {0, 1, 7}) {
    const VARIANT d = p.GetValueData(i);
    EXPECT_EQ(d.vt, VT_I4);
    EXPECT_EQ(d.lVal, i);
  }
  CDynPropCatShading shading;
  CDynPropCatFireBarrier fire;
  EXPECT_EQ(shading.GetCategoryName(), "外遮阳");
  EXPECT_EQ(fire.GetCategoryName(), "防火分仓带");
  EXPECT_EQ(shading.GetCategoryId(), 1);
  EXPECT_EQ(fire.GetCategoryId(), 1);
}

TEST(DynPropRoot, a_second_sink_releases_the_first_and_destruction_the_last) {
  CTestSink first, second;
  {
    // The sink counts its references, so each step can be followed: the first goes from 1 to 0 as
    // the second goes from 0 to 1.
    auto p = std::make_unique<TDynPlainProperty<CDynPropCatThermal>>();
    p->SetSink(&first);
    EXPECT_EQ(first.refs, 1u);
    p->SetSink(&second);
    EXPECT_EQ(first.refs, 0u) << "reconnecting releases the previous sink";
    EXPECT_EQ(second.refs, 1u);
    // Destroying through the category part destroys the whole object.
    CDynPropCategory* cat = p.release();
    // The object is deleted through its category base, while the sink hangs on the property side.
    // This works only if that base has a virtual destructor. release() came first, so the object
    // isn't deleted twice.
    delete cat;
  }
  EXPECT_EQ(second.refs, 0u) << "destruction releases the last sink";
}

// The number has five decimals, so the rounding to three shows in the text: 1.23456 becomes
// "1.235".
class CFixedNumber final : public TDynNumberProperty<CDynPropCatThermal> {
public:
  std::string GetDisplayName() const override { return "传热系数"; }
  double GetNumber(const AcDbEntity*) const override { return 1.23456; }
};

TEST(DynPropRoot, computed_number_is_read_only_text_and_ignores_writes) {
  CFixedNumber n;
  EXPECT_TRUE(n.IsReadOnly());
  EXPECT_EQ(n.GetValueType(), VT_BSTR);
  EXPECT_EQ(n.GetDescription(), "传热系数");
  EXPECT_EQ(n.GetValue(nullptr).vt, VT_EMPTY) << "no entity: empty";
  AcDbCircle circle;
  CComVariant v;
  // Assigning to the VARIANT base moves the returned value in without copying it, so the
  // CComVariant then owns the string and frees it.
  static_cast<VARIANT&>(v) = n.GetValue(&circle);
  ASSERT_EQ(v.vt, VT_BSTR);
  EXPECT_EQ(Utf8FromBstr(v.bstrVal), "1.235");
  n.SetValue(&circle, VariantI4(7)); // nothing happens, nothing throws
  SUCCEED();
}

// These checks are EXPECTs, so the loop runs on and reports each number that lacks a part.
TEST(DynPropRoot, every_member_has_its_parts) {
  CDynPropSet set;
  for (int n = 1; n <= CDynPropSet::kMemberCount; ++n) {
    EXPECT_NE(set.Member(n).property, nullptr) << n;
    EXPECT_NE(set.Member(n).category, nullptr) << n;
  }
}

TEST(DynPropRoot, integer_variants) {
  VARIANT v;
  ASSERT_EQ(DynMakeIntVariant(VT_I4, 7, v), S_OK);
  EXPECT_EQ(v.vt, VT_I4);
  EXPECT_EQ(v.lVal, 7);
  ASSERT_EQ(DynMakeIntVariant(VT_BOOL, 1, v), S_OK);
  EXPECT_EQ(v.vt, VT_BOOL);
  // In a VARIANT, true has all bits set, so the input 1 has to be turned into -1 and can't be
  // copied as it is.
  EXPECT_EQ(v.boolVal, -1) << "true is -1";
  ASSERT_EQ(DynMakeIntVariant(VT_BOOL, 0, v), S_OK);
  EXPECT_EQ(v.boolVal, 0);
  ASSERT_EQ(DynMakeIntVariant(VT_ERROR, 5, v), S_OK);
  EXPECT_EQ(v.vt, VT_ERROR);
  for (VARTYPE other : {VT_I2, VT_R8, VT_BSTR, VT_I8}) {
    // The variant starts with a known 99, so a refused type that still wrote to it would be
    // noticed.
    VARIANT keep = VariantI4(99);
    EXPECT_EQ(DynMakeIntVariant(other, 1, keep), E_INVALIDARG) << other;
    EXPECT_EQ(keep.lVal, 99) << "untouched";
  }
}

using DynPropShared = PaletteDrawing;

TEST_F(DynPropShared, opened_holder_accepts_entities_only_and_closes_them) {
  const AcDbObjectId circle = Add(new AcDbCircle());
  AcDbDictionary* nod = nullptr;
  ASSERT_EQ(m_db->getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
  AcDbObjectId xrec;
  auto* rec = new AcDbXrecord();
  ASSERT_EQ(nod->setAt("PALETTE_TEST", rec, xrec), Acad::eOk);
  rec->close();
  nod->close();
  {
    // The second argument asks for write access. The inner braces end the holder's life, and with
    // it the open state of the circle.
    CDynOpenedEntity h(circle, true);
    EXPECT_TRUE(h);
  }
  CDynOpenedEntity again(circle, true);
  EXPECT_TRUE(again) << "closed by the first holder, so it opens for write again";
  again.Reset();
  CDynOpenedEntity notEntity(xrec, false);
  EXPECT_FALSE(notEntity);
  AcDbObject* obj = nullptr;
  // An object held open elsewhere can't be opened for write, so this shows that the holder closed
  // the xrecord after rejecting it. A failed EXPECT doesn't stop the test, hence the null check
  // before close.
  EXPECT_EQ(acdbOpenAcDbObject(obj, xrec, AcDb::kForWrite), Acad::eOk) << "the non-entity was closed again";
  if (obj)
    obj->close();
  EXPECT_FALSE(CDynOpenedEntity(AcDbObjectId(), false));
}

TEST_F(DynPropShared, selection_reader_takes_each_id_once_and_nothing_without_sink) {
  const AcDbObjectId a = Add(new AcDbCircle()), b = Add(new AcDbCircle());
  TDynPlainProperty<CDynPropCatThermal> p;
  AcDbObjectIdArray ids;
  // The array starts with an id in it, so the test sees that the reader empties it before looking
  // for a sink.
  ids.append(a);
  DynReadSelection(p, ids);
  EXPECT_EQ(ids.length(), 0) << "emptied; no sink, nothing read";
  CTestSink sink;
  // The first occurrence decides the order: b, a, b is read as b, a.
  sink.selection = {b, a, b};
  p.SetSink(&sink);
  DynReadSelection(p, ids);
  ASSERT_EQ(ids.length(), 2);
  EXPECT_EQ(ids[0], b);
  EXPECT_EQ(ids[1], a);
  // The sink is declared after p and so is destroyed before it. Without this call p's destructor
  // would release a sink that no longer exists.
  p.SetSink(nullptr);
  EXPECT_EQ(sink.refs, 0u);
}

} // namespace
