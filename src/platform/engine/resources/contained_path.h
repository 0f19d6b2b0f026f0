#pragma once
// The rules that keep a path from a scene, a scenario or a project file inside
// its folder: one for the path as written, one for the file it leads to.

#include <filesystem>
#include <string_view>

namespace engine {

// True when a relative path stays inside its folder as written: not absolute,
// no "..", no empty or "." segments that could be abused, no backslashes or NUL.
bool IsContainedRelativePath(std::string_view path);

// True when `path`, every link followed, names an existing file or folder
// beneath `folder` (links in the folder's own path followed too). False when
// either does not exist, and for the folder itself.
bool IsInsideFolder(const std::filesystem::path& path, const std::filesystem::path& folder);

}  // namespace engine
