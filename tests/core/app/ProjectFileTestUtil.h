// ProjectFileTestUtil.h - project files for the tests of the working sets: a sound "qel_workset.ws"
// turned into one whose project settings record the reader refuses, and copying sample files.
#pragma once

#include "settings/CCurEnvSetting.h"
#include "settings/SPrjSettingsArchive.h"
#include "settings/TWorkSet.h"

#include "base/CArchive.h"
#include "base/CMemFile.h"
#include "base/FileIO.h"

#include <gtest/gtest.h>

#include <string>

// The project file of `ws` with the project type of its settings record replaced by `type`: the
// record is the last part of the file, written again with that one value changed. Types outside 0
// to 3 make the reader refuse the whole file.
inline std::string WorkSetFileWithProjectType(TWorkSet& ws, int type) {
  CMemFile whole;
  EXPECT_TRUE(ws.SaveWsFile(whole, 0));
  const std::string bytes = whole.Data();
  CMemFile recordFile;
  {
    CArchive ar(&recordFile, CArchive::store);
    ws.m_curEnvSetting.Serialize(ar);
    ar.Close();
  }
  const std::string record = recordFile.Data();
  EXPECT_TRUE(bytes.size() > record.size() && bytes.compare(bytes.size() - record.size(), record.size(), record) == 0)
      << "the settings record ends the project file";
  SPrjSettingsArchive fields;
  {
    CMemFile in(record);
    CArchive ar(&in, CArchive::load);
    fields.Serialize(ar);
  }
  fields.iProjectType = type;
  CMemFile out;
  {
    CArchive ar(&out, CArchive::store);
    fields.Serialize(ar);
    ar.Close();
  }
  return bytes.substr(0, bytes.size() - record.size()) + out.Data();
}

inline bool CopyFileBytes(const std::string& from, const std::string& to) {
  std::string bytes;
  return ReadFileBytes(from, bytes) && WriteFileAtomic(to, bytes);
}

inline std::string FileText(const std::string& path) {
  std::string bytes;
  return ReadFileBytes(path, bytes) ? bytes : std::string("<missing>");
}
