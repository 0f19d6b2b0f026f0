/*
 * Makes a scratch copy of the demo project on first use, writes fuzz inputs into it, and deletes
 * it at normal exit.
 */
#include "fuzz/fuzz_support.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fuzz {

namespace fs = std::filesystem;

const std::string& ScratchProject() {
  static const std::string root = [] {
    std::string pattern = (fs::temp_directory_path() / "arviewer-fuzz-XXXXXX").string();
    // mkdtemp replaces the X's in place, so from here on pattern names the real folder.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    // The demo project's files, so that the resources and videos a scene
    // names are there.
    fs::copy(ARVIEWER_SOURCE_DIR "/examples/demo", pattern, fs::copy_options::recursive);
    for (const char* folder : {"scenes", "resources", "videos", "prefabs"})
      fs::create_directories(fs::path(pattern) / folder);
    // Removed when the fuzzer ends normally.
    static const std::string remove = pattern;
    // atexit takes a plain function, so the lambda cannot capture; the path is a static, built
    // before this registration and therefore destroyed after the handler has run.
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(remove, ec);
    });
    return pattern;
  }();
  return root;
}

void WriteFile(const std::string& relative, std::string_view bytes) {
  const fs::path path = fs::path(ScratchProject()) / relative;
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace fuzz
