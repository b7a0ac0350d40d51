// CPrBaseTest.cpp - the per-key store: stored texts, typed readers, malformed chains, rewriting a
// key, and the selection tests.
#include "records/CPrBase.h"
#include "records/CWallXrecData.h"
#include "records/TextXrecord.h"

#include "base/AdsOut.h"
#include "base/NumberText.h"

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

// A number a record stores that is not one (a damaged or edited drawing): the typed readers take the
// key as not stored (the variable unchanged, the caller's default stands) and name the key and the
// text; never a figure from leading digits or a 0. An int drops a fraction of a number as ever.
TEST_F(PerKeyStore, stored_numbers_are_read_whole_or_named_and_not_taken) {
  const AcDbObjectId id = AddLine();
  const char* hostile[] = {"abc", "1,5", "nan", "1e400", "2.5x", " "};
  for (const char* text : hostile) {
    SCOPED_TRACE(text);
    WithWrite(id, [&](AcDbEntity* e) { CPrBase::SetRefValue(e, "K_N", std::string(text)); });
    WithRead(id, [&](AcDbEntity* e) {
      AdsOutCapture out;
      double d = 7;
      int i = 7;
      long l = 7;
      EXPECT_FALSE(CPrBase::GetRefValue(e, "K_N", d));
      EXPECT_FALSE(CPrBase::GetRefValue(e, "K_N", i));
      EXPECT_FALSE(CPrBase::GetRefValue(e, "K_N", l));
      EXPECT_EQ(d, 7);
      EXPECT_EQ(i, 7);
      EXPECT_EQ(l, 7);
      EXPECT_NE(out.Text().find(std::string("图元记录 K_N“") + text + "”" + FiniteNumberRefusal(text)), std::string::npos)
          << out.Text();
    });
  }
  const struct {
    const char* text;
    double d;
    bool intRead;
    int i;
  } good[] = {{"3.000000", 3, true, 3}, {" -2.75 ", -2.75, true, -2}, {"1e10", 1e10, false, 7}, {"+4", 4, true, 4}};
  for (const auto& c : good) {
    SCOPED_TRACE(c.text);
    WithWrite(id, [&](AcDbEntity* e) { CPrBase::SetRefValue(e, "K_N", std::string(c.text)); });
    WithRead(id, [&](AcDbEntity* e) {
      AdsOutCapture out;
      double d = 7;
      int i = 7;
      EXPECT_TRUE(CPrBase::GetRefValue(e, "K_N", d));
      EXPECT_EQ(d, c.d);
      EXPECT_EQ(CPrBase::GetRefValue(e, "K_N", i) != 0, c.intRead);
      EXPECT_EQ(i, c.i);
      EXPECT_EQ(out.Text().empty(), c.intRead) << out.Text();
    });
  }
}

// The wall record's texts: a kind, girder id or share that is no number is named and leaves the
// field as it was (the wall is not made a kind 0 wall or given girder 0).
TEST_F(PerKeyStore, wall_record_numbers_that_are_not_one_leave_their_fields) {
  const AcDbObjectId id = AddLine();
  for (const char* text : {"abc", "4x", "nan"}) {
    SCOPED_TRACE(text);
    WithWrite(id, [&](AcDbEntity* e) {
      ASSERT_TRUE(WriteTextXrecord(e, "OSTREAV_WALL_XREC", {text, text, text, "1"}));
    });
    WithRead(id, [&](AcDbEntity* e) {
      AdsOutCapture out;
      CWallXrecData w(2, 17, 0.25);
      EXPECT_TRUE(w.GetFrom(e));
      EXPECT_EQ(w.m_lBorderType, 2);
      EXPECT_EQ(w.m_lGirderStructID1, 17);
      EXPECT_EQ(w.m_dUnderGroundAreaScale, 0.25);
      EXPECT_NE(out.Text().find(std::string("OSTREAV_WALL_XREC“") + text + "”"), std::string::npos) << out.Text();
    });
  }
}
