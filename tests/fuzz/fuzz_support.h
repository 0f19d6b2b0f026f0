#pragma once
// Shared by the libFuzzer harnesses: a scratch project folder of the
// process's own, into which a harness writes the input as a file, and a
// player on it whose log is dropped.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

// The scratch project: a copy of the demo project (project.json, scenes,
// resources, videos) with a prefabs/ folder. Made once per process.
const std::string& ScratchProject();
// Writes `bytes` to ScratchProject()/relative, replacing what was there.
void WriteFile(const std::string& relative, std::string_view bytes);

inline std::string_view AsText(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
