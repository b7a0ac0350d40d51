// CheckSettingsFuzzer.cpp - the XML settings of the check tools and the simulation schema, every
// input tried as each: a report template's bookmark index (CBookmarkIndex), the heating-consumption
// settings (".hcr", CQHeatSettings, its formulas evaluated), the simulation schema (CPrMgr, from its
// XML and from its cache file). A file is refused or read; a schema read is written as a cache and
// comes back alike.
#include "FuzzSupport.h"

#include "checktools/CBookmarkIndex.h"
#include "checktools/CQHeatSettings.h"
#include "simulation/CPrMgr.h"

#include <cmath>
#include <filesystem>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietCommandLine();
  SetAppRoot(fuzz::Folder());
  // The input under both names (each write costs far more than the reads).
  std::filesystem::create_hard_link(fuzz::WriteInput({}, "input.xml"), fuzz::Folder() + "input.PrMgr");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes = fuzz::Text(data, size);
  const std::string xml = fuzz::WriteInput(bytes, "input.xml");

  CBookmarkIndex index;
  if (!index.Load(xml))
    fuzz::Require(index.Groups().empty(), "a refused bookmark index holds nothing");
  for (const auto& group : index.Groups()) {
    fuzz::Require(!group->m_sKey.empty(), "a group read has a key");
    for (const auto& item : group->m_items)
      fuzz::Require(!item->m_sBookmark.empty(), "an item read has a bookmark");
  }

  CQHeatSettings heat;
  if (!heat.Load(xml)) {
    fuzz::Require(heat.m_vars.empty() && heat.m_groups.empty() && heat.m_lists.empty(),
                  "a refused heating settings file holds nothing");
  } else {
    int evaluated = 0;
    for (const CQHeatVar& var : heat.m_vars)
      if (evaluated++ < 16)
        heat.EvaluateFormula(var.Name);
    for (const CQHeatModCoefGroup& group : heat.m_groups)
      if (evaluated++ < 32)
        heat.EvaluateFormula(group.Filter, group);
  }

  const std::string cache = fuzz::Folder() + "schema.PrMgr";
  {
    CPrMgr schema;
    if (schema.LoadFromXml(xml, false, {}, false)) {
      fuzz::Require(schema.WriteTo(cache, false, false), "a schema read can be written as a cache");
      CPrMgr again;
      fuzz::Require(again.ReadFrom(cache, false), "a cache written is read again");
      fuzz::Require(again.GetUnitCount() == schema.GetUnitCount() &&
                        again.GetObjectClassCount() == schema.GetObjectClassCount() &&
                        again.GetName() == schema.GetName(),
                    "a schema comes back alike from its cache");
    }
  }
  {
    CPrMgr schema;
    const std::string asCache = fuzz::Folder() + "input.PrMgr";
    if (!schema.ReadFrom(asCache, false))
      fuzz::Require(schema.IsEmpty(), "a refused cache leaves the schema empty");
  }
  return 0;
}
