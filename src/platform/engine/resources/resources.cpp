#include "platform/engine/resources/resources.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/core/application.h"
#include "platform/engine/core/debug.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/core/world.h"
#include "platform/engine/render/texture.h"

namespace engine {

// The loaders that come with the engine (images and text), in resource_loaders.cpp.
void AddBuiltinResourceLoaders(std::map<std::string, Resources::Loader>& into);

namespace fs = std::filesystem;

namespace {

// The loaders by extension: registrations of file types, shared by every
// run (main thread only).
std::map<std::string, Resources::Loader>& Loaders() {
  static std::map<std::string, Resources::Loader> loaders = [] {
    std::map<std::string, Resources::Loader> builtin;
    AddBuiltinResourceLoaders(builtin);
    return builtin;
  }();
  return loaders;
}

// The run's loaded assets by resource path: a module of the world.
struct ResourceCache {
  std::map<std::string, ObjectHandle> byPath;
};

std::map<std::string, ObjectHandle>& Cache() {
  return World::Current().module<ResourceCache>().byPath;
}

std::string LowerAscii(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The path as it can be shown in a log line (NUL and control bytes escaped).
std::string Printable(std::string_view path) {
  static const char* kHex = "0123456789abcdef";
  std::string out;
  for (char ch : path) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7f) {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0xf];
    } else {
      out += ch;
    }
  }
  return out;
}

fs::path ResourcesRoot() {
  return fs::path(Application::projectPath()) / "resources";
}

// The file for a contained resource path: among the files of its folder whose
// name is the last segment plus a registered extension, the first in sorted
// order. Empty when none.
fs::path FindFile(std::string_view path) {
  const auto& loaders = Loaders();
  const fs::path root = ResourcesRoot();
  const size_t slash = path.rfind('/');
  const std::string dir = slash == std::string_view::npos ? "" : std::string(path.substr(0, slash));
  const std::string base(slash == std::string_view::npos ? path : path.substr(slash + 1));
  const fs::path folder = dir.empty() ? root : root / dir;

  std::vector<std::string> names;
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) return {};
  for (const fs::directory_entry& entry : it) {
    std::error_code fileEc;
    if (!entry.is_regular_file(fileEc)) continue;
    const std::string name = entry.path().filename().string();
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos || name.compare(0, dot, base) != 0 || dot != base.size()) continue;
    if (loaders.count(LowerAscii(name.substr(dot))) == 0) continue;
    names.push_back(name);
  }
  if (names.empty()) return {};
  std::sort(names.begin(), names.end());
  const fs::path file = folder / names.front();
  // A link inside the folder that points outside it is refused.
  if (!IsInsideFolder(file, root)) {
    Debug::LogWarning("Resources: '" + Printable(path) +
                      "' resolves to a file outside the resources folder; not loaded");
    return {};
  }
  return file;
}

}  // namespace

Object* Resources::Load(std::string_view path) {
  if (!IsContainedRelativePath(path)) {
    Debug::LogWarning("Resources: refused path '" + Printable(path) +
                      "': not a relative path inside the resources folder");
    return nullptr;
  }
  const std::string& project = Application::projectPath();
  if (project.empty()) return nullptr;

  auto& cache = Cache();
  const std::string key(path);
  if (auto it = cache.find(key); it != cache.end()) {
    if (Object* cached = Object::Resolve(it->second)) return cached;
    cache.erase(it);  // destroyed since: read the file again
  }

  const fs::path file = FindFile(path);
  if (file.empty()) return nullptr;
  const std::string ext = LowerAscii(file.extension().string());
  // Copied: a loader may register further loaders.
  const Loader loader = Loaders().at(ext);
  Object* obj = nullptr;
  try {
    obj = loader(file.string(), key);
  } catch (const std::exception& e) {
    Debug::LogWarning("Resources: cannot load '" + key + ext + "': " + e.what());
    return nullptr;
  }
  if (obj) Cache()[key] = obj->handle();
  return obj;
}

void Resources::UnloadAsset(Object* asset) {
  if (!asset || !Object::IsAlive(asset->handle())) return;
  if (dynamic_cast<GameObject*>(asset) || dynamic_cast<Component*>(asset)) {
    Debug::LogWarning("Resources: UnloadAsset may only be used on assets; '" + asset->name() +
                      "' is a " + asset->typeName());
    return;
  }
  if (auto* tex = dynamic_cast<Texture2D*>(asset)) tex->ReleasePixels();
  auto& cache = Cache();
  for (auto it = cache.begin(); it != cache.end();) {
    if (it->second == asset->handle())
      it = cache.erase(it);
    else
      ++it;
  }
}

std::string Resources::ResolveFile(std::string_view path) {
  if (!IsContainedRelativePath(path) || Application::projectPath().empty()) return "";
  return FindFile(path).string();
}

void Resources::Clear() {
  if (auto* cache = World::FindCurrent<ResourceCache>()) cache->byPath.clear();
}

void Resources::RegisterLoader(std::string extension, Loader loader) {
  if (extension.empty()) return;
  if (extension.front() != '.') extension.insert(extension.begin(), '.');
  extension = LowerAscii(std::move(extension));
  auto& loaders = Loaders();
  if (loader)
    loaders[extension] = std::move(loader);
  else
    loaders.erase(extension);
}

}  // namespace engine
