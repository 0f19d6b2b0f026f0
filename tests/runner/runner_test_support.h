#pragma once
// Helpers for the runner's tests: a scratch folder per test, files in it, and
// runs of the built arviewer binary with its output and exit status.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace runnertest {

// A fresh folder for the current test under the build tree.
std::string ScratchDir();
void WriteFile(const std::string& path, const std::string& text);
std::string ReadFile(const std::string& path);
bool Exists(const std::string& path);
// The names of the files in a folder, sorted.
std::vector<std::string> FilesIn(const std::string& folder);

struct ExeResult {
  int status = -1;  // the exit status, or -1 when the process did not exit normally
  std::string out;
  std::string err;
};
// Runs arviewer with the arguments (each quoted for the shell) from the source folder.
ExeResult RunArviewer(const std::vector<std::string>& args);

// The records of a JSON-lines trace; a line that is not JSON fails the test.
std::vector<nlohmann::json> ParseTrace(const std::string& text);
// The records of one kind.
std::vector<nlohmann::json> OfKind(const std::vector<nlohmann::json>& trace,
                                   const std::string& kind);

// The build index of `scene` (a path in project.json's list) in the project
// at `project`; a scene not in the list fails the test and gives 0.
int BuildIndexOf(const std::string& project, const std::string& scene);

}  // namespace runnertest
