#include "runner/runner_test_support.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace runnertest {

namespace fs = std::filesystem;

std::string ScratchDir() {
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const fs::path dir = fs::path(ARVIEWER_BINARY_DIR) / "runner-tests" /
                       (std::string(info->test_suite_name()) + "." + info->name());
  // Whatever a previous run of the same test left here is deleted first, so a test can list the
  // folder and expect only its own files.
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir.string();
}

void WriteFile(const std::string& path, const std::string& text) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream out(path, std::ios::binary);
  out << text;
  // ASSERT_TRUE returns from WriteFile only: the failure is recorded, but the calling test carries
  // on.
  ASSERT_TRUE(out.good()) << "cannot write " << path;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool Exists(const std::string& path) {
  return fs::exists(path);
}

std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

namespace {
std::string ShellQuote(const std::string& s) {
  std::string out = "'";
  for (char c : s) {
    if (c == '\'') {
      // A single quote can't be escaped inside single quotes, so the string is closed, an escaped
      // quote added and the string reopened: it's becomes 'it'\''s'.
      out += "'\\''";
    } else {
      out.push_back(c);
    }
  }
  return out + "'";
}
}  // namespace

ExeResult RunArviewer(const std::vector<std::string>& args) {
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const fs::path logs = fs::path(ARVIEWER_BINARY_DIR) / "runner-tests" / "exe-output";
  fs::create_directories(logs);
  const std::string stem =
      (logs / (std::string(info->test_suite_name()) + "." + info->name())).string();
  std::string command = "cd " + ShellQuote(ARVIEWER_SOURCE_DIR) + " && " + ShellQuote(ARVIEWER_EXE);
  for (const std::string& a : args) {
    command += ' ';
    command += ShellQuote(a);
  }
  command += " > " + ShellQuote(stem + ".out") + " 2> " + ShellQuote(stem + ".err");
  const int raw = std::system(command.c_str());
  ExeResult r;
  // system() gives a wait status, not an exit code, and -1 when no shell process could be started,
  // so it is decoded before tests compare it.
  r.status = (raw != -1 && WIFEXITED(raw)) ? WEXITSTATUS(raw) : -1;
  r.out = ReadFile(stem + ".out");
  r.err = ReadFile(stem + ".err");
  return r;
}

std::vector<nlohmann::json> ParseTrace(const std::string& text) {
  std::vector<nlohmann::json> records;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // With exceptions off, a bad line yields a discarded value; it fails the test with its line
    // number and the remaining lines are still read.
    nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    EXPECT_FALSE(j.is_discarded()) << "trace line " << number << " is not JSON: " << line;
    EXPECT_TRUE(j.is_object() && j.contains("frame") && j.contains("t") && j.contains("kind"))
        << "trace line " << number << ": " << line;
    if (!j.is_discarded()) records.push_back(std::move(j));
  }
  return records;
}

std::vector<nlohmann::json> OfKind(const std::vector<nlohmann::json>& trace,
                                   const std::string& kind) {
  std::vector<nlohmann::json> out;
  for (const nlohmann::json& r : trace)
    if (r.value("kind", "") == kind) out.push_back(r);
  return out;
}

int BuildIndexOf(const std::string& project, const std::string& scene) {
  const auto file = nlohmann::json::parse(ReadFile(project + "/project.json"));
  const auto& scenes = file["scenes"];
  for (size_t i = 0; i < scenes.size(); ++i)
    if (scenes[i] == scene) return static_cast<int>(i);
  ADD_FAILURE() << scene << " is not in the build list of " << project;
  return 0;
}

}  // namespace runnertest
