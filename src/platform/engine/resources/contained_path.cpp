/*
 * Checks a path in two ways: by its text alone, without touching the disk, and by where it really
 * leads once links are resolved.
 */
#include "platform/engine/resources/contained_path.h"

#include <algorithm>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

bool IsContainedRelativePath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.front() == '~') return false;
  if (path.find('\0') != std::string_view::npos || path.find('\\') != std::string_view::npos)
    return false;
  size_t start = 0;
  while (true) {
    const size_t end = path.find('/', start);
    const std::string_view seg =
        path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    // Catches doubled and trailing slashes too: "a//b" and "a/" both yield an empty segment. A
    // name such as "a..b" passes, since only whole segments are compared.
    if (seg.empty() || seg == "." || seg == "..") return false;
    if (end == std::string_view::npos) return true;
    start = end + 1;
  }
}

bool IsInsideFolder(const fs::path& path, const fs::path& folder) {
  std::error_code ec;
  const fs::path realFolder = fs::canonical(folder, ec);
  if (ec) return false;
  const fs::path realPath = fs::canonical(path, ec);
  if (ec) return false;
  // Compared by components, so "videos2/a" is not inside "videos".
  const auto [f, p] =
      std::mismatch(realFolder.begin(), realFolder.end(), realPath.begin(), realPath.end());
  // The folder must be used up and the path must have something left, which rules out the folder
  // itself.
  return f == realFolder.end() && p != realPath.end();
}

}  // namespace engine
