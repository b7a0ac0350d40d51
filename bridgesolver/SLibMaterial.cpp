// SLibMaterial.cpp - material keys and the look-ups through the library module.
#include "SLibMaterial.h"

#include "cad/AcutResbuf.h"
#include "cad/AdsCodes.h"
#include "cad/EdLisp.h"

#include <array>
#include <optional>

namespace {

// Splits and joins material keys and fills a material record from the library module's reply. Both
// queries go through one call, differing only in the function named and in whether the id or the
// whole key is sent. The reply is a linked list that is read by position, converted with type
// checks into local copies and released, and only a complete set of values reaches the members.
constexpr int kReplyItems = 9;

std::optional<std::string> TextOf(const resbuf* rb) {
  if (rb->restype != RTSTR)
    return std::nullopt;
  // A null string pointer in a text item counts as empty text, which is still a valid answer.
  return std::string(rb->resval.rstring ? rb->resval.rstring : "");
}

std::optional<double> NumberOf(const resbuf* rb) {
  switch (rb->restype) {
  case RTREAL:
    return rb->resval.rreal;
  case RTSHORT:
    return static_cast<double>(rb->resval.rint);
  case RTLONG:
    return static_cast<double>(rb->resval.rlong);
  default:
    return std::nullopt;
  }
}

} // namespace

SLibMaterial::SLibMaterial(const std::string& key) {
  const std::size_t hash = key.find('#');
  // Only the first # splits, so "12#A#B" gives the id "12" and the name "A#B". With the # in
  // front, as in "#A", the id would be empty, so the whole key becomes the id and the name stays
  // empty.
  if (hash != std::string::npos && hash > 0) {
    m_sId = key.substr(0, hash);
    m_sName = key.substr(hash + 1);
  } else {
    m_sId = key;
  }
}

std::string SLibMaterial::MakeMaterialKey() const { return m_sId + "#" + m_sName; }

bool SLibMaterial::QueryWorkMaterial() { return Invoke("GetMatFromWorkMat", m_sId); }

bool SLibMaterial::QueryCurLibMaterial() { return Invoke("GetMatFromCurMatLib", MakeMaterialKey()); }

bool SLibMaterial::Invoke(const char* function, const std::string& argument) {
  resbuf* args = acutBuildList(RTSTR, function, RTSTR, argument, 0);
  if (args == nullptr)
    return false;
  // Starts as null, so a call that delivers nothing counts zero items below and ends as no answer.
  resbuf* reply = nullptr;
  acedInvoke(args, &reply);
  acutRelRb(args);
  // The nine items by position, each of its type; anything less is no answer.
  std::array<const resbuf*, kReplyItems> item{};
  int n = 0;
  // Counting stops at nine; further items are ignored but still released with the list.
  for (const resbuf* rb = reply; rb != nullptr && n < kReplyItems; rb = rb->rbnext)
    item[static_cast<std::size_t>(n++)] = rb;
  bool ok = n == kReplyItems;
  std::optional<std::string> id, name, pattern, comment;
  std::optional<double> lambda, vapour, heatStore, density, specificHeat;
  if (ok) {
    // The converters copy the texts, which matters because the reply list that owns them is
    // released before the members are set.
    id = TextOf(item[0]);
    name = TextOf(item[1]);
    lambda = NumberOf(item[2]);
    pattern = TextOf(item[3]);
    vapour = NumberOf(item[4]);
    heatStore = NumberOf(item[5]);
    density = NumberOf(item[6]);
    specificHeat = NumberOf(item[7]);
    comment = TextOf(item[8]);
    ok = id && name && lambda && pattern && vapour && heatStore && density && specificHeat && comment;
  }
  acutRelRb(reply);
  if (!ok)
    return false;
  m_sId = *id;
  m_sName = *name;
  m_dConductivity = *lambda;
  m_sPattern = *pattern;
  m_dHumiConduct = *vapour;
  m_dHeatStore = *heatStore;
  m_dDensity = *density;
  m_dSpecificHeat = *specificHeat;
  m_sComment = *comment;
  return true;
}
