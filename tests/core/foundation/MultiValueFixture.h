// MultiValueFixture.h - property rows of the simulation input test schema for the multi-value grid
// and popup tests.
//
// Keywords of the schema by value type: HOURS (Int, 2 values, 1 ~ 24) and VALUES (Real, 24 values)
// of DAY-SCHEDULE; DAYS (Text) and DAY-SCHEDULE (ObjectList) of WEEK-SCHEDULE; THRU (Date) of
// SCHEDULE; SYSTEM-TYPE (Choice, one value) of SYSTEM. DAYS is given 4 values here, the case of a
// list with gaps.
#pragma once

#include "core/simulation/PrDocTestSchema.h"

#include "simulation/CExRowData1.h"
#include "simulation/CExRowDatas.h"
#include "simulation/CPrPropertyClass.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class MultiValueFixture : public ::testing::Test {
protected:
  void SetUp() override {
    LoadPrDocTestSchema(m_schema);
    Keyword("WEEK-SCHEDULE", "DAYS").SetMaxCount(4);
    m_doc = std::make_unique<CPrDoc>(m_schema);
  }

  CPrPropertyClass& Keyword(const char* cls, const char* name) {
    return *m_schema.FindObjectClass(cls)->FindPropertyClass(name);
  }
  CPrObject& Object(const char* cls) { return *m_doc->AppendNewObject(cls); }
  // A row over occurrence 1 of the keyword of one object, its stored value set first unless null.
  std::unique_ptr<CExRowDatas> Row(CPrObject& obj, const char* keyword, const char* value = nullptr) {
    if (value)
      obj.AssurePropertyValue(keyword, 1, value);
    auto row = std::make_unique<CExRowDatas>(&Keyword(obj.GetClass().GetName().c_str(), keyword));
    EXPECT_TRUE(row->AppendData1(new CExRowData1(&obj, obj.FindProperty(keyword, 1))));
    return row;
  }

  CPrMgr m_schema;
  std::unique_ptr<CPrDoc> m_doc;
};
