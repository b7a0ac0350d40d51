// RoomTypeFileFuzzer.cpp - the room type files: the exchange file ("*.sp.xml", "NewRoomType.xml"),
// a space file (".sp") and the space library ("SpaceLib.spb") whose items are space files. Every
// input is tried as each of the three. A file is refused with its reason or read; every room type
// read has its numbers finite and in their plain ranges (never a damaged value read as 0 or kept as
// nan), a refused space file keeps nothing of it, and an exchange file read is written and reads
// again to as many records.
#include "FuzzSupport.h"

#include "rooms/RoomTypeFile.h"

#include "library/XSpaceLib.h"
#include "records/CPrRoomType.h"
#include "records/CRoomTypeList.h"

#include <cmath>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietCommandLine();
  SetAppRoot(fuzz::Folder());
  return 0;
}

namespace {

bool AtLeast(double v, double least) { return std::isfinite(v) && v >= least; }
bool Between(double v, double least, double most) { return AtLeast(v, least) && v <= most; }

// The numbers a room type read from a file holds: finite and in the ranges the readers promise.
void RequireSound(const CPrRoomType& rt, const char* reader) {
  const bool sound = AtLeast(rt.Light, 0) && AtLeast(rt.Equip, 0) && AtLeast(rt.People, 0) &&
                     AtLeast(rt.FreshAirFlow, 0) && AtLeast(rt.MassCo, 0) && AtLeast(rt.dPerSensHG, 0) &&
                     AtLeast(rt.dPerLatHG, 0) && AtLeast(rt.SummerT, -273.15) && AtLeast(rt.WinterT, -273.15) &&
                     Between(rt.SummerFa, 0, 100) && Between(rt.WinterFa, 0, 100) &&
                     Between(rt.dFurnFraction, 0, 1) && std::isfinite(rt.OHeat) && std::isfinite(rt.OCold) &&
                     std::isfinite(rt.OWet) && std::isfinite(rt.InterModiCo) &&
                     std::isfinite(rt.GetLightQ(true)) && std::isfinite(rt.GetSummerTemp2(true)) &&
                     std::isfinite(rt.GetIlluminace()) && std::isfinite(rt.GetEffOfLight());
  fuzz::Require(sound, "a room type read has its numbers finite and in range", std::string(reader) + ": " + rt.Name);
}

void ExchangeFile(const std::string& bytes) {
  const std::string path = fuzz::WriteInput(bytes, "fuzz.sp.xml");
  CRoomTypeList read;
  auto* kept = new CPrRoomType();
  kept->Name = "原有";
  read.Append(kept);
  std::string error;
  if (!ReadRoomTypeFile(path, read, &error)) {
    fuzz::Require(!error.empty(), "a refused exchange file says why");
    fuzz::Require(read.Length() == 1 && read.At(0)->Name == "原有", "a refused exchange file leaves the list as it was");
    return;
  }
  int custom = 0;
  for (int i = 0; i < read.Length(); ++i) {
    RequireSound(*read.At(i), "exchange file");
    custom += read.At(i)->IsCustom != 0 ? 1 : 0;
  }
  const std::string again = fuzz::Folder() + "again.sp.xml";
  fuzz::Require(WriteRoomTypeFile(again, read, &error), "what was read is written", error);
  CRoomTypeList back;
  fuzz::Require(ReadRoomTypeFile(again, back, &error), "what was written reads again", error);
  fuzz::Require(back.Length() == custom, "every user room type written reads again");
}

void SpaceFile(const std::string& bytes) {
  const std::string path = fuzz::WriteInput(bytes, "fuzz.sp");
  CPrRoomType rt;
  rt.Name = "原有";
  std::string error;
  if (rt.LoadFromSp(path, &error)) {
    RequireSound(rt, "space file");
    return;
  }
  // Refused: nothing of the file is kept, the fields the runs need are empty.
  fuzz::Require(rt.Name == "原有" && rt.IsCustom == 0 && rt.BldgType == CPrRoomType().BldgType &&
                    !rt.HasFieldValue(CPrRoomType::kFieldLight, false) &&
                    !rt.HasFieldValue(CPrRoomType::kFieldWinterTemp, false),
                "a refused space file keeps nothing of it", error);
}

void SpaceLibrary(const std::string& bytes) {
  fuzz::WriteInput(bytes, "sys/SpaceLib.spb");
  std::vector<std::string> names;
  {
    XSpaceLib lib(CPrRoomType::GetSpaceLibFile(), XASLibMan::kOpenRead);
    if (lib.fail())
      return;
    lib.GetAll(names);
  }
  // A few items are enough: each is a space file of its own.
  if (names.size() > 8)
    names.resize(8);
  for (const std::string& name : names) {
    CPrRoomType rt;
    if (rt.LoadFromSpLib(name.c_str()))
      RequireSound(rt, "space library");
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes = fuzz::Text(data, size);
  ExchangeFile(bytes);
  SpaceFile(bytes);
  SpaceLibrary(bytes);
  return 0;
}
