// AuditPackageTest.cpp - the audit package: export of a project folder (kind byte, member order, the
// "_R15" copy once), import into fresh folders and their clean-up, chunked members, and packages
// built here by hand that are refused (bad name lengths, records past the end, names that are no bare
// file name, files that are no package). Packages are read back by a reader written here.
#include "forms/CAuditPackage.h"

#include "core/app/AppTestUtil.h"

#include "cad/AcApDocManager.h"
#include "cad/AcApDocument.h"
#include "cad/AcDbDatabase.h"
#include "cad/AdsCodes.h"
#include "cad/EdCommandLine.h"
#include "cad/AcEdCommandStack.h"
#include "draftkernel/Pack.h"
#include "ui/CUiResponder.h"
#include "ui/MessageBoxService.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/Cp936.h"
#include "base/FileIO.h"
#include "base/FindFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

// Answers file dialogs from a queue (an empty answer cancels) and records the message boxes.
class PackageResponder : public CUiResponder {
public:
  bool NextAction(CDialog&, CUiAction&) override { return false; }
  int AnswerMessageBox(const MessageBoxCall& call, bool&) override {
    boxes.push_back(call.text);
    return (call.type & 0xF) == MB_YESNO ? IDYES : IDOK;
  }
  bool AnswerFileDialog(CFileDialogRequest& request) override {
    requests.push_back(request);
    if (answers.empty() || answers.front().empty()) {
      if (!answers.empty())
        answers.pop_front();
      return false;
    }
    request.path = answers.front();
    answers.pop_front();
    return true;
  }
  std::deque<std::string> answers;
  std::vector<std::string> boxes;
  std::vector<CFileDialogRequest> requests;
};

struct Member {
  std::string name;
  std::string packed;
};

// An independent reader of the package form.
bool ReadPackage(const std::string& bytes, int& kind, std::vector<Member>& members) {
  if (bytes.empty())
    return false;
  kind = static_cast<unsigned char>(bytes[0]);
  size_t pos = 1;
  auto int32 = [&](int32_t& v) {
    if (bytes.size() - pos < 4)
      return false;
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
      u |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[pos + static_cast<size_t>(i)])) << (8 * i);
    pos += 4;
    v = static_cast<int32_t>(u);
    return true;
  };
  while (pos < bytes.size()) {
    int32_t record = 0, nameField = 0;
    if (!int32(record) || !int32(nameField) || record < nameField || static_cast<size_t>(record - 4) > bytes.size() - pos)
      return false;
    Member m;
    m.name = bytes.substr(pos, static_cast<size_t>(nameField - 4));
    pos += static_cast<size_t>(nameField - 4);
    m.packed = bytes.substr(pos, static_cast<size_t>(record - nameField));
    pos += static_cast<size_t>(record - nameField);
    members.push_back(m);
  }
  return true;
}

std::string Int32(int32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i)
    s.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF));
  return s;
}

std::string Record(const std::string& name, const std::string& packed) {
  return Int32(static_cast<int32_t>(packed.size() + name.size() + 4)) + Int32(static_cast<int32_t>(name.size() + 4)) +
         name + packed;
}

std::string PackedBytes(const std::string& content, const std::string& scratch) {
  EXPECT_TRUE(WriteFileAtomic(scratch + "in.bin", content));
  EXPECT_EQ(Pack(scratch + "in.bin", scratch + "in.pk"), kPackOk);
  std::string packed;
  EXPECT_TRUE(ReadFileBytes(scratch + "in.pk", packed));
  return packed;
}

class AuditPackageTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_previous = acDocManager->curDocument();
    m_base = "Shop" + std::to_string(getpid());
    // A drawing of the project folder, opened as the current document.
    AcApDocument* scratch = acDocManager->newDocument();
    ASSERT_NE(scratch, nullptr);
    acDocManager->setCurDocument(scratch);
    ASSERT_EQ(acdbSaveAs2000(nullptr, (m_project.Path() + "Plan.dwx").c_str()), Acad::eOk);
    acDocManager->closeDocument(scratch);
    std::string error;
    m_doc = acDocManager->openDocument(m_project.Path() + "Plan.dwx", error);
    ASSERT_NE(m_doc, nullptr) << error;
    acDocManager->setCurDocument(m_doc);
    std::filesystem::copy_file((std::string(VESK_SOURCE_DIR) + "/samples/residential/qel_workset.ws"), m_project.Path() + "qel_workset.ws");
    ASSERT_TRUE(WriteFileAtomic(m_project.Path() + "a.esr", "results"));
    ASSERT_TRUE(WriteFileAtomic(m_project.Path() + "PrjInfo.xml", "<Root/>"));
  }
  void TearDown() override {
    CleanTempFiles();
    if (m_doc)
      acDocManager->closeDocument(m_doc);
    if (m_previous)
      acDocManager->setCurDocument(m_previous);
  }
  std::vector<std::string> Names(const std::vector<Member>& members) {
    std::vector<std::string> names;
    for (const Member& m : members)
      names.push_back(m.name);
    return names;
  }
  std::string Export(std::vector<Member>& members, int& kind) {
    const std::string target = m_out.Path() + m_base + ".vdf";
    m_responder.answers = {target};
    AdsOutCapture out;
    CAuditPackage().Export();
    std::string bytes;
    EXPECT_TRUE(ReadFileBytes(target, bytes)) << out.Text();
    EXPECT_TRUE(ReadPackage(bytes, kind, members));
    return target;
  }
  int Import(const std::string& path, std::string& drawing, std::string* text = nullptr) {
    m_responder.answers = {path};
    AdsOutCapture out;
    std::string chosen;
    const int rc = CAuditPackage().Import(drawing, chosen);
    if (text)
      *text = out.Text();
    return rc;
  }

  CScratchFolder m_project, m_out;
  PackageResponder m_responder;
  CUiResponderScope m_scope{&m_responder};
  AcApDocument* m_doc = nullptr;
  AcApDocument* m_previous = nullptr;
  std::string m_base;
};

} // namespace

TEST(AuditPackageNames, only_bare_file_names_are_members) {
  for (const char* bad : {"..\\x", "a/b", "C:x", "", "..", "a\tb", "x\\y"})
    EXPECT_FALSE(IsBareMemberName(bad)) << bad;
  for (const char* good : {"Plan.dwx", "qel_workset.ws", "工程.xml", "a.b.c"})
    EXPECT_TRUE(IsBareMemberName(good)) << good;
}

TEST(AuditPackagePack, round_trip_and_damage_refused) {
  CScratchFolder dir;
  std::string content;
  for (int i = 0; i < 5000; ++i)
    content += "行" + std::to_string(i) + "\n";
  const std::string packed = PackedBytes(content, dir.Path());
  EXPECT_LT(packed.size(), content.size());
  EXPECT_EQ(UnPack(dir.Path() + "in.pk", dir.Path() + "out.bin"), kPackOk);
  std::string back;
  ASSERT_TRUE(ReadFileBytes(dir.Path() + "out.bin", back));
  EXPECT_EQ(back, content);
  std::string damaged = packed;
  damaged[damaged.size() / 2] ^= 0x55;
  for (const std::string& bad : {damaged, packed.substr(0, packed.size() - 1), std::string("VPK1"), std::string("plain text")}) {
    ASSERT_TRUE(WriteFileAtomic(dir.Path() + "bad.pk", bad));
    EXPECT_NE(UnPack(dir.Path() + "bad.pk", dir.Path() + "none.bin"), kPackOk);
    EXPECT_FALSE(FileExists(dir.Path() + "none.bin"));
  }
  EXPECT_NE(Pack(dir.Path() + "missing", dir.Path() + "x.pk"), kPackOk);
}

TEST_F(AuditPackageTest, export_of_a_lone_drawing_then_with_a_second_one) {
  std::vector<Member> members;
  int kind = 0;
  Export(members, kind);
  EXPECT_EQ(kind, 1);
  EXPECT_EQ(Names(members), (std::vector<std::string>{"Plan_R15.dwx", "qel_workset.ws", "a.esr", "PrjInfo.xml"}));
  EXPECT_TRUE(FileExists(m_project.Path() + "Plan_R15.dwx"));
  ASSERT_EQ(m_responder.requests.size(), 1u);
  EXPECT_EQ(m_responder.requests[0].filter, "Vesk auDit Files(*.vdf)|*.vdf||");
  // Members unpack to the files of the folder.
  ASSERT_TRUE(WriteFileAtomic(m_out.Path() + "m.pk", members[2].packed));
  ASSERT_EQ(UnPack(m_out.Path() + "m.pk", m_out.Path() + "m.esr"), kPackOk);
  std::string text;
  ASSERT_TRUE(ReadFileBytes(m_out.Path() + "m.esr", text));
  EXPECT_EQ(text, "results");

  // A second drawing and another drawing's copy: kind 2, the own copy written once.
  std::filesystem::copy_file(m_project.Path() + "Plan.dwx", m_project.Path() + "Site.dwx");
  std::filesystem::copy_file(m_project.Path() + "Plan.dwx", m_project.Path() + "Site_R15.dwx");
  members.clear();
  Export(members, kind);
  EXPECT_EQ(kind, 2);
  EXPECT_EQ(Names(members), (std::vector<std::string>{"Plan_R15.dwx", "Site.dwx", "Site_R15.dwx", "qel_workset.ws",
                                                      "a.esr", "PrjInfo.xml"}));
}

TEST_F(AuditPackageTest, export_without_a_working_set_or_a_title_and_a_cancelled_dialog) {
  std::filesystem::remove(m_project.Path() + "qel_workset.ws");
  std::vector<Member> members;
  int kind = 0;
  {
    const std::string target = m_out.Path() + "p.vdf";
    m_responder.answers = {target};
    AdsOutCapture out;
    CAuditPackage().Export();
    EXPECT_NE(out.Text().find("\n工程目录下缺少qel_workset.ws文件!"), std::string::npos) << out.Text();
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(target, bytes));
    ASSERT_TRUE(ReadPackage(bytes, kind, members));
    EXPECT_EQ(Names(members), std::vector<std::string>{"Plan_R15.dwx"});
  }
  m_responder.answers = {""};
  CAuditPackage().Export();
  EXPECT_FALSE(FileExists(m_out.Path() + m_base + ".vdf"));
  AcApDocument* untitled = acDocManager->newDocument();
  acDocManager->setCurDocument(untitled);
  m_responder.boxes.clear();
  CAuditPackage().Export();
  EXPECT_EQ(m_responder.boxes, std::vector<std::string>{"需要先保存当前文档!"});
  acDocManager->closeDocument(untitled);
  acDocManager->setCurDocument(m_doc);
}

TEST_F(AuditPackageTest, import_twice_into_fresh_folders_then_clean_up) {
  std::vector<Member> members;
  int kind = 0;
  const std::string package = Export(members, kind);
  std::string first, second;
  ASSERT_EQ(Import(package, first), 1);
  ASSERT_EQ(Import(package, second), 1);
  EXPECT_EQ(PathFileName(first), m_base + ".dwx");
  EXPECT_EQ(std::filesystem::path(first).parent_path().filename().string(), m_base);
  EXPECT_EQ(std::filesystem::path(second).parent_path().filename().string(), m_base + "1");
  std::string original, unpacked;
  ASSERT_TRUE(ReadFileBytes(m_project.Path() + "Plan_R15.dwx", original));
  ASSERT_TRUE(ReadFileBytes(first, unpacked));
  EXPECT_EQ(unpacked, original);
  EXPECT_TRUE(FileExists(PathFolder(first) + "qel_workset.ws"));
  EXPECT_TRUE(FileExists(PathFolder(first) + "PrjInfo.xml"));
  ASSERT_EQ(g_lstImportFolders.size(), 2u);
  CleanTempFiles();
  EXPECT_TRUE(g_lstImportFolders.empty());
  EXPECT_FALSE(DirExists(PathFolder(first)));
  EXPECT_FALSE(DirExists(PathFolder(second)));
  // A drawing chosen (extension in capitals) is opened as it is, nothing unpacked.
  std::string drawing;
  const std::string chosen = m_out.Path() + "Other.DWX";
  m_responder.answers = {chosen};
  std::string chosenBack;
  EXPECT_EQ(CAuditPackage().Import(drawing, chosenBack), 1);
  EXPECT_EQ(drawing, chosen);
  EXPECT_EQ(chosenBack, chosen);
  EXPECT_TRUE(g_lstImportFolders.empty());
  EXPECT_EQ(m_responder.requests.back().filter, "Vesk auDit Files(*.vdf)|*.vdf|图形(*.dwx)|*.dwx||");
}

namespace {

// The working-set file `bytes` with its embedded settings text (the fourth text after the 32-bit
// version) replaced by `markup`: the texts of the archive layout carry a length prefix of one byte,
// or 0xFF and 16 bits, or 0xFF 0xFFFF and 32 bits. Empty when the bytes do not read so.
std::string WithMarkup(const std::string& bytes, const std::string& markup) {
  size_t pos = 4;
  auto u = [&](size_t n) {
    uint64_t v = 0;
    for (size_t i = 0; i < n; ++i)
      v |= static_cast<uint64_t>(static_cast<unsigned char>(bytes[pos + i])) << (8 * i);
    pos += n;
    return v;
  };
  size_t start = 0, end = 0;
  for (int text = 0; text < 4; ++text) {
    if (pos + 7 > bytes.size())
      return {};
    start = pos;
    uint64_t length = u(1);
    if (length == 0xFF) {
      length = u(2);
      if (length == 0xFFFE)
        return {}; // a wide text: not in these files
      if (length == 0xFFFF)
        length = u(4);
    }
    pos += length;
    end = pos;
  }
  if (end > bytes.size() || markup.size() >= 0xFF)
    return {};
  return bytes.substr(0, start) + static_cast<char>(markup.size()) + markup + bytes.substr(end);
}

} // namespace

// A package whose working set is of the older format (its settings text has no root element) shows
// that format's note when it is imported; a working set of today's format shows none.
TEST_F(AuditPackageTest, import_shows_the_note_of_an_older_working_set) {
  const std::string wsPath = m_project.Path() + "qel_workset.ws";
  std::string current;
  ASSERT_TRUE(ReadFileBytes(wsPath, current));
  const std::string old = WithMarkup(current, "<Old/>");
  ASSERT_FALSE(old.empty());
  for (const bool older : {false, true}) {
    SCOPED_TRACE(older);
    ASSERT_TRUE(WriteFileAtomic(wsPath, older ? old : current));
    std::vector<Member> members;
    int kind = 0;
    const std::string package = Export(members, kind);
    m_responder.boxes.clear();
    std::string drawing;
    ASSERT_EQ(Import(package, drawing), 1);
    EXPECT_TRUE(FileExists(drawing));
    EXPECT_EQ(m_responder.boxes,
              older ? std::vector<std::string>{"当前报审文件是VESK2006，而您用的是VESK2008审查，请保持一致性"}
                    : std::vector<std::string>{});
  }
}

TEST_F(AuditPackageTest, members_of_one_and_two_chunks) {
  // Incompressible contents whose packed form is 10240 and 10241 bytes long.
  auto packedOfSize = [&](size_t want, std::string& content) {
    for (size_t n = want - 64; n < want + 64; ++n) {
      content.resize(n);
      std::mt19937 r(static_cast<unsigned>(n));
      for (char& c : content)
        c = static_cast<char>(r());
      const std::string packed = PackedBytes(content, m_out.Path());
      if (packed.size() == want)
        return packed;
    }
    return std::string();
  };
  std::string c1, c2;
  const std::string p1 = packedOfSize(CAuditPackage::kChunk, c1);
  const std::string p2 = packedOfSize(CAuditPackage::kChunk + 1, c2);
  ASSERT_EQ(p1.size(), 10240u);
  ASSERT_EQ(p2.size(), 10241u);
  const std::string package = m_out.Path() + "Chunks.vdf";
  ASSERT_TRUE(WriteFileAtomic(package, std::string(1, '\2') + Record("m.dwx", p1) + Record("n.bin", p2)));
  std::string drawing;
  ASSERT_EQ(Import(package, drawing), 1);
  std::string back;
  ASSERT_TRUE(ReadFileBytes(drawing, back));
  EXPECT_EQ(back, c1);
  ASSERT_TRUE(ReadFileBytes(PathFolder(drawing) + "n.bin", back));
  EXPECT_EQ(back, c2);
}

TEST_F(AuditPackageTest, malformed_packages_are_refused_with_nothing_unpacked) {
  const std::string packed = PackedBytes("content", m_out.Path());
  const std::string good = Record("ok.dwx", packed);
  struct Case {
    const char* what;
    std::string bytes;
    const char* message; // on the command line; empty: only the box
  };
  std::string longName = Int32(static_cast<int32_t>(packed.size() + 260)) + Int32(260) + std::string(256, 'a') + packed;
  std::string shortName = Int32(static_cast<int32_t>(packed.size() + 4)) + Int32(4) + packed;
  std::string pastEnd = Int32(100000) + Int32(10) + "ok.dwx" + packed;
  // A negative name field: the smallest one made the check of its length overflow (a fault the
  // sanitizer build stops at).
  std::string lowestName = Int32(static_cast<int32_t>(packed.size() + 10)) + Int32(INT32_MIN) + "ok.dwx" + packed;
  std::string negativeName = Int32(static_cast<int32_t>(packed.size() + 10)) + Int32(-1) + "ok.dwx" + packed;
  const Case cases[] = {
      {"name length 0", "\2" + shortName, "\n文件名解析错误!"},
      {"name length 256", "\2" + longName, "\n文件名解析错误!"},
      {"name field -2147483648", "\2" + lowestName, "\n文件名解析错误!"},
      {"name field -1", "\2" + negativeName, "\n文件名解析错误!"},
      {"record past the end", "\2" + pastEnd, "记录超出文件末尾"},
      {"..\\x", "\2" + Record("..\\x", packed), "\n文件名解析错误!"},
      {"a/b", "\2" + Record("a/b", packed), "\n文件名解析错误!"},
      {"C:x", "\2" + Record("C:x", packed), "\n文件名解析错误!"},
      {"empty name", "\2" + Record("", packed), "\n文件名解析错误!"},
      {"not packed", "\2" + Record("ok.dwx", "raw bytes"), "无法解包"},
      {"kind 7", "\7" + good, ""},
      {"empty file", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = m_out.Path() + "Bad.vdf";
    ASSERT_TRUE(WriteFileAtomic(path, c.bytes));
    m_responder.boxes.clear();
    std::string drawing, text;
    EXPECT_EQ(Import(path, drawing, &text), 0);
    EXPECT_EQ(m_responder.boxes.size(), 1u);
    if (*c.message) {
      EXPECT_NE(text.find(c.message), std::string::npos) << text;
    }
    for (const std::string& folder : g_lstImportFolders) {
      std::vector<std::string> names;
      FindFiles(folder, "*", names);
      EXPECT_TRUE(names.empty()) << folder;
    }
  }
  // A missing package file.
  std::string drawing;
  m_responder.boxes.clear();
  EXPECT_EQ(Import(m_out.Path() + "none.vdf", drawing), 0);
  EXPECT_EQ(m_responder.boxes.size(), 1u);
}

// "DRST" of a chosen file that is refused - a device, a FIFO, a folder, a damaged package, a missing
// file - fails the command after its message (a FIFO or device ended it as if all went well); a
// cancelled choice does not.
TEST_F(AuditPackageTest, drst_of_a_refused_file_fails_the_command_and_a_cancelled_choice_does_not) {
  const std::string fifo = m_out.Path() + "pipe.vdf";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  ASSERT_TRUE(WriteFileAtomic(m_out.Path() + "damaged.vdf", std::string("\2") + "\x05\0\0\0"));
  std::filesystem::create_directories(m_out.Path() + "folder.vdf");
  std::filesystem::create_symlink("/dev/zero", m_out.Path() + "device.vdf"); // the dialog adds ".vdf"
  ASSERT_EQ(acedRegCmds()->addCommand("DRSTTEST", "DRST", "DRST", 0, CmdDRST), Acad::eOk);
  const struct {
    std::string chosen;
    int status;
    const char* said;
  } cases[] = {
      {m_out.Path() + "device.vdf", RTERROR, "不是普通文件"},
      {fifo, RTERROR, "不是普通文件"},
      {m_out.Path() + "folder.vdf", RTERROR, "不是普通文件"},
      {m_out.Path() + "damaged.vdf", RTERROR, "审图数据包无法导入"},
      {m_out.Path() + "none.vdf", RTERROR, "无法打开审图数据包"},
      {"", RTNORM, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chosen);
    m_responder.answers = {c.chosen};
    m_responder.boxes.clear();
    AdsOutCapture out;
    EXPECT_EQ(EdRunCommand("DRST"), c.status);
    if (*c.said) {
      ASSERT_EQ(m_responder.boxes.size(), 1u);
      EXPECT_NE(m_responder.boxes[0].find(c.said), std::string::npos) << m_responder.boxes[0];
    } else {
      EXPECT_TRUE(m_responder.boxes.empty());
    }
  }
  acedRegCmds()->removeGroup("DRSTTEST");
  struct stat st;
  ASSERT_EQ(::lstat(fifo.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// Damage after the drawing: the import said success, opened the drawing and left the project
// without its working set. Now the whole package is refused and nothing of it stays unpacked.
TEST_F(AuditPackageTest, damage_in_any_member_refuses_the_whole_package) {
  const std::string drawing = Record("ok.dwx", PackedBytes("drawing", m_out.Path()));
  const std::string ws = Record("qel_workset.ws", PackedBytes(std::string(5000, 'w'), m_out.Path()));
  const std::string esr = Record("a.esr", PackedBytes("results", m_out.Path()));
  // A byte of the packed member's checksum changed: record length and name field (8 bytes), the
  // name (14), then the packed form's magic and length (12) before its checksum.
  std::string corrupt = ws;
  corrupt[8 + 14 + 12] = static_cast<char>(corrupt[8 + 14 + 12] ^ 0x55);
  const struct {
    const char* what;
    std::string bytes;
    const char* message;
  } cases[] = {
      {"cut inside the working set", "\2" + drawing + ws.substr(0, ws.size() / 2), "记录超出文件末尾"},
      {"cut inside a record's length", "\2" + drawing + ws + esr.substr(0, 3), "记录超出文件末尾"},
      {"a corrupted working set", "\2" + drawing + corrupt + esr, "无法解包：qel_workset.ws"},
      {"an absolute path", "\2" + drawing + Record("/tmp/evil.ws", PackedBytes("x", m_out.Path())) + ws,
       "\n文件名解析错误!"},
      {"a repeated member", "\2" + drawing + esr + ws + esr, "\n审图数据包中的文件重复：a.esr"},
      {"a member named as the drawing", "\2" + drawing + Record("ok.dwx", PackedBytes("other", m_out.Path())),
       "\n审图数据包中的文件重复：ok.dwx"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = m_out.Path() + "Bad.vdf";
    ASSERT_TRUE(WriteFileAtomic(path, c.bytes));
    m_responder.boxes.clear();
    std::string opened = "none", text;
    EXPECT_EQ(Import(path, opened, &text), 0);
    EXPECT_EQ(opened, "none");
    EXPECT_EQ(m_responder.boxes.size(), 1u);
    EXPECT_NE(text.find(c.message), std::string::npos) << text;
    EXPECT_TRUE(g_lstImportFolders.empty());
    EXPECT_FALSE(DirExists(GetTempFolder() + "Bad")) << "nothing of it stays unpacked";
    EXPECT_FALSE(FileExists("/tmp/evil.ws"));
  }
  // The sound package of the same members imports.
  const std::string path = m_out.Path() + "Good.vdf";
  ASSERT_TRUE(WriteFileAtomic(path, "\2" + drawing + ws + esr));
  std::string opened;
  ASSERT_EQ(Import(path, opened), 1);
  EXPECT_EQ(PathFileName(opened), "ok.dwx");
  EXPECT_TRUE(FileExists(PathFolder(opened) + "qel_workset.ws"));
  EXPECT_TRUE(FileExists(PathFolder(opened) + "a.esr"));
}

// Member names are stored in code page 936; one stored in UTF-8 was unpacked under a garbled name.
TEST_F(AuditPackageTest, member_names_in_code_page_936_and_in_utf8) {
  const std::string drawing = Record("ok.dwx", PackedBytes("drawing", m_out.Path()));
  const std::string name = "审图结果.esr";
  for (const std::string& stored : {Cp936FromUtf8Lossy(name), name}) {
    const std::string path = m_out.Path() + "Names.vdf";
    ASSERT_TRUE(WriteFileAtomic(path, "\2" + drawing + Record(stored, PackedBytes("r", m_out.Path()))));
    std::string opened;
    ASSERT_EQ(Import(path, opened), 1);
    std::vector<std::string> names;
    FindFiles(PathFolder(opened), "*.esr", names);
    EXPECT_EQ(names, std::vector<std::string>{name});
    CleanTempFiles();
  }
}

TEST_F(AuditPackageTest, export_failures_are_reported_and_leave_no_package) {
  // The working set cannot be read (only where permissions bind this user): no package at all, and
  // the command line says which file.
  const std::string ws = m_project.Path() + "qel_workset.ws";
  const std::string target = m_out.Path() + "p.vdf";
  std::filesystem::permissions(ws, std::filesystem::perms::none);
  std::string probe;
  if (!ReadFileBytes(ws, probe)) {
    m_responder.answers = {target};
    AdsOutCapture out;
    CAuditPackage().Export();
    EXPECT_NE(out.Text().find("\n文件压缩失败：" + ws), std::string::npos) << out.Text();
    EXPECT_FALSE(FileExists(target));
  }
  std::filesystem::permissions(ws, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  // A package that cannot be created.
  {
    m_responder.answers = {m_out.Path() + "none/p.vdf"};
    AdsOutCapture out;
    CAuditPackage().Export();
    EXPECT_NE(out.Text().find("\n无法创建审图数据包："), std::string::npos) << out.Text();
  }
  // The project information export checks for a saved drawing before it writes anything.
  AcApDocument* untitled = acDocManager->newDocument();
  acDocManager->setCurDocument(untitled);
  m_responder.boxes.clear();
  CmdDCSTXML();
  EXPECT_EQ(m_responder.boxes, std::vector<std::string>{"需要先保存当前文档!"});
  acDocManager->closeDocument(untitled);
  acDocManager->setCurDocument(m_doc);
}
