// CDornAirEquipParaTest.cpp - the air-side equipment of an air-conditioning system: its three sets,
// their energy over given hours, copies, the XML form and the archive form (the version alone).
#include "settings/CDornAirEquipPara.h"

#include "base/CArchive.h"
#include "base/CArchiveException.h"
#include "base/CMemFile.h"
#include "base/CRuntimeClass.h"
#include "draftkernel/CMarkup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Allocates one equipment record for a set of the same type. The set takes it over on Append, so
// the tests assert that each Append succeeds.
CPowerEquipPara* Record(CPowerEquipPara::TEquipType type, const char* name, int count, float power,
                        bool measureA = false) {
  auto* r = new CPowerEquipPara(type);
  r->Name = name;
  r->nCount = count;
  r->nPower = power;
  r->bHas_a = measureA ? 1 : 0;
  return r;
}

std::string Store(CDornAirEquipPara& e) {
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  e.Serialize(ar);
  return file.Data();
}

// A failed read throws through this helper, so the caller can check the exception.
void CDornAirEquipParaLoad(CDornAirEquipPara& e, std::string bytes) {
  CMemFile file(std::move(bytes));
  CArchive ar(&file, CArchive::load);
  e.Serialize(ar);
}

} // namespace

TEST(CDornAirEquipPara, three_sets_and_their_energy) {
  CDornAirEquipPara e;
  EXPECT_EQ(e.Fans.GetEquipType(), CPowerEquipPara::Fan);
  EXPECT_EQ(e.FanCoils.GetEquipType(), CPowerEquipPara::FanCoil);
  EXPECT_EQ(e.Others.GetEquipType(), CPowerEquipPara::OtherAirSystem);
  EXPECT_EQ(e.Fans.NameChs, "风机");
  EXPECT_EQ(e.FanCoils.NameChs, "风机盘管");
  EXPECT_EQ(e.Others.NameChs, "其它设备");
  // Three empty sets add up to exactly zero, so no tolerance is needed.
  EXPECT_EQ(e.GetEnergy(1000), 0.0);
  ASSERT_TRUE(e.FanCoils.Append(Record(CPowerEquipPara::FanCoil, "风机盘管1", 10, 0.05f)));
  ASSERT_TRUE(e.Fans.Append(Record(CPowerEquipPara::Fan, "风机1", 2, 7.5f, true)));
  ASSERT_TRUE(e.Others.Append(Record(CPowerEquipPara::OtherAirSystem, "其它设备1", 1, 2.0f)));
  // Fan coils 10 × 0.05 kW, fans 0.7 × 2 × 7.5 kW (measure A), other 2 kW, over 1000 hours.
  EXPECT_NEAR(e.GetEnergy(1000), (0.5 + 0.7 * 15.0 + 2.0) * 1000, 1e-3);

  const CDornAirEquipPara copy(e);
  EXPECT_EQ(copy.Fans.Length(), 1);
  // Indexing the const set gives a reference and the other a pointer, hence the single &.
  // Different addresses show that the record itself was copied.
  EXPECT_NE(&copy.Fans[0], e.Fans[0]);
  CDornAirEquipPara assigned;
  assigned = e;
  // Emptying the source after the assignment shows that the assigned bundle has records of its
  // own.
  e.Fans.Reset();
  EXPECT_EQ(assigned.Fans.Length(), 1);
  EXPECT_NEAR(assigned.GetEnergy(1), copy.GetEnergy(1), 1e-12);
}

TEST(CDornAirEquipPara, runtime_class_makes_an_empty_bundle) {
  const CRuntimeClass* cls = CRuntimeClass::FromName("CDornAirEquipPara");
  ASSERT_NE(cls, nullptr);
  std::unique_ptr<CObject> made(cls->CreateObject());
  // The class is looked up by name and yields a base pointer, so the cast checks that the right
  // type was made.
  auto* e = dynamic_cast<CDornAirEquipPara*>(made.get());
  ASSERT_NE(e, nullptr);
  EXPECT_STREQ(e->GetRuntimeClass()->m_lpszClassName, "CDornAirEquipPara");
  EXPECT_EQ(e->GetRuntimeClass()->m_wSchema, 1u);
  EXPECT_EQ(e->Fans.Length() + e->FanCoils.Length() + e->Others.Length(), 0);
}

TEST(CDornAirEquipPara, xml_round_trip) {
  CDornAirEquipPara e;
  ASSERT_TRUE(e.FanCoils.Append(Record(CPowerEquipPara::FanCoil, "风机盘管1", 10, 0.05f)));
  ASSERT_TRUE(e.FanCoils.Append(Record(CPowerEquipPara::FanCoil, "风机盘管2", 3, 0.125f)));
  ASSERT_TRUE(e.Fans.Append(Record(CPowerEquipPara::Fan, "风机1", 2, 7.5f, true)));
  CMarkup xml;
  e.SaveTo(xml);
  CMarkup check(xml.GetDoc());
  ASSERT_TRUE(check.FindElem("DornAirEquipParar"));
  check.IntoElem();
  // The set of other equipment is empty here, yet its element must be written too, so a reader
  // finds all three.
  for (const char* tag : {"FanMgr", "FanCoilMgr", "OtherAirSystemMgr"})
    EXPECT_TRUE(check.FindElem(tag)) << tag;

  CDornAirEquipPara read;
  // This old record has to vanish on reading, because the document holds an empty set in its
  // place.
  ASSERT_TRUE(read.Others.Append(Record(CPowerEquipPara::OtherAirSystem, "旧", 1, 1.0f)));
  CMarkup in(xml.GetDoc());
  read.LoadFrom(in);
  ASSERT_EQ(read.FanCoils.Length(), 2);
  EXPECT_EQ(read.FanCoils[1]->Name, "风机盘管2");
  EXPECT_FLOAT_EQ(read.FanCoils[1]->nPower, 0.125f);
  ASSERT_EQ(read.Fans.Length(), 1);
  EXPECT_EQ(read.Fans[0]->bHas_a, 1);
  EXPECT_EQ(read.Others.Length(), 0);
  EXPECT_NEAR(read.GetEnergy(100), e.GetEnergy(100), 1e-9);

  // Without the element nothing changes.
  CMarkup none("<Root/>");
  // A missing element is not an empty bundle: the two fan coils read before must still be there.
  read.LoadFrom(none);
  EXPECT_EQ(read.FanCoils.Length(), 2);
}

TEST(CDornAirEquipPara, archive_holds_the_version_only) {
  CDornAirEquipPara e;
  ASSERT_TRUE(e.Fans.Append(Record(CPowerEquipPara::Fan, "风机1", 2, 7.5f)));
  const std::string bytes = Store(e);
  // The fan leaves no trace in the bytes, which are just version 1 with the low byte first.
  // Equipment therefore survives only through the XML form.
  EXPECT_EQ(bytes, std::string("\x01\x00\x00\x00", 4));
  CDornAirEquipPara read;
  CDornAirEquipParaLoad(read, bytes);
  EXPECT_EQ(read.Fans.Length(), 0);
  // Cut at every length short of the version: refused.
  for (size_t n = 0; n < bytes.size(); ++n) {
    // A fresh object for each length keeps one failed read from affecting the next.
    CDornAirEquipPara cut;
    EXPECT_THROW(CDornAirEquipParaLoad(cut, bytes.substr(0, n)), CArchiveException) << n;
  }
  // A later version is refused with a CArchiveException, whereas CDaySch answers the same case
  // with a CFileException.
  EXPECT_THROW(CDornAirEquipParaLoad(read, std::string("\x02\x00\x00\x00", 4)), CArchiveException);
}
