// CPrBaseTest.cpp - the per-key store: stored texts, typed readers, malformed chains, rewriting a
// key, and the selection tests.
#include "records/CPrBase.h"

#include "core/records/RecordTestUtil.h"

#include "cad/AcDbLayerTable.h"
#include "draftkernel/XrecordChain.h"
#include "cad/AcutResbuf.h"

namespace {

class PerKeyStore : public RecordDrawing {};

// The raw text stored under a key (via the chain, not the reader under test).
std::string StoredText(const AcDbEntity* e, const char* key) {
  resbuf* rb = GetXrecordChain(e, key);
  std::string s = rb && rb->rbnext && rb->rbnext->restype == 301 ? rb->rbnext->resval.rstring : "<none>";
  acutRelRb(rb);
  return s;
}

TEST_F(PerKeyStore, values_are_stored_as_their_texts_and_read_back) {
  const AcDbObjectId id = AddLine();
  WithWrite(id, [](AcDbEntity* e) {
    CPrBase::SetRefValue(e, "K_D", 0.1234567); // six decimals: the seventh digit rounds up
    CPrBase::SetRefValue(e, "K_I", -42);
    CPrBase::SetRefValue(e, "K_T", true);
    CPrBase::SetRefValue(e, "K_F", false);
    CPrBase::SetRefValue(e, "K_S", std::string("东北"));
  });
  WithRead(id, [](AcDbEntity* e) {
    EXPECT_EQ(StoredText(e, "K_D"), "0.123457");
    EXPECT_EQ(StoredText(e, "K_I"), "-42");
    EXPECT_EQ(StoredText(e, "K_T"), "是");
    EXPECT_EQ(StoredText(e, "K_F"), "否");
    double d = 0;
    int i = 0;
    long l = 0;
    bool t = false, f = true;
    std::string s;
    EXPECT_TRUE(CPrBase::GetRefValue(e, "K_D", d));
    EXPECT_EQ(d, 0.123457);
    EXPECT_TRUE(CPrBase::GetRefValue(e, "K_I", i));
    EXPECT_EQ(i, -42);
    EXPECT_TRUE(CPrBase::GetRefValue(e, "K_I", l));
    EXPECT_EQ(l, -42);
    EXPECT_TRUE(CPrBase::GetRefValue(e, "K_T", t));
    EXPECT_TRUE(t);
    EXPECT_TRUE(CPrBase::GetRefValue(e, "K_F", f));
    EXPECT_FALSE(f);
    EXPECT_TRUE(CPrBase::GetRefValue(e, "K_S", s));
    EXPECT_EQ(s, "东北");
    // Any other text read as bool: present, the variable unchanged.
    bool unchanged = true;
    EXPECT_TRUE(CPrBase::GetRefValue(e, "K_S", unchanged));
    EXPECT_TRUE(unchanged);
  });
}

TEST_F(PerKeyStore, absent_empty_and_malformed_keys) {
  const AcDbObjectId id = AddLine();
  WithWrite(id, [](AcDbEntity* e) { CPrBase::SetRefValue(e, "EMPTY", std::string()); });
  PlantXrecord(id, "NOT280", RBList(281, 1, 301, "5"));
  PlantXrecord(id, "NOT301", RBList(280, 1, 300, "5"));
  PlantXrecord(id, "ONEITEM", RBList(280, 1));
  WithRead(id, [](AcDbEntity* e) {
    std::string s = "kept";
    EXPECT_TRUE(CPrBase::GetRefValue(e, "EMPTY", s)); // the text reader accepts an empty text
    EXPECT_EQ(s, "");
    struct Case {
      const char* key;
      bool textFound;
    } cases[] = {{"EMPTY", true}, {"ABSENT", false}, {"NOT280", false}, {"NOT301", false}, {"ONEITEM", false}};
    for (const Case& c : cases) {
      std::string t = "kept";
      EXPECT_EQ(CPrBase::GetRefValue(e, c.key, t) != 0, c.textFound) << c.key;
      if (!c.textFound) {
        EXPECT_EQ(t, "kept") << c.key;
      }
      double d = 7;
      int i = 7;
      long l = 7;
      bool b = true;
      EXPECT_FALSE(CPrBase::GetRefValue(e, c.key, d)) << c.key;
      EXPECT_FALSE(CPrBase::GetRefValue(e, c.key, i)) << c.key;
      EXPECT_FALSE(CPrBase::GetRefValue(e, c.key, l)) << c.key;
      EXPECT_FALSE(CPrBase::GetRefValue(e, c.key, b)) << c.key;
      EXPECT_EQ(d, 7);
      EXPECT_EQ(i, 7);
      EXPECT_EQ(l, 7);
      EXPECT_TRUE(b);
    }
  });
}

TEST_F(PerKeyStore, a_key_written_twice_is_one_xrecord_with_the_second_value) {
  const AcDbObjectId id = AddLine();
  WithWrite(id, [](AcDbEntity* e) {
    CPrBase::SetRefValue(e, "KEY", 1);
    CPrBase::SetRefValue(e, "KEY", 2);
  });
  EXPECT_EQ(XdictEntries(id), 1);
  int v = 0;
  WithRead(id, [&](AcDbEntity* e) { CPrBase::GetRefValue(e, "KEY", v); });
  EXPECT_EQ(v, 2);
}

TEST_F(PerKeyStore, an_entity_open_for_read_is_not_written) {
  const AcDbObjectId id = AddLine();
  WithRead(id, [](AcDbEntity* e) { CPrBase::SetRefValue(e, "KEY", 1); });
  EXPECT_EQ(XdictEntries(id), -1);
}

int IsLine(const AcDbEntity* e) { return AcDbLine::cast(e) != nullptr; }

TEST_F(PerKeyStore, selection_tests_over_id_arrays) {
  AcDbLayerTable* layers = nullptr;
  ASSERT_EQ(db->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
  layers->close();
  const AcDbObjectId a = AddLine(), b = AddLine();
  WithWrite(a, [](AcDbEntity* e) { e->setLayer("0"); });
  AcDbObjectIdArray none, both, withErased;
  both.append(a);
  both.append(b);
  EXPECT_TRUE(CPrBase::IsAllSame(none, &IsLine));
  EXPECT_TRUE(CPrBase::IsAllOn1Layer(none, "X"));
  EXPECT_TRUE(CPrBase::IsAllSame(both, &IsLine));
  EXPECT_TRUE(CPrBase::IsAllOn1Layer(both, "0"));
  const AcDbObjectId c = AddLine();
  WithWrite(c, [](AcDbEntity* e) { e->erase(); });
  withErased = both;
  withErased.append(c);
  EXPECT_FALSE(CPrBase::IsAllSame(withErased, &IsLine));
  EXPECT_FALSE(CPrBase::IsAllOn1Layer(withErased, "0"));
  AcDbObjectIdArray nullId;
  nullId.append(AcDbObjectId());
  EXPECT_FALSE(CPrBase::IsAllSame(nullId, &IsLine));
}

} // namespace
