// OoxmlPackage.cpp - reading and writing zip packages of named parts with libzip.
#include "office/OoxmlPackage.h"

#include "office/XmlPart.h"

#include "base/FileIO.h"
#include "base/Text.h"

#include <zip.h>

#include <cstdio>
#include <memory>

namespace office {
namespace {

const char kContentTypes[] = "[Content_Types].xml";

std::string Extension(const std::string& part) {
  const size_t slash = part.rfind('/');
  const size_t dot = part.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
    return {};
  return AsciiLower(part.substr(dot + 1));
}

std::string Folder(const std::string& part) {
  const size_t slash = part.rfind('/');
  return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}

// Resolves a relationship target against the folder of its source part: "media/a.png" from
// "word/document.xml" is "word/media/a.png"; "../x" climbs; "/x" is absolute.
std::string ResolveTarget(const std::string& sourceFolder, const std::string& target) {
  std::vector<std::string> parts;
  const std::string full = !target.empty() && target[0] == '/' ? target.substr(1)
                                                               : sourceFolder + target;
  for (const std::string& p : Split(full, "/", false)) {
    if (p == ".")
      continue;
    if (p == "..") {
      if (!parts.empty())
        parts.pop_back();
      continue;
    }
    parts.push_back(p);
  }
  return Join(parts, "/");
}

std::string RelativeTarget(const std::string& sourceFolder, const std::string& part) {
  if (!sourceFolder.empty() && part.compare(0, sourceFolder.size(), sourceFolder) == 0)
    return part.substr(sourceFolder.size());
  return "/" + part;
}

struct ZipCloser {
  void operator()(zip_t* z) const { zip_discard(z); }
};

} // namespace

bool OoxmlPackage::Load(const std::string& path, std::string& error) {
  std::string bytes;
  if (!ReadFileBytes(path, bytes, &error))
    return false;
  return LoadFromBytes(bytes, path, error);
}

bool OoxmlPackage::LoadFromBytes(const std::string& bytes, const std::string& name,
                                 std::string& error) {
  m_parts.clear();
  m_defaultTypes.clear();
  m_overrideTypes.clear();
  zip_error_t ze;
  zip_error_init(&ze);
  zip_source_t* src = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &ze);
  if (src == nullptr) {
    error = name + ": " + zip_error_strerror(&ze);
    zip_error_fini(&ze);
    return false;
  }
  std::unique_ptr<zip_t, ZipCloser> za(zip_open_from_source(src, ZIP_RDONLY, &ze));
  if (!za) {
    zip_source_free(src);
    error = name + ": not an Office Open XML package (" + zip_error_strerror(&ze) + ")";
    zip_error_fini(&ze);
    return false;
  }
  zip_error_fini(&ze);
  const zip_int64_t count = zip_get_num_entries(za.get(), 0);
  size_t total = 0;
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(za.get(), i, 0, &st) != 0 || st.name == nullptr) {
      error = name + ": damaged zip entry " + std::to_string(i);
      return false;
    }
    std::string partName = st.name;
    if (partName.empty() || partName.back() == '/')
      continue;
    if (partName[0] == '/')
      partName.erase(0, 1);
    if (!(st.valid & ZIP_STAT_SIZE) || st.size > kMaxPartBytes ||
        (total += st.size) > kMaxTotalBytes) {
      error = name + ": " + partName + ": part too large";
      return false;
    }
    std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> f(zip_fopen_index(za.get(), i, 0),
                                                        zip_fclose);
    if (!f) {
      error = name + ": " + partName + ": " + zip_strerror(za.get());
      return false;
    }
    std::string data(st.size, '\0');
    const zip_int64_t got = data.empty() ? 0 : zip_fread(f.get(), data.data(), data.size());
    if (got < 0 || static_cast<zip_uint64_t>(got) != st.size) {
      error = name + ": " + partName + ": damaged data";
      return false;
    }
    m_parts[partName] = std::move(data);
  }
  auto ct = m_parts.find(kContentTypes);
  if (ct == m_parts.end()) {
    error = name + ": not an Office Open XML package (no [Content_Types].xml)";
    return false;
  }
  TiXmlDocument doc;
  if (!ParseXmlPart(name + ": [Content_Types].xml", ct->second, doc, error))
    return false;
  for (const TiXmlElement* e = doc.RootElement()->FirstChildElement(); e;
       e = e->NextSiblingElement()) {
    if (IsNamed(e, "Default"))
      m_defaultTypes[AsciiLower(AttrOr(e, "Extension"))] = AttrOr(e, "ContentType");
    else if (IsNamed(e, "Override")) {
      std::string part = AttrOr(e, "PartName");
      if (!part.empty() && part[0] == '/')
        part.erase(0, 1);
      m_overrideTypes[part] = AttrOr(e, "ContentType");
    }
  }
  m_parts.erase(ct);
  return true;
}

std::string OoxmlPackage::ToBytes(std::string& error) const {
  zip_error_t ze;
  zip_error_init(&ze);
  zip_source_t* src = zip_source_buffer_create(nullptr, 0, 0, &ze);
  zip_t* za = src ? zip_open_from_source(src, ZIP_TRUNCATE, &ze) : nullptr;
  if (za == nullptr) {
    error = std::string("cannot build the package: ") + zip_error_strerror(&ze);
    if (src)
      zip_source_free(src);
    zip_error_fini(&ze);
    return {};
  }
  zip_error_fini(&ze);
  zip_source_keep(src);

  std::string types = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                      "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                      "content-types\">";
  for (const auto& [ext, type] : m_defaultTypes)
    types += "<Default Extension=\"" + XmlEscape(ext) + "\" ContentType=\"" + XmlEscape(type) +
             "\"/>";
  for (const auto& [part, type] : m_overrideTypes)
    if (m_parts.count(part))
      types += "<Override PartName=\"/" + XmlEscape(part) + "\" ContentType=\"" +
               XmlEscape(type) + "\"/>";
  types += "</Types>";

  bool ok = true;
  auto add = [&](const std::string& name, const std::string& data) {
    zip_source_t* s = zip_source_buffer(za, data.data(), data.size(), 0);
    if (s == nullptr || zip_file_add(za, name.c_str(), s, ZIP_FL_ENC_UTF_8) < 0) {
      if (s)
        zip_source_free(s);
      ok = false;
    }
  };
  add(kContentTypes, types); // first, as readers that stream the zip expect
  for (const auto& [name, data] : m_parts)
    add(name, data);
  if (!ok || zip_close(za) != 0) {
    error = std::string("cannot build the package: ") + zip_strerror(za);
    zip_discard(za);
    zip_source_free(src);
    return {};
  }
  std::string out;
  if (zip_source_open(src) == 0) {
    zip_source_seek(src, 0, SEEK_END);
    const zip_int64_t size = zip_source_tell(src);
    zip_source_seek(src, 0, SEEK_SET);
    if (size > 0) {
      out.resize(static_cast<size_t>(size));
      if (zip_source_read(src, out.data(), size) != size)
        out.clear();
    }
    zip_source_close(src);
  }
  zip_source_free(src);
  if (out.empty())
    error = "cannot build the package";
  return out;
}

bool OoxmlPackage::Save(const std::string& path, std::string& error) const {
  const std::string bytes = ToBytes(error);
  if (bytes.empty()) {
    error = path + ": " + error;
    return false;
  }
  return WriteFileAtomic(path, bytes, &error);
}

const std::string* OoxmlPackage::Part(const std::string& part) const {
  auto it = m_parts.find(part);
  return it == m_parts.end() ? nullptr : &it->second;
}

void OoxmlPackage::SetPart(const std::string& part, std::string data,
                           const std::string& contentType) {
  m_parts[part] = std::move(data);
  if (!contentType.empty())
    m_overrideTypes[part] = contentType;
}

void OoxmlPackage::RemovePart(const std::string& part) {
  m_parts.erase(part);
  m_overrideTypes.erase(part);
}

std::vector<std::string> OoxmlPackage::PartNames() const {
  std::vector<std::string> names;
  for (const auto& [name, data] : m_parts)
    names.push_back(name);
  return names;
}

std::string OoxmlPackage::ContentType(const std::string& part) const {
  auto o = m_overrideTypes.find(part);
  if (o != m_overrideTypes.end())
    return o->second;
  auto d = m_defaultTypes.find(Extension(part));
  return d == m_defaultTypes.end() ? std::string() : d->second;
}

void OoxmlPackage::SetDefaultType(const std::string& extension, const std::string& contentType) {
  m_defaultTypes[AsciiLower(extension)] = contentType;
}

void OoxmlPackage::SetOverrideType(const std::string& part, const std::string& contentType) {
  m_overrideTypes[part] = contentType;
}

std::string OoxmlPackage::RelsPartName(const std::string& source) {
  const std::string folder = Folder(source);
  return folder + "_rels/" + source.substr(folder.size()) + ".rels";
}

std::vector<PackageRel> OoxmlPackage::Rels(const std::string& source) const {
  std::vector<PackageRel> rels;
  const std::string* xml = Part(RelsPartName(source));
  if (xml == nullptr)
    return rels;
  TiXmlDocument doc;
  std::string error;
  if (!ParseXmlPart(RelsPartName(source), *xml, doc, error))
    return rels;
  for (const TiXmlElement* e = FirstChildNamed(doc.RootElement(), "Relationship"); e;
       e = NextNamed(e, "Relationship")) {
    PackageRel r;
    r.id = AttrOr(e, "Id");
    r.type = AttrOr(e, "Type");
    r.external = AttrOr(e, "TargetMode") == "External";
    const std::string target = AttrOr(e, "Target");
    if (r.id.empty() || target.empty())
      continue;
    r.target = r.external ? target : ResolveTarget(Folder(source), target);
    rels.push_back(std::move(r));
  }
  return rels;
}

void OoxmlPackage::SetRels(const std::string& source, const std::vector<PackageRel>& rels) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                    "relationships\">";
  for (const PackageRel& r : rels) {
    xml += "<Relationship Id=\"" + XmlEscape(r.id) + "\" Type=\"" + XmlEscape(r.type) +
           "\" Target=\"" +
           XmlEscape(r.external ? r.target : RelativeTarget(Folder(source), r.target)) + "\"";
    if (r.external)
      xml += " TargetMode=\"External\"";
    xml += "/>";
  }
  xml += "</Relationships>";
  SetPart(RelsPartName(source), std::move(xml));
  SetDefaultType("rels", "application/vnd.openxmlformats-package.relationships+xml");
}

std::string XmlEscape(const std::string& text) {
  std::string out;
  out.reserve(text.size() + 8);
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const size_t n = text.size();
  for (size_t i = 0; i < n;) {
    const unsigned char c = s[i];
    if (c < 0x80) {
      ++i;
      switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default:
        if (c >= 0x20 || c == '\t' || c == '\n' || c == '\r')
          out += static_cast<char>(c);
      }
      continue;
    }
    // Validate one multi-byte UTF-8 sequence.
    size_t len = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0;
    bool good = len != 0 && i + len <= n;
    char32_t cp = len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (size_t k = 1; good && k < len; ++k) {
      if ((s[i + k] & 0xC0) != 0x80)
        good = false;
      cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    if (good && ((len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
                 (len == 4 && (cp < 0x10000 || cp > 0x10FFFF))))
      good = false;
    if (!good) {
      out += "\xEF\xBF\xBD";
      ++i;
      continue;
    }
    if (cp != 0xFFFE && cp != 0xFFFF)
      out.append(text, i, len);
    i += len;
  }
  return out;
}

} // namespace office
