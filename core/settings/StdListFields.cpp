// StdListFields.cpp - the fields of a list line and its region restriction.
#include "settings/StdListFields.h"

std::vector<std::string> SplitListFields(std::string_view line, char separator) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = line.find(separator, start);
    std::string_view f = line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    while (!f.empty() && (f.front() == ' ' || f.front() == '\t'))
      f.remove_prefix(1);
    while (!f.empty() && (f.back() == ' ' || f.back() == '\t' || f.back() == '\r'))
      f.remove_suffix(1);
    fields.emplace_back(f);
    if (end == std::string_view::npos)
      break;
    start = end + 1;
  }
  return fields;
}

SSplitCity SplitCity(std::string_view city) {
  const std::vector<std::string> parts = SplitListFields(city, '-');
  SSplitCity out;
  if (!parts.empty())
    out.province = parts[0];
  if (parts.size() > 1)
    out.city = parts[1];
  return out;
}

bool IsRegionRestriction(std::string_view restriction) {
  const std::vector<std::string> r = SplitListFields(restriction, '-');
  return !r.empty() && !r[0].empty();
}

bool PassRegionTest(std::string_view restriction, std::string_view city) {
  if (!IsRegionRestriction(restriction))
    return true;
  const std::vector<std::string> r = SplitListFields(restriction, '-');
  const SSplitCity c = SplitCity(city);
  bool pass = true;
  if (r.size() >= 2) {
    if (!r[1].empty() && r[1][0] == '!')
      pass = r[1].substr(1) != c.city;
    else
      pass = r[1] == c.city;
  }
  if (r[0] != c.province)
    pass = false;
  return pass;
}
