// HostTest.cpp - ChartServerHost on the sample request files and on bad requests: its answers, the
// PNG pictures decoded by ImageMagick's identify and the SVG pictures rendered by rsvg-convert, both
// to the window's size, where those programs are installed.
#include "support/ShellOutput.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#ifdef CHART_SERVER_HOST

namespace {

using testsupport::Shell;
using testsupport::ShellTrimmed;

class Host : public ::testing::Test {
protected:
  void SetUp() override {
    m_dir = (std::filesystem::temp_directory_path() / ("vesk-chart-host-" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(m_dir);
  }
  void TearDown() override { std::filesystem::remove_all(m_dir); }
  // Runs the host on the requests (paths of the sample files pointed at the build and the test folder).
  std::string Run(const std::string& requests) {
    const std::string in = m_dir + "/requests.txt";
    std::ofstream(in) << requests;
    return Shell(std::string("cd '") + m_dir + "' && '" + CHART_SERVER_HOST + "' < requests.txt 2>&1");
  }
  std::string Sample(const char* name) {
    std::ifstream in(std::string(VESK_SOURCE_DIR) + "/samples/charts/" + name);
    std::stringstream s;
    s << in.rdbuf();
    std::string text = s.str();
    const std::string lib = std::filesystem::path(CHART_SERVER_HOST).parent_path().string() + "/";
    // The replacements may hold the words they replace: the search goes on after each.
    auto replaceAll = [&text](const std::string& from, const std::string& to) {
      for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
    };
    replaceAll("build/bin/", lib);
    replaceAll("build/sample-out/", m_dir + "/");
    return text;
  }
  std::string m_dir;
};

} // namespace

TEST_F(Host, the_sample_charts_render_to_pictures_of_the_window_size) {
  for (const char* name : {"bar", "line", "pie"}) {
    const std::string out = Run(Sample((std::string(name) + ".req").c_str()));
    EXPECT_EQ(out.find("error"), std::string::npos) << out;
    EXPECT_EQ(out.find("0x8"), std::string::npos) << out;
    EXPECT_NE(out.find("0x00000000 640x480"), std::string::npos) << out;
    const std::string png = m_dir + "/chart-" + name + ".png";
    const std::string svg = m_dir + "/chart-" + name + ".svg";
    ASSERT_TRUE(std::filesystem::exists(png)) << out;
    ASSERT_TRUE(std::filesystem::exists(svg)) << out;
    if (!ShellTrimmed("command -v identify").empty()) {
      EXPECT_EQ(ShellTrimmed("identify -format '%m %w %h' '" + png + "'"), "PNG 640 480");
      // The titles end inside the chart window (20 to 620): no pixel of their colour (white on the
      // bar chart's gradient, black on the white windows) in the last columns inside its border,
      // over the rows of the title and the subtitle.
      const std::string colours =
          ShellTrimmed("convert '" + png + "' -crop 6x110+612+30 +repage -format %c histogram:info:-");
      EXPECT_EQ(colours.find(std::string(name) == "bar" ? "#FFFFFF" : "#000000"), std::string::npos)
          << name << ": a title runs past the window\n" << colours;
    }
    if (!ShellTrimmed("command -v rsvg-convert").empty() && !ShellTrimmed("command -v identify").empty()) {
      const std::string back = m_dir + "/back.png";
      Shell("rsvg-convert -o '" + back + "' '" + svg + "'");
      EXPECT_EQ(ShellTrimmed("identify -format '%w %h' '" + back + "'"), "640 480") << name;
    }
  }
  EXPECT_NE(Run(Sample("bar.req")).find("0x00000000 11"), std::string::npos) << "the fill type comes back";
}

TEST_F(Host, bad_requests_are_answered_and_the_host_reads_on) {
  const std::string lib = std::filesystem::path(CHART_SERVER_HOST).parent_path().string() + "/libChartServer.so";
  const std::string out = Run("load " + lib + " reg.reg\n"
                              "create a {00000000-0000-0000-0000-0000000000AB}\n"
                              "create c ChartServer.Chart2d.1\n"
                              "call c NoSuchMember\n"
                              "call c CreateGraph s:\"zero\"\n"
                              "frobnicate\n"
                              "call c SetGraphTitle \"unclosed\n"
                              "window w 300 300\n"
                              "call c Create r:0,0,300,300 w:w u:1\n"
                              "render w /no/such/folder/x.png\n"
                              "call c GetGraphFillType out\n");
  std::istringstream lines(out);
  std::string line;
  std::vector<std::string> got;
  while (std::getline(lines, line))
    got.push_back(line);
  ASSERT_GE(got.size(), 10u) << out;
  EXPECT_EQ(got[0], "0x00000000");
  EXPECT_EQ(got[1], "0x80040111");
  EXPECT_EQ(got[2], "0x00000000");
  EXPECT_EQ(got[3], "0x80020006");
  EXPECT_EQ(got[4], "0x80020005 argument 1");
  EXPECT_EQ(got[5].rfind("error", 0), 0u);
  EXPECT_EQ(got[6].rfind("error", 0), 0u);
  EXPECT_EQ(got[7], "0x00000000");
  EXPECT_EQ(got[8], "0x00000000");
  EXPECT_EQ(got[9].rfind("0x80004005", 0), 0u);
  EXPECT_EQ(got[10], "0x00000000 10");
  EXPECT_FALSE(std::filesystem::exists("/no/such/folder/x.png"));
}


// A registry file the host cannot read (one in UTF-16, as a program of the wide-character world
// writes it) is kept beside it as ".bad" before the registration writes a new one, said once on
// standard error; standard output holds the answers only.
TEST_F(Host, an_unreadable_registry_is_kept_aside_and_said_once_on_standard_error) {
  const std::string lib = std::filesystem::path(CHART_SERVER_HOST).parent_path().string() + "/libChartServer.so";
  std::string utf16 = "\xFF\xFE";
  for (char c : std::string("[Software\\Classes\\Mine]\r\n@=\"kept\"\r\n")) {
    utf16 += c;
    utf16 += '\0';
  }
  std::ofstream(m_dir + "/reg.reg", std::ios::binary) << utf16;
  std::ofstream(m_dir + "/requests.txt") << "load " << lib << " reg.reg\ncreate c ChartServer.Chart2d.1\n";
  const std::string out = Shell("cd '" + m_dir + "' && '" + CHART_SERVER_HOST + "' < requests.txt 2> err.txt");
  EXPECT_EQ(out, "0x00000000\n0x00000000\n");
  std::ifstream kept(m_dir + "/reg.reg.bad", std::ios::binary);
  std::stringstream bytes;
  bytes << kept.rdbuf();
  EXPECT_EQ(bytes.str(), utf16);
  std::ifstream errFile(m_dir + "/err.txt");
  std::stringstream err;
  err << errFile.rdbuf();
  const std::string said = err.str();
  const size_t first = said.find("reg.reg.bad");
  EXPECT_NE(first, std::string::npos) << said;
  EXPECT_EQ(said.find("reg.reg.bad", first + 1), std::string::npos) << said;
}

#endif

// A registry path that names a device or a FIFO: the host said no (it ran out of memory on
// /dev/zero and blocked forever on a FIFO), keeps the path as it was and reads on.
TEST_F(Host, a_registry_that_is_no_regular_file_is_refused) {
  const std::string lib = std::filesystem::path(CHART_SERVER_HOST).parent_path().string() + "/libChartServer.so";
  const std::string fifo = m_dir + "/fifo.reg";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& registry : {std::string("/dev/zero"), fifo}) {
    SCOPED_TRACE(registry);
    std::ofstream(m_dir + "/requests.txt") << "load " << lib << " " << registry << "\nload " << lib << " reg.reg\n";
    // The time limit only keeps a blocked host from stopping the test run.
    const std::string out =
        Shell("cd '" + m_dir + "' && timeout 60 '" + std::string(CHART_SERVER_HOST) + "' < requests.txt 2>&1; echo rc=$?");
    EXPECT_NE(out.find("error cannot read the registry: " + registry + ": not a regular file\n"), std::string::npos)
        << out;
    EXPECT_NE(out.find("\n0x00000000\n"), std::string::npos) << "the next load works: " << out;
    EXPECT_NE(out.find("rc=0"), std::string::npos) << out;
    std::filesystem::remove(m_dir + "/reg.reg");
  }
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
}

// A program that starts the host without a pipe names a file of requests: the same answers as on
// standard input; a file that cannot be read ends the host with status 2 and a message.
TEST_F(Host, requests_from_a_file_named_as_the_argument) {
  const std::string requests = Sample("bar.req");
  const std::string fromInput = Run(requests);
  std::ofstream(m_dir + "/bar.req") << requests;
  const std::string fromFile = Shell(std::string("cd '") + m_dir + "' && '" + CHART_SERVER_HOST + "' bar.req 2>&1");
  // The answers only: a sanitizer build appends its own report (counts that differ run to run)
  // after a line of dashes, which no answer starts with.
  auto answers = [](const std::string& out) { return out.substr(0, out.find("\n---")); };
  EXPECT_EQ(answers(fromFile), answers(fromInput));
  EXPECT_NE(fromFile.find("0x00000000 640x480"), std::string::npos) << fromFile;
  EXPECT_EQ(ShellTrimmed(std::string("'") + CHART_SERVER_HOST + "' '" + m_dir + "/none.req' >/dev/null 2>&1; echo $?"), "2");
  EXPECT_NE(Shell(std::string("'") + CHART_SERVER_HOST + "' '" + m_dir + "/none.req' 2>&1").find("cannot read"),
            std::string::npos);
}

// A request file that is no regular file - a device, a FIFO with no writer, a folder - is refused at
// once with status 2 (the host read /dev/zero for half a minute and answered nothing with status 0,
// and took a folder for an empty file).
TEST_F(Host, a_request_file_that_is_no_regular_file_is_refused) {
  const std::string fifo = m_dir + "/requests.fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {std::string("/dev/zero"), fifo, m_dir}) {
    SCOPED_TRACE(path);
    // The time limit only keeps a blocked host from stopping the test run.
    const std::string out =
        Shell("timeout 60 '" + std::string(CHART_SERVER_HOST) + "' '" + path + "' 2>&1 </dev/null; echo rc=$?");
    EXPECT_NE(out.find("ChartServerHost: cannot read " + path + ": not a regular file\n"), std::string::npos) << out;
    EXPECT_NE(out.find("rc=2"), std::string::npos) << out;
  }
}

// A request line longer than the host takes (1 MiB), in a file or on standard input - /dev/zero is
// one line without end - ends the host with status 2 and the line's number, after the lines before
// it were answered; a line of exactly the limit is read.
TEST_F(Host, a_request_line_longer_than_the_limit_ends_the_host) {
  const std::string atLimit = "#" + std::string((1u << 20) - 1, 'x');
  std::ofstream(m_dir + "/ok.req") << "frobnicate\n" << atLimit << "\nfrobnicate\n";
  std::ofstream(m_dir + "/long.req") << "frobnicate\n" << atLimit << "x\nfrobnicate\n";
  const std::string host = "timeout 60 '" + std::string(CHART_SERVER_HOST) + "' ";
  const struct {
    std::string command;
    int errors; // the "error" answers before the end
    const char* said;
    int rc;
  } cases[] = {
      {host + "'" + m_dir + "/ok.req'", 2, "", 0},
      {host + "'" + m_dir + "/long.req'", 1, "ChartServerHost: request line 2 is longer than 1048576 bytes", 2},
      {host + "< '" + m_dir + "/long.req'", 1, "ChartServerHost: request line 2 is longer than 1048576 bytes", 2},
      {host + "< /dev/zero", 0, "ChartServerHost: request line 1 is longer than 1048576 bytes", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    const std::string out = Shell(c.command + " 2>&1; echo rc=$?");
    int errors = 0;
    for (size_t at = 0; (at = out.find("error", at)) != std::string::npos; ++at)
      ++errors;
    EXPECT_EQ(errors, c.errors) << out.substr(0, 2000);
    EXPECT_NE(out.find(c.said), std::string::npos) << out.substr(0, 2000);
    EXPECT_NE(out.find("rc=" + std::to_string(c.rc)), std::string::npos) << out.substr(0, 2000);
  }
}

TEST_F(Host, the_shaded_pie_samples_render_in_three_styles_and_a_click_selects_a_slice) {
  std::string tilted;
  for (const char* name : {"ring", "flat", "tilted"}) {
    const std::string out = Run(Sample((std::string("pie3d-") + name + ".req").c_str()));
    EXPECT_EQ(out.find("error"), std::string::npos) << out;
    EXPECT_EQ(out.find("0x8"), std::string::npos) << out;
    const std::string png = m_dir + "/chart-pie3d-" + name + ".png";
    const std::string svg = m_dir + "/chart-pie3d-" + name + ".svg";
    ASSERT_TRUE(std::filesystem::exists(png)) << out;
    ASSERT_TRUE(std::filesystem::exists(svg)) << out;
    if (!ShellTrimmed("command -v identify").empty()) {
      EXPECT_EQ(ShellTrimmed("identify -format '%m %w %h' '" + png + "'"), "PNG 640 480");
      // The slices are drawn: the picture holds many colours, not just the box's gradient.
      EXPECT_GT(std::stoi(ShellTrimmed("identify -format '%k' '" + png + "'")), 1000) << name;
    }
    if (!ShellTrimmed("command -v rsvg-convert").empty() && !ShellTrimmed("command -v identify").empty()) {
      const std::string back = m_dir + "/back.png";
      Shell("rsvg-convert -o '" + back + "' '" + svg + "'");
      EXPECT_EQ(ShellTrimmed("identify -format '%w %h' '" + back + "'"), "640 480") << name;
    }
    if (std::string(name) == "tilted")
      tilted = out;
  }
  // The answers of GetSelectedElement and GetPieChartItem Roof: the same non-null address.
  std::istringstream lines(tilted);
  std::vector<std::string> values;
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("0x00000000 ", 0) == 0 && line.find('x', 11) == std::string::npos)
      values.push_back(line.substr(11));
  ASSERT_EQ(values.size(), 2u) << tilted;
  EXPECT_NE(values[0], "0");
  EXPECT_EQ(values[0], values[1]);
}

TEST_F(Host, the_curve_chart_sample_renders_a_curve_and_its_trend_and_reads_its_archive_back) {
  const std::string out = Run(Sample("sgraph.req"));
  EXPECT_EQ(out.find("error"), std::string::npos) << out;
  EXPECT_EQ(out.find("0x8"), std::string::npos) << out;
  EXPECT_NE(out.find("0x00000000 2\n"), std::string::npos) << "the curve and its trend: " << out;
  const std::string png = m_dir + "/chart-sgraph.png";
  const std::string svg = m_dir + "/chart-sgraph.svg";
  ASSERT_TRUE(std::filesystem::exists(png)) << out;
  ASSERT_TRUE(std::filesystem::exists(svg)) << out;
  ASSERT_TRUE(std::filesystem::exists(m_dir + "/chart-sgraph.xga")) << out;
  if (!ShellTrimmed("command -v identify").empty()) {
    EXPECT_EQ(ShellTrimmed("identify -format '%m %w %h' '" + png + "'"), "PNG 640 480");
  }
  if (!ShellTrimmed("command -v rsvg-convert").empty() && !ShellTrimmed("command -v identify").empty()) {
    const std::string back = m_dir + "/back.png";
    Shell("rsvg-convert -o '" + back + "' '" + svg + "'");
    EXPECT_EQ(ShellTrimmed("identify -format '%w %h' '" + back + "'"), "640 480");
  }
}

TEST_F(Host, keep_holds_objects_of_the_server_and_refuses_numbers_and_kit_handles) {
  const std::string lib = std::filesystem::path(CHART_SERVER_HOST).parent_path().string() + "/libChartServer.so";
  const std::string out = Run("load " + lib + " reg.reg\n"
                              "window w 400 300\n"
                              "create graph ChartServer.SGraph.1\n"
                              "call graph Create null r:0,0,400,300 w:w u:1\n"
                              "keep curve graph SetData out s:\"1,2; 2,3\" i:2 i:0 i:0 i:0 i:1\n"
                              "keep count graph GetCurveCount out\n"
                              "keep handle curve GetObjectHandle out\n"
                              "call curve SetLabel s:\"kept\"\n"
                              "call curve GetLabel out\n"
                              "release count\n"
                              "release handle\n"
                              "release curve\n"
                              "release graph\n");
  std::istringstream lines(out);
  std::vector<std::string> got;
  for (std::string line; std::getline(lines, line);)
    got.push_back(line);
  ASSERT_EQ(got.size(), 13u) << out;
  for (std::size_t i : {0u, 1u, 2u, 3u, 7u, 11u, 12u})
    EXPECT_EQ(got[i], "0x00000000") << i << "\n" << out;
  EXPECT_EQ(got[4].rfind("0x00000000 ", 0), 0u) << "the curve's wrapper is kept: " << out;
  EXPECT_EQ(got[5], "error not an object of the server: 1") << "a count is a plain number";
  EXPECT_EQ(got[6].rfind("error not an object of the server: ", 0), 0u) << "a kit handle is no object of the server";
  EXPECT_NE(got[6], "error not an object of the server: 0") << "the handle is a real address";
  EXPECT_EQ(got[8], "0x00000000 kept") << "the kept wrapper is called";
  EXPECT_EQ(got[9], "error no object count");
  EXPECT_EQ(got[10], "error no object handle");
}
