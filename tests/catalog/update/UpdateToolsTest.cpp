// UpdateToolsTest.cpp - the shared pieces of the library update: client runs with captured output,
// the address check, emptying a library folder and the HTTP fetch of the update configuration
// against a loopback server.
#include "update/StructLibUpdater.h"
#include "update/UpdateTools.h"

#include "base/PrivateProfile.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;

// Exercises the update helpers against real child processes, temporary folders and loopback
// sockets. For the HTTP cases Reply builds the raw response text and a LoopbackServer sends it to
// a single connection, so a fresh server is built for each request that expects an answer. The
// last test joins the pieces: the updater fetches its configuration through HttpRequest from such
// a server and decides which repository address to go on with.
TEST(UpdateTools, RunAndCaptureExitCodesOutputAndAMissingProgram) {
  std::string out;
  EXPECT_EQ(RunAndCapture({"/bin/sh", "-c", "echo out; echo err >&2; exit 3"}, "", &out), 3);
  EXPECT_NE(out.find("out\n"), std::string::npos);
  EXPECT_NE(out.find("err\n"), std::string::npos);
  // More than a pipe holds arrives whole.
  out.clear();
  // A capture that waited for the child to exit before reading would hang here, since the child
  // blocks once the pipe is full.
  EXPECT_EQ(RunAndCapture({"/bin/sh", "-c", "head -c 300000 /dev/zero | tr '\\0' x"}, "", &out), 0);
  EXPECT_EQ(out.size(), 300000u);
  std::string error;
  // A program that did start could also exit with 1, so it is the error text that tells a failed
  // start apart.
  EXPECT_EQ(RunAndCapture({"/nonexistent/svn", "info"}, "", &out, &error), 1);
  EXPECT_EQ(error, "CreateProcess  failed with error 2: No such file or directory");
}

TEST(UpdateTools, RepositoryAddresses) {
  // The scheme matches in either case and needs something after it. An encoded blank (%20) passes
  // where a raw one is refused, and "-r1" has no scheme and would look like an option on a command
  // line.
  const std::pair<const char*, bool> cases[] = {
      {"svn://127.0.0.1/lib", true},       {"https://127.0.0.1/svn/lib", true}, {"HTTP://127.0.0.1/lib", true},
      {"file:///srv/svn/lib", true},       {"http://127.0.0.1/a%20b", true},   {"", false},
      {"-r1", false},                      {"ftp://127.0.0.1/lib", false},     {"svn+ssh://127.0.0.1/lib", false},
      {"file://", false},                  {"file:///srv/a b", false},         {"file:///srv/a\"&calc", false},
      {"http://127.0.0.1/$(id)", false},   {"http://127.0.0.1/a;b", false},    {"http://127.0.0.1/a|b", false},
      {"http://127.0.0.1/a\nb", false},    {"http://127.0.0.1/a`b`", false},   {"http://127.0.0.1/a'b", false},
  };
  for (const auto& [address, accepted] : cases)
    EXPECT_EQ(IsAcceptedRepoAddress(address), accepted) << address;
}

// A revision is a whole number an int holds: more digits than that are refused, never cut to the
// first nine ("99999999999999999999" was read as 999999999).
TEST(UpdateTools, NumbersTooLongForAnIntAreRefusedNotCut) {
  // The limit is on the value, not the digit count: "0000000000012" has 13 digits and still reads
  // as 12, while 2147483648 is one past the largest int. Leading blanks and trailing text are
  // tolerated, a minus sign is not.
  const struct {
    const char* text;
    bool read;
    int value;
  } cases[] = {
      {"12", true, 12},           {"  7 junk", true, 7},      {"2147483647", true, 2147483647},
      {"2147483648", false, 0},   {"99999999999999999999", false, 0}, {"999999999", true, 999999999},
      {"0000000000012", true, 12}, {"", false, 0},             {"-3", false, 0},
      {"abc", false, 0},
  };
  for (const auto& c : cases) {
    int value = -1;
    EXPECT_EQ(ParseLeadingInt(c.text, value), c.read) << c.text;
    // After a refusal the value is not compared, so the 0 in those rows is only a filler.
    if (c.read) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
  int revision = -1;
  EXPECT_FALSE(ParseClientRevision("Revision: 99999999999999999999\n", revision));
  // The revision is found although another line comes before it.
  EXPECT_TRUE(ParseClientRevision("Path: x\nRevision: 42\n", revision));
  EXPECT_EQ(revision, 42);
}

TEST(UpdateTools, ClearFolderKeepsTheSettingsFileAndTheUserAndUpdaterFolders) {
  // The process id keeps test runs going on at the same time out of each other's folders.
  const fs::path dir = fs::temp_directory_path() / ("clear-" + std::to_string(getpid()));
  fs::create_directories(dir / "用户" / "x");
  fs::create_directories(dir / "libfetcher");
  fs::create_directories(dir / ".svn" / "pristine");
  fs::create_directories(dir / "公共库");
  for (const char* f : {"LIBCONFIGW.INI", "a.dbf", ".svn/wc.db", "公共库/STRUCTURE.DBF", "用户/x/y.dbf"})
    std::ofstream(dir / f) << "x";
  ClearFolder(dir.string(), false);
  std::vector<std::string> left;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    left.push_back(fs::relative(e.path(), dir).string());
  // Directory iteration has no fixed order; sorting gives the byte order in which the expected
  // list is written.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"LIBCONFIGW.INI", "libfetcher", "用户", "用户/x", "用户/x/y.dbf"}));
  ClearFolder(dir.string(), true); // kept entries keep the folder too
  EXPECT_TRUE(fs::exists(dir));
  fs::remove_all(dir);
}

namespace {

// Answers one request on a loopback port with a canned response.
class LoopbackServer {
public:
  // The port is left at 0, so the system picks a free one and getsockname reads it back for Url.
  // Listening starts before the thread does, so a client may connect at once and wait in the queue
  // until accept runs.
  explicit LoopbackServer(std::string response) : m_response(std::move(response)) {
    m_fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    listen(m_fd, 1);
    socklen_t len = sizeof addr;
    getsockname(m_fd, reinterpret_cast<sockaddr*>(&addr), &len);
    m_port = ntohs(addr.sin_port);
    m_thread = std::thread([this] {
      const int c = accept(m_fd, nullptr, nullptr);
      // Also the way out when the destructor shuts the socket down before anyone has connected.
      if (c < 0)
        return;
      std::string request;
      char buf[1024];
      // Reads up to the blank line that ends the headers. A request body is kept only if it
      // arrives in the same reads, so tests should rely on the request line and headers alone.
      while (request.find("\r\n\r\n") == std::string::npos) {
        const ssize_t n = read(c, buf, sizeof buf);
        if (n <= 0)
          break;
        request.append(buf, static_cast<size_t>(n));
      }
      // Stored before the reply goes out, so it is in place once a client has the whole answer.
      m_request = request;
      size_t sent = 0;
      while (sent < m_response.size()) {
        // A write may take only part of a long reply, so the loop goes on from what was sent.
        const ssize_t n = write(c, m_response.data() + sent, m_response.size() - sent);
        if (n <= 0)
          break;
        sent += static_cast<size_t>(n);
      }
      close(c);
    });
  }
  ~LoopbackServer() {
    // The order matters: shutdown wakes a thread still waiting in accept, join then waits for it
    // to finish, and only then is the descriptor closed, as the thread uses it until the end.
    shutdown(m_fd, SHUT_RDWR);
    m_thread.join();
    close(m_fd);
  }
  std::string Url(const std::string& path = "/lib.xml") const {
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
  }
  std::string m_request;

private:
  std::string m_response;
  int m_fd = -1;
  int m_port = 0;
  std::thread m_thread;
};

// A negative declared length means the true body size. A larger one, such as 500 for a short body,
// makes the connection close before the promised bytes have arrived.
std::string Reply(const std::string& status, const std::string& body, long declared = -1) {
  return "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(declared < 0 ? long(body.size()) : declared) +
         "\r\nConnection: close\r\n\r\n" + body;
}

} // namespace

TEST(UpdateTools, HttpRequestTakesOnlyAWholeSuccessfulBody) {
  const std::string config = "<root><svn url=\"file:///srv/svn/新库\"/></root>";
  struct Case {
    const char* what;
    std::string reply;
    bool ok;
  };
  // The oversized body is a single byte over the limit. In the "not UTF-8" body, C4 opens a
  // two-byte sequence but E3 is no continuation byte. Without a declared length, the closing of
  // the connection marks the end of the body.
  const Case cases[] = {
      {"whole", Reply("200 OK", config), true},
      {"short of its declared length", Reply("200 OK", config, 500), false},
      {"not found", Reply("404 Not Found", "missing"), false},
      {"over 64 KiB", Reply("200 OK", std::string(kHttpResponseLimit + 1, 'x')), false},
      {"not UTF-8", Reply("200 OK", "\xC4\xE3\xBA\xC3"), false},
      {"without a declared length", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + config, true},
  };
  for (const Case& c : cases) {
    LoopbackServer server(c.reply);
    // A marker that must survive each failure: the output is replaced only when the whole fetch
    // succeeds.
    std::string response = "before";
    EXPECT_EQ(HttpRequest(server.Url(), "", response), c.ok) << c.what;
    EXPECT_EQ(response, c.ok ? config : "before") << c.what;
  }
  LoopbackServer server(Reply("200 OK", "{}"));
  std::string response;
  // A non-empty second argument turns the request into a POST.
  EXPECT_TRUE(HttpRequest(server.Url(), "a=1", response));
  EXPECT_EQ(server.m_request.rfind("POST /lib.xml", 0), 0u);
  EXPECT_FALSE(HttpRequest("file:///etc/passwd", "", response));
  EXPECT_FALSE(HttpRequest("http://127.0.0.1:1/", "", response)); // nobody listens
}

TEST(UpdateTools, TheConfigurationFromALoopbackServerNamesTheRepository) {
  const fs::path dir = fs::temp_directory_path() / ("config-" + std::to_string(getpid()));
  fs::create_directories(dir / "newSTRUCTLIB" / ".svn");
  const std::string ini = (dir / "newSTRUCTLIB" / "LibConfigW.ini").string();
  // The stored address is what the check falls back to when no usable configuration arrives, so
  // the test stops here if it cannot be written.
  ASSERT_TRUE(WritePrivateProfileStringA("在线更新", "LastSvn", "file:///srv/svn/old", ini));
  SStructLibUpdateEnv env;
  env.root = dir.string() + "/";
  env.lib = (dir / "newSTRUCTLIB").string();
  env.svn = "/nonexistent/svn"; // no client runs in these cases
  env.fetch = [](const std::string& address, std::string& response) { return HttpRequest(address, {}, response); };
  std::vector<std::string> told;
  env.tell = [&](const std::string& line) { told.push_back(line); };
  struct Case {
    const char* what;
    std::string reply;
    std::string repo; // the address the check goes on with
    bool switches;
  };
  // Blanks around the url are trimmed. A refused address still ends up in m_strRepo but causes no
  // switch. The oversized reply is well formed with a correct length, and only its padding takes
  // it over the limit.
  const Case cases[] = {
      {"taken", Reply("200 OK", "<root><svn url=\" file:///srv/svn/new \"/></root>"), "file:///srv/svn/new", true},
      {"a refused address", Reply("200 OK", "<root><svn url=\"file:///srv/a b\"/></root>"), "file:///srv/a b", false},
      {"short", Reply("200 OK", "<root><svn url=\"file:///srv/svn/new\"/></root>", 400), "file:///srv/svn/old", false},
      {"oversized", Reply("200 OK", "<root><svn url=\"file:///srv/svn/new\"/></root>" + std::string(kHttpResponseLimit, ' ')),
       "file:///srv/svn/old", false},
      {"no url", Reply("200 OK", "<root><svn/></root>"), "file:///srv/svn/old", false},
  };
  for (const Case& c : cases) {
    LoopbackServer server(c.reply);
    env.configAddress = server.Url();
    // Built anew for each case, after the address is set, so no repository or switch flag carries
    // over from the case before.
    CStructLibUpdater u(env);
    const bool update = u.CheckUpdate(false, false, true);
    EXPECT_EQ(u.m_strRepo, c.repo) << c.what;
    EXPECT_EQ(u.m_bSwitch, c.switches) << c.what;
    EXPECT_EQ(update, c.switches) << c.what; // the old address: its log cannot be read here
    // The check touches nothing: the working copy and the settings stay.
    EXPECT_TRUE(fs::is_directory(dir / "newSTRUCTLIB" / ".svn")) << c.what;
    // Holds even when a switch was decided, which lets all the cases share one folder and start
    // from the same old address.
    EXPECT_EQ(GetPrivateProfileStringA("在线更新", "LastSvn", "", ini), "file:///srv/svn/old") << c.what;
  }
  EXPECT_TRUE(told.empty()); // a background check tells nothing
  fs::remove_all(dir);
}
