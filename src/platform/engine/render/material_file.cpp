/*
 * Turns a .mat JSON file into a Material in two steps: ReadMaterialFile checks the document and
 * fills a plain MaterialFile, then CreateMaterial makes the object from it. Errors are thrown
 * while reading, so a bad file creates no Material. A texture path is loaded through Resources,
 * which can lead back into this loader, so a shared stack of open files catches a path that
 * returns to one of them.
 */
#include "platform/engine/render/material_file.h"

#include <algorithm>
#include <vector>

#include "platform/engine/render/material.h"
#include "platform/engine/resources/resources.h"
#include "platform/engine/scene/scene_error.h"
#include "platform/engine/scene/scene_fields.h"

namespace engine {

namespace {

// Material files being read, innermost last: a texture path that leads back to
// one of them would never end.
std::vector<std::string>& FilesInProgress() {
  static std::vector<std::string> files;
  return files;
}

struct InProgress {
  explicit InProgress(const std::string& file) { FilesInProgress().push_back(file); }
  // Runs on a throw as well. Reads nest, so the last entry is this guard's own; a copied guard
  // would pop twice, hence no copying.
  ~InProgress() { FilesInProgress().pop_back(); }
  InProgress(const InProgress&) = delete;
  InProgress& operator=(const InProgress&) = delete;
};

// Value codecs never resolve references; the context is there for their signature.
class ValuesOnly final : public LoadContext {
 public:
  GameObject* ResolveObject(const nlohmann::json&) override {
    throw FieldError("a material holds no object references");
  }
  Object* ResolveAsset(const std::string&) override {
    throw FieldError("a material holds no references but mainTexture");
  }
  void Defer(std::function<void()>) override {
    throw FieldError("a material holds no object references");
  }
};

template <class V>
void ReadValue(const nlohmann::json& doc, const char* key, V& out, const std::string& file) {
  // A missing key leaves the default that `out` already holds.
  if (!doc.contains(key)) return;
  ValuesOnly ctx;
  try {
    FieldCodec<V>::Read(doc[key], out, ctx);
  } catch (const FieldError& e) {
    throw SceneError(file, PointerTo("", key) + e.where(),
                     std::string(e.what()) + ", got " + JsonKind(doc[key]));
  }
}

Ref<Texture> ReadTexture(const nlohmann::json& value, const std::string& file) {
  const std::string at = "/mainTexture";
  if (value.is_null()) return nullptr;
  if (!value.is_string()) {
    throw SceneError(file, at, "expected a resource path or null, got " + JsonKind(value));
  }
  const std::string path = value.get<std::string>();
  if (!IsContainedRelativePath(path)) {
    throw SceneError(file, at, "the resource path \"" + path + "\" reaches outside the project");
  }
  const std::string target = Resources::ResolveFile(path);
  if (target.empty()) throw SceneError(file, at, "no resource \"" + path + "\" in resources/");
  const auto& inProgress = FilesInProgress();
  // This has to come before Load, which would otherwise recurse without end: if a.mat names b.mat
  // and b.mat names a.mat, the inner read finds a.mat on the stack and throws.
  if (std::find(inProgress.begin(), inProgress.end(), target) != inProgress.end()) {
    throw SceneError(file, at, "the resource \"" + path + "\" leads back to this material");
  }
  Object* o = Resources::Load(path);
  if (!o) throw SceneError(file, at, "the resource \"" + path + "\" could not be loaded");
  auto* tex = dynamic_cast<Texture*>(o);
  // A path to some other kind of asset, such as another material, loads but is refused here.
  if (!tex) {
    throw SceneError(file, at,
                     "the resource \"" + path + "\" is a " + o->typeName() + ", not a texture");
  }
  return tex;
}

}  // namespace

MaterialFile ReadMaterialFile(const std::string& filePath) {
  // Has to be in place before ReadTexture runs, or a material naming itself would go unnoticed.
  InProgress guard(filePath);
  const nlohmann::json doc = ReadJsonFile(filePath, filePath);
  if (!doc.is_object()) {
    throw SceneError(filePath, "", "expected a material object, got " + JsonKind(doc));
  }
  RejectUnknownKeys(doc, filePath, "", {"mainTexture", "mainTextureScale", "renderQueue", "color"},
                    "a material");
  MaterialFile m;
  ReadValue(doc, "mainTextureScale", m.mainTextureScale, filePath);
  ReadValue(doc, "renderQueue", m.renderQueue, filePath);
  ReadValue(doc, "color", m.color, filePath);
  if (doc.contains("mainTexture")) m.mainTexture = ReadTexture(doc["mainTexture"], filePath);
  return m;
}

Material* CreateMaterial(const MaterialFile& file, const std::string& resourcePath) {
  // The name is the last path segment: "props/crate" gives "crate", and a path without a slash is
  // used whole.
  const size_t slash = resourcePath.rfind('/');
  Material* m =
      Material::Create(slash == std::string::npos ? resourcePath : resourcePath.substr(slash + 1));
  // The new material has no owner yet, so this change of texture is not traced.
  m->set_mainTexture(file.mainTexture);
  m->set_mainTextureScale(file.mainTextureScale);
  m->set_renderQueue(file.renderQueue);
  m->set_color(file.color);
  return m;
}

void RegisterMaterialLoader() {
  Resources::RegisterLoader(
      ".mat", [](const std::string& filePath, const std::string& resourcePath) {
        return static_cast<Object*>(CreateMaterial(ReadMaterialFile(filePath), resourcePath));
      });
}

}  // namespace engine
