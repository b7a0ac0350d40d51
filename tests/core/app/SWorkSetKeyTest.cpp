// SWorkSetKeyTest.cpp - keys of the working-set registry: untitled drawings, folders of saved ones,
// and the order (kind, then folder bytes with letter case, then the untitled document).
#include "app/SWorkSetKey.h"
#include "core/app/AppTestUtil.h"

#include "cad/AcApDocManager.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class WorkSetKey : public ::testing::Test {
protected:
  void SetUp() override { m_previous = acDocManager->curDocument(); }
  void TearDown() override {
    for (AcApDocument* d : m_docs)
      acDocManager->closeDocument(d);
    if (m_previous)
      acDocManager->setCurDocument(m_previous);
  }
  AcApDocument* New() { return m_docs.emplace_back(acDocManager->newDocument()); }
  AcApDocument* SavedAs(const std::string& path) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    AcApDocument* d = New();
    std::string error;
    EXPECT_TRUE(acDocManager->saveDocumentAs(d, path, error)) << error;
    return d;
  }
  CScratchFolder m_dir;
  AcApDocument* m_previous = nullptr;
  std::vector<AcApDocument*> m_docs;
};

TEST_F(WorkSetKey, an_untitled_drawing_is_its_own_key_and_a_saved_one_its_folder) {
  AcApDocument* untitled = New();
  EXPECT_TRUE(IsUntitledDoc(untitled));
  EXPECT_TRUE(IsUntitledDoc(nullptr));
  EXPECT_EQ(GetDocFolder(untitled), "");
  const SWorkSetKey k1 = MakeWorkSetKey(untitled);
  EXPECT_EQ(k1.m_iKind, 1);
  EXPECT_EQ(k1.m_pDoc, untitled);
  EXPECT_TRUE(k1.m_docs.empty());

  AcApDocument* saved = SavedAs(m_dir.Path() + "工程/a.dwx");
  EXPECT_FALSE(IsUntitledDoc(saved));
  EXPECT_EQ(GetDocFolder(saved), m_dir.Path() + "工程/");
  const SWorkSetKey k0 = MakeWorkSetKey(saved);
  EXPECT_EQ(k0.m_iKind, 0);
  EXPECT_EQ(k0.m_sFolder, m_dir.Path() + "工程/");
  EXPECT_EQ(k0.m_docs, std::set<AcApDocument*>{saved});
  EXPECT_EQ(k0.m_pDoc, nullptr);
}

TEST_F(WorkSetKey, folders_differing_in_letter_case_are_two_keys_and_documents_do_not_order) {
  const SWorkSetKey proj = MakeWorkSetKey(SavedAs(m_dir.Path() + "Proj/a.dwx"));
  const SWorkSetKey proj2 = MakeWorkSetKey(SavedAs(m_dir.Path() + "Proj/b.dwx"));
  const SWorkSetKey lower = MakeWorkSetKey(SavedAs(m_dir.Path() + "proj/a.dwx"));
  const SWorkSetKey u1 = MakeWorkSetKey(New());
  const SWorkSetKey u2 = MakeWorkSetKey(New());
  auto same = [](const SWorkSetKey& a, const SWorkSetKey& b) { return !(a < b) && !(b < a); };
  EXPECT_TRUE(same(proj, proj2)) << "the documents of an entry take no part in the order";
  EXPECT_FALSE(same(proj, lower));
  EXPECT_TRUE(proj < lower) << "'P' (0x50) before 'p' (0x70)";
  EXPECT_TRUE(lower < u1 && lower < u2) << "saved drawings before untitled ones";
  EXPECT_FALSE(same(u1, u2));
  EXPECT_NE(u1 < u2, u2 < u1);
}

} // namespace
