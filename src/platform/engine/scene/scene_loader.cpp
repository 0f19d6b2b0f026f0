/*
 * Builds live game objects from scene and prefab JSON, and checks whole projects by loading them
 * the same way. A FileLoader handles one file in two passes: the first creates objects and
 * components and reads their fields, the second runs the deferred steps that connect object
 * references. SceneLoader::State holds what outlives a single file, such as the prefab cache, and
 * asks for further FileLoaders when a reference names a prefab. Each load is bracketed by a batch
 * of the current Player, and a failed load destroys its own objects before closing that batch.
 * CheckProject sets checkMode, which discards each scene after inspection and collects messages
 * across files.
 */
#include "platform/engine/scene/scene_loader.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <system_error>

#include "platform/engine/core/engine_components.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/core/player.h"
#include "platform/engine/core/transform.h"
#include "platform/engine/render/material_file.h"
#include "platform/engine/resources/resources.h"
#include "platform/engine/scene/scene_types.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

// Held through a shared_ptr, because the callback that Install hands to the player uses it as well
// and may outlive the SceneLoader.
struct SceneLoader::State {
  Project project;
  bool checkMode = false;  // validating a project: video files must exist, nothing stays
  // Sets, so that a name used by many fields counts once; CheckProject reports their sizes.
  std::set<std::string> resourcesSeen;
  std::set<std::string> videosSeen;
  SceneLoader::VideoFileCheck checkVideo;          // opens a video file; none: existence is enough
  // Keeps the verdict on a refused video, so that a later field naming it fails too without the
  // file being opened again.
  std::map<std::string, std::string> videoFaults;  // by name, for files opened and refused
  // What a check found in loaded scenes beyond their syntax (SceneError's format).
  std::vector<std::string> checkErrors;
  std::vector<std::string> checkWarnings;
  // Prefabs by name; a Ref tests false once its Player has gone.
  std::map<std::string, Ref<GameObject>> prefabs;

  std::vector<GameObject*> LoadSceneDocument(const json& doc, const std::string& file);
  void LoadLevel(int buildIndex);
  // Throws FieldError for a name that names no prefab, SceneError for a
  // mistake inside the prefab's file.
  GameObject* Prefab(const std::string& name);
};

namespace {

bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

// A deferred step with the position of the field it fills.
struct Deferred {
  // Copies taken when the step is deferred; by the time it runs, the loader has moved on to other
  // fields.
  std::string pointer;
  std::string field;
  std::function<void()> step;
};

// Builds the objects of one file (a scene or a prefab) and resolves the
// references among them. The file's objects are its own: a path in a
// reference starts at one of this file's root objects.
class FileLoader final : public LoadContext {
 public:
  FileLoader(SceneLoader::State& state, std::string file, bool prefab)
      : state_(state), file_(std::move(file)), prefab_(prefab) {}

  void BuildScene(const json& doc) {
    if (!doc.is_object())
      Fail("", "expected a scene object {\"objects\": [...]}, got " + JsonKind(doc));
    RejectUnknownKeys(doc, file_, "", {"objects"}, "a scene file");
    if (!doc.contains("objects")) Fail("", "a scene file needs \"objects\": [...]");
    const json& objects = doc["objects"];
    if (!objects.is_array())
      Fail("/objects", "expected an array of objects, got " + JsonKind(objects));
    for (size_t i = 0; i < objects.size(); ++i)
      BuildObject(objects[i], PointerTo("/objects", i), nullptr);
  }

  // The whole document is one object entry, so pointers in a prefab start at the top, as in
  // "/components/0".
  GameObject* BuildPrefab(const json& doc) { return BuildObject(doc, "", nullptr); }

  void ResolveReferences() {
    // By index: a step may not add steps to this file, but stay safe if it does.
    for (size_t i = 0; i < deferred_.size(); ++i) {
      // A copy, because a push_back during the step could move the vector's storage and with it
      // the function that is running.
      Deferred d = deferred_[i];
      try {
        d.step();
      } catch (const FieldError& e) {
        Fail(d.pointer + e.where(), "field \"" + d.field + "\": " + e.what());
      } catch (const SceneError&) {
        // Comes from another file, such as a prefab that the step loaded, and already names its
        // position there. Without this clause the handler below would catch it, as SceneError is a
        // std::exception, and blame this file's field.
        throw;
      } catch (const std::exception& e) {
        Fail(d.pointer, "field \"" + d.field + "\": " + e.what());
      }
    }
    deferred_.clear();
  }

  // What a check asks beyond the file's syntax, of every component built:
  // required fields set and fixed resources present (errors), documented
  // expectations met (warnings). Runs on the loaded objects before they wake.
  void CheckComponents(std::vector<std::string>& errors, std::vector<std::string>& warnings) {
    // built_ is filled only in check mode, so outside a check this loop has nothing to visit.
    for (const BuiltComponent& b : built_) {
      const Component* c = b.component.lock();
      if (!c) continue;
      const ComponentType& type = *b.type;
      for (const FieldInfo& f : type.fields) {
        // A required field without an isSet test is passed over, as there is nothing to ask.
        if (!f.required || !f.isSet || f.isSet(*c)) continue;
        // The SceneError is made only for its message format and is not thrown, so one pass
        // collects the faults of all components.
        errors.push_back(SceneError(file_, PointerTo(PointerTo(b.pointer, "fields"), f.name),
                                    type.name + "." + f.name + " must be set (" + f.typeName + ")")
                             .what());
      }
      for (const FixedResource& r : type.resources) {
        if (r.present()) continue;
        errors.push_back(SceneError(file_, b.pointer,
                                    type.name + " loads the " + r.kind + " \"" + r.path +
                                        "\" by its fixed name, and resources/ has no such " +
                                        r.kind)
                             .what());
      }
      for (const auto& expectation : type.expectations) {
        // An expectation answers with empty text when it is met, otherwise with what is amiss.
        const std::string amiss = expectation(*c);
        if (!amiss.empty())
          warnings.push_back(SceneError(file_, b.pointer, type.name + ": " + amiss).what());
      }
    }
  }

  // Destroys every object this file created (children go with their roots).
  void DestroyAll() {
    // Last created goes first. A root that has already been destroyed locks to null and is
    // skipped.
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it)
      if (GameObject* go = it->lock()) Object::DestroyImmediate(go);
    roots_.clear();
  }

  std::vector<GameObject*> roots() const {
    std::vector<GameObject*> out;
    for (const Ref<GameObject>& r : roots_)
      if (GameObject* go = r.lock()) out.push_back(go);
    return out;
  }

  // --- LoadContext ---
  GameObject* ResolveObject(const json& ref) override {
    if (ref.is_string()) return FindPath(ref.get<std::string>());
    if (ref.is_object()) {
      // Exactly one key is accepted, so {"prefab": "x", "name": "y"} is refused instead of
      // ignoring a part. The test also guards the lookup below, since operator[] on a const json
      // needs the key to exist.
      if (ref.size() != 1 || !ref.contains("prefab")) {
        throw FieldError("an object reference is a path or {\"prefab\": name}, got " + ref.dump());
      }
      const json& name = ref["prefab"];
      if (!name.is_string()) throw FieldError("expected a prefab name, got " + JsonKind(name));
      // May read another file, with a FileLoader of its own, while this one is still resolving.
      return state_.Prefab(name.get<std::string>());
    }
    throw FieldError("expected an object path or {\"prefab\": name}, got " + JsonKind(ref));
  }

  Object* ResolveAsset(const std::string& path) override {
    if (path.empty()) throw FieldError("an empty resource path (null leaves the reference empty)");
    if (!IsContainedRelativePath(path)) {
      throw FieldError("the resource path \"" + path + "\" reaches outside the project");
    }
    // Noted before the load is tried, so a resource that fails to load is counted too.
    state_.resourcesSeen.insert(path);
    if (Object* o = Resources::Load(path)) return o;
    // Loading has failed by now; the rest only finds the most precise reason, from no file at all,
    // through a mistake inside a material, to a general failure.
    const std::string file = Resources::ResolveFile(path);
    if (file.empty()) throw FieldError("no resource \"" + path + "\" in resources/");
    // A material file's own mistake names the material file and its position.
    if (fs::path(file).extension() == ".mat") ReadMaterialFile(file);
    throw FieldError("the resource \"" + path + "\" (" + fs::path(file).filename().string() +
                     ") could not be loaded");
  }

  void Defer(std::function<void()> step) override {
    // The position is put together now, from the current field and the open array elements: field
    // "/objects/0/components/1/fields/targets" with index 2 open gives that pointer plus "/2".
    std::string pointer = fieldPointer_;
    for (size_t i : indices_) pointer += "/" + std::to_string(i);
    deferred_.push_back({std::move(pointer), fieldName_, std::move(step)});
  }
  void PushIndex(size_t index) override { indices_.push_back(index); }
  void PopIndex() override {
    if (!indices_.empty()) indices_.pop_back();
  }

 private:
  [[noreturn]] void Fail(const std::string& pointer, const std::string& reason) const {
    throw SceneError(file_, pointer, reason);
  }

  // Reads one value of an object or component entry with a field codec.
  template <class V>
  void ReadValue(const json& value, const std::string& pointer, V& out) {
    try {
      FieldCodec<V>::Read(value, out, *this);
    } catch (const FieldError& e) {
      // The codec knows only the place below its value, so the two pointers are joined:
      // "/objects/0/position" and "/1" name the second number of the position.
      Fail(pointer + e.where(), WithKind(e, value));
    }
  }

  // "expected ..." gets what the file holds in that place.
  static std::string WithKind(const FieldError& e, const json& value) {
    std::string reason = e.what();
    if (!StartsWith(reason, "expected")) return reason;
    try {
      // For the value [1, "x", 3] and the place "/1" this names the kind of "x", a string, and not
      // that of the array. at() throws when the place does not exist, and the reason then stays as
      // the codec wrote it.
      const json& at = e.where().empty() ? value : value.at(json::json_pointer(e.where()));
      reason += ", got " + JsonKind(at);
    } catch (const std::exception&) {
    }
    return reason;
  }

  // Creates one object, then its components, then its children by recursion. The order of the
  // steps matters, since the prefab mark, the parent and the active state must be settled before
  // the first component is added.
  GameObject* BuildObject(const json& j, const std::string& ptr, Transform* parent, int depth = 0) {
    if (!j.is_object()) Fail(ptr, "expected an object entry, got " + JsonKind(j));
    // A root has depth 0, so 200 levels (depths 0 to 199) pass and the next one fails.
    if (depth >= kMaxDepth) {
      Fail(ptr, "objects nested more than " + std::to_string(kMaxDepth) + " levels deep");
    }
    RejectUnknownKeys(j, file_, ptr,
                      {"name", "tag", "layer", "active", "position", "rotation", "scale",
                       "components", "children"},
                      "an object");
    std::string name = "GameObject";
    if (j.contains("name")) ReadValue(j["name"], PointerTo(ptr, "name"), name);

    GameObject* go = GameObject::Create(name);
    // Prefab objects are marked before anything is added, so nothing of them wakes.
    if (prefab_) go->MarkPrefab();
    // Done before any further value is read. If a later step throws, DestroyAll can reach the
    // object, either as a root or through its parent.
    if (parent) {
      go->transform()->SetParent(parent, false);
    } else {
      roots_.push_back(go);
    }

    if (j.contains("active")) {
      bool active = true;
      ReadValue(j["active"], PointerTo(ptr, "active"), active);
      // Before its components: an inactive object's behaviours wait for activation.
      if (!active) go->SetActive(false);
    }
    if (j.contains("tag")) {
      std::string tag;
      ReadValue(j["tag"], PointerTo(ptr, "tag"), tag);
      if (tag.empty()) Fail(PointerTo(ptr, "tag"), "a tag may not be empty");
      go->set_tag(tag);
    }
    if (j.contains("layer")) {
      int layer = 0;
      ReadValue(j["layer"], PointerTo(ptr, "layer"), layer);
      if (layer < 0 || layer > 31) Fail(PointerTo(ptr, "layer"), "expected a layer from 0 to 31");
      go->set_layer(layer);
    }
    // Each of the three is set only when its key is present; otherwise the transform keeps what it
    // was created with.
    Transform* t = go->transform();
    if (j.contains("position")) {
      Vector3 v;
      ReadValue(j["position"], PointerTo(ptr, "position"), v);
      t->set_localPosition(v);
    }
    if (j.contains("rotation")) {
      Quaternion q;
      ReadValue(j["rotation"], PointerTo(ptr, "rotation"), q);
      t->set_localRotation(q);
    }
    if (j.contains("scale")) {
      Vector3 v;
      ReadValue(j["scale"], PointerTo(ptr, "scale"), v);
      t->set_localScale(v);
    }
    // Components come before children, so creation runs from parent to child, and the batch wakes
    // behaviours in creation order.
    if (j.contains("components")) {
      const std::string at = PointerTo(ptr, "components");
      const json& list = j["components"];
      if (!list.is_array()) Fail(at, "expected an array of components, got " + JsonKind(list));
      for (size_t i = 0; i < list.size(); ++i) BuildComponent(*go, list[i], PointerTo(at, i));
    }
    if (j.contains("children")) {
      const std::string at = PointerTo(ptr, "children");
      const json& list = j["children"];
      if (!list.is_array()) Fail(at, "expected an array of objects, got " + JsonKind(list));
      for (size_t i = 0; i < list.size(); ++i) BuildObject(list[i], PointerTo(at, i), t, depth + 1);
    }
    return go;
  }

  // Everything that can be judged from the JSON and the registered type is checked before the
  // component is added, so a misspelt field name fails without creating it.
  void BuildComponent(GameObject& go, const json& j, const std::string& ptr) {
    if (!j.is_object()) Fail(ptr, "expected a component entry, got " + JsonKind(j));
    RejectUnknownKeys(j, file_, ptr, {"type", "enabled", "fields"}, "a component");
    if (!j.contains("type")) Fail(ptr, "a component needs a \"type\"");
    std::string typeName;
    ReadValue(j["type"], PointerTo(ptr, "type"), typeName);
    const ComponentType* type = ComponentRegistry::Instance().Find(typeName);
    if (!type) Fail(PointerTo(ptr, "type"), "unknown component type \"" + typeName + "\"");
    if (!type->add) {
      Fail(PointerTo(ptr, "type"),
           "the component type \"" + typeName + "\" cannot be added to an object");
    }

    const std::string fieldsAt = PointerTo(ptr, "fields");
    // Points into the parsed document, which the caller keeps alive for the whole build. It stays
    // null when the entry has no "fields", and the component then keeps its defaults.
    const json* fields = nullptr;
    if (j.contains("fields")) {
      fields = &j["fields"];
      if (!fields->is_object()) {
        Fail(fieldsAt, "expected an object of field values, got " + JsonKind(*fields));
      }
      for (const auto& item : fields->items()) {
        // All names are checked up front, because the reading loop at the end goes by the declared
        // fields and would pass over an unknown key in silence.
        if (type->FindField(item.key())) continue;
        std::string known;
        for (const FieldInfo& f : type->fields) known += (known.empty() ? "" : ", ") + f.name;
        Fail(PointerTo(fieldsAt, item.key()),
             "unknown field \"" + item.key() + "\" of " + typeName +
                 (known.empty() ? " (it has no fields)" : " (fields: " + known + ")"));
      }
    }
    bool enabled = true;
    const bool hasEnabled = j.contains("enabled");
    if (hasEnabled) ReadValue(j["enabled"], PointerTo(ptr, "enabled"), enabled);

    Component* c = nullptr;
    try {
      c = type->add(go);
    } catch (const std::exception& e) {
      Fail(ptr, "cannot add " + typeName + ": " + e.what());
    }
    // Even "enabled": true is refused on a component without the flag, as the key alone is the
    // mistake. The flag is set before the fields are read.
    if (hasEnabled) {
      auto* flagged = dynamic_cast<EnabledComponent*>(c);
      if (!flagged) Fail(PointerTo(ptr, "enabled"), typeName + " has no enabled flag");
      flagged->set_enabled(enabled);
    }
    // Only a check needs this list. Each entry keeps the component's own pointer, from which
    // CheckComponents builds the positions of its messages.
    if (state_.checkMode) built_.push_back({c, type, ptr});
    if (!fields) return;
    // Declared order, whatever the order in the file.
    for (const FieldInfo& f : type->fields) {
      if (fields->contains(f.name))
        ReadField(*c, f, (*fields)[f.name], PointerTo(fieldsAt, f.name));
    }
  }

  void ReadField(Component& c, const FieldInfo& f, const json& value, const std::string& ptr) {
    // Defer reads these three members to label its step, so they are set before the codec runs.
    // One set is enough, as a prefab loaded meanwhile has its own FileLoader.
    fieldPointer_ = ptr;
    fieldName_ = f.name;
    indices_.clear();
    try {
      if (f.video) CheckVideo(value);
      f.read(c, value, *this);
    } catch (const FieldError& e) {
      Fail(ptr + e.where(), "field \"" + f.name + "\" (" + f.typeName + "): " + WithKind(e, value));
    } catch (const SceneError&) {
      // Already names the file at fault, for instance a material file, so it passes unchanged.
      throw;
    } catch (const std::exception& e) {
      Fail(ptr, "field \"" + f.name + "\" (" + f.typeName + "): " + e.what());
    }
  }

  // A video name stays inside videos/; a check also wants the file there. An
  // empty name is left to the component, which reports it when it runs.
  void CheckVideo(const json& value) {
    // Runs before the codec, so the value's type has not been checked yet.
    if (!value.is_string()) return;  // the field's codec reports it
    const std::string name = value.get<std::string>();
    if (name.empty()) return;
    if (!IsContainedRelativePath(name)) {
      throw FieldError("the video name \"" + name +
                       "\" reaches outside the project's videos/ folder");
    }
    if (!state_.checkMode) return;
    const std::string file = state_.project.VideoFile(name);
    // True only for the first use of the name. The name is recorded before the file is looked for,
    // so missing videos are counted as well.
    const bool first = state_.videosSeen.insert(name).second;
    if (!state_.project.ContainsFile(file)) {
      throw FieldError("no video file \"videos/" + name + "\" in the project");
    }
    if (!state_.checkVideo) return;
    std::string reason;
    // A broken video named in two scenes is opened once, but both scenes report it: the second use
    // skips the opening and finds the stored fault below.
    if (first && !state_.checkVideo(file, reason)) state_.videoFaults[name] = reason;
    if (auto fault = state_.videoFaults.find(name); fault != state_.videoFaults.end()) {
      throw FieldError("the video file \"videos/" + name + "\" cannot be played: " + fault->second);
    }
  }

  // A path "Root/Child/Grandchild" from one of this file's root objects. Two
  // objects with the same name where the path passes make it ambiguous.
  GameObject* FindPath(const std::string& path) {
    if (path.empty()) throw FieldError("an empty object path (null leaves the reference empty)");
    // Only this file's roots are searched, so objects of other loaded scenes cannot match.
    std::vector<GameObject*> candidates = roots();
    GameObject* current = nullptr;
    std::string walked;
    size_t start = 0;
    // One round for each name. For "Root/Arm" the first round takes "Root" (slash at 4) from the
    // roots, makes its children the candidates and continues at 5; the second finds no slash and
    // returns "Arm".
    while (true) {
      const size_t slash = path.find('/', start);
      const std::string segment =
          path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
      // Catches "/Root" and "Root//Arm", and also "Root/": there the last round starts at the end
      // of the text, where substr gives an empty string.
      if (segment.empty())
        throw FieldError("the object path \"" + path + "\" has an empty name in it");
      // Collects all matches instead of stopping at the first, as more than one is an error. Equal
      // names elsewhere in the hierarchy do no harm.
      std::vector<GameObject*> matches;
      for (GameObject* go : candidates)
        if (go->name() == segment) matches.push_back(go);
      // `current` is null only in the first round, when the candidates are still the roots.
      const std::string where =
          current ? "under \"" + walked + "\"" : std::string("at the root of the file");
      if (matches.empty()) {
        throw FieldError("no object \"" + path + "\": no object named \"" + segment + "\" " +
                         where);
      }
      if (matches.size() > 1) {
        throw FieldError("the object path \"" + path +
                         "\" is ambiguous: " + std::to_string(matches.size()) +
                         " objects named \"" + segment + "\" " + where);
      }
      current = matches.front();
      walked += (walked.empty() ? "" : "/") + segment;
      if (slash == std::string::npos) return current;
      candidates.clear();
      for (Transform* child : current->transform()->children())
        candidates.push_back(child->gameObject());
      start = slash + 1;
    }
  }

  // Deep enough for any scene, shallow enough for the stack.
  static constexpr int kMaxDepth = 200;

  // The loader is a local of a State method, so the State outlives it.
  SceneLoader::State& state_;
  std::string file_;
  bool prefab_;
  // Children are not listed; they are reached through their parents.
  std::vector<Ref<GameObject>> roots_;
  std::vector<Deferred> deferred_;
  struct BuiltComponent {
    Ref<Component> component;
    const ComponentType* type;
    std::string pointer;
  };
  std::vector<BuiltComponent> built_;  // in a check: what CheckComponents looks at
  std::string fieldPointer_;
  std::string fieldName_;
  // Outermost array first: element 2 of element 1 gives "/1/2".
  std::vector<size_t> indices_;
};

}  // namespace

// --- State ---

std::vector<GameObject*> SceneLoader::State::LoadSceneDocument(const json& doc,
                                                               const std::string& file) {
  Player& player = Player::Current();
  FileLoader loader(*this, file, false);
  // Holds back waking until the references are connected, so that no Awake sees a half-filled
  // field. Every way out of this function must close the batch.
  player.BeginBatch();
  try {
    loader.BuildScene(doc);
    loader.ResolveReferences();
  } catch (...) {
    // Must come before EndBatch, which would otherwise wake the objects of a file that failed.
    loader.DestroyAll();
    player.EndBatch();
    throw;
  }
  std::vector<GameObject*> roots = loader.roots();
  // A check keeps nothing: destroyed before the batch closes, nothing wakes.
  if (checkMode) {
    // Must run before DestroyAll; afterwards the component references test empty and nothing would
    // be checked.
    loader.CheckComponents(checkErrors, checkWarnings);
    loader.DestroyAll();
    roots.clear();
  }
  player.EndBatch();  // Awake and OnEnable, in creation order
  return roots;
}

void SceneLoader::State::LoadLevel(int buildIndex) {
  // Checked while the index is still signed, as the cast below would turn -1 into a huge number.
  // This is an out_of_range and not a SceneError, since the caller is wrong and not a file.
  if (buildIndex < 0 || buildIndex >= project.sceneCount()) {
    throw std::out_of_range("no scene with build index " + std::to_string(buildIndex) +
                            " (the build list has " + std::to_string(project.sceneCount()) + ")");
  }
  const std::string& scene = project.scenes()[static_cast<size_t>(buildIndex)];
  const std::string file = project.FilePath(scene);
  LoadSceneDocument(ReadJsonFile(file, file), file);
}

// Returns the cached prefab or loads it from its file. A name may include folders: "enemies/boss"
// is read from prefabs/enemies/boss.json.
GameObject* SceneLoader::State::Prefab(const std::string& name) {
  if (!IsContainedRelativePath(name)) {
    throw FieldError("the prefab name \"" + name +
                     "\" reaches outside the project's prefabs/ folder");
  }
  if (auto it = prefabs.find(name); it != prefabs.end()) {
    // An entry is used only while its object is alive and still marked as a prefab; otherwise it
    // is dropped and the file is read again.
    if (GameObject* go = it->second.lock(); go && go->isPrefab()) return go;
    prefabs.erase(it);
  }
  const std::string relative = project.PrefabRelativePath(name);
  const std::string file = project.FilePath(relative);
  if (!project.ContainsFile(file)) {
    throw FieldError("no prefab \"" + name + "\" (" + relative + ") in the project");
  }
  // Read before the batch opens, so a syntax error leaves nothing to undo.
  const json doc = ReadJsonFile(file, file);
  Player& player = Player::Current();
  FileLoader loader(*this, file, true);
  // Often nested in the batch of the scene or prefab whose reference asked for this one.
  player.BeginBatch();
  GameObject* root = nullptr;
  try {
    root = loader.BuildPrefab(doc);
    // Cached before its references resolve, so that it may refer to itself.
    prefabs[name] = root;
    // Prefabs that name each other end here too: loading A loads B, and B's reference back finds A
    // in the map instead of loading it again.
    loader.ResolveReferences();
  } catch (...) {
    // Removes the entry made above, so the next request reads the file again and reports the
    // mistake anew.
    prefabs.erase(name);
    loader.DestroyAll();
    player.EndBatch();
    throw;
  }
  player.EndBatch();
  return root;
}

// --- SceneLoader ---

SceneLoader::SceneLoader(Project project) : state_(std::make_shared<State>()) {
  state_->project = std::move(project);
  // Files name component types as text, so the engine's own types are registered before anything
  // can be loaded.
  RegisterEngineComponents();
}

const Project& SceneLoader::project() const {
  return state_->project;
}

std::vector<GameObject*> SceneLoader::LoadScene(const std::string& scenePath) {
  // Any scene inside the project may be loaded, listed in project.json or not. A refused path is
  // not joined to the root; the error names the project folder instead.
  if (!IsContainedRelativePath(scenePath)) {
    throw SceneError(state_->project.root(), "",
                     "the scene path \"" + scenePath + "\" reaches outside the project");
  }
  const std::string file = state_->project.FilePath(scenePath);
  if (!state_->project.ContainsFile(file)) throw SceneError(file, "", "no scene file here");
  return state_->LoadSceneDocument(ReadJsonFile(file, file), file);
}

std::vector<GameObject*> SceneLoader::LoadSceneText(const std::string& text,
                                                    const std::string& fileName) {
  // No file is opened here; fileName only labels the messages.
  return state_->LoadSceneDocument(ParseJsonText(text, fileName), fileName);
}

void SceneLoader::LoadLevel(int buildIndex) {
  state_->LoadLevel(buildIndex);
}

GameObject* SceneLoader::LoadPrefab(const std::string& name) {
  try {
    return state_->Prefab(name);
  } catch (const FieldError& e) {
    // A FieldError carries no file, so it is reported against the file that the prefab would have.
    // A SceneError from inside the prefab is not caught here and keeps its own position.
    throw SceneError(state_->project.FilePath(state_->project.PrefabRelativePath(name)), "",
                     e.what());
  }
}

void SceneLoader::Install(Player& player) {
  // The callback holds the shared state and not `this`, so levels can still be loaded after this
  // SceneLoader is gone.
  std::shared_ptr<State> state = state_;
  player.SetSceneLoader([state](int buildIndex) { state->LoadLevel(buildIndex); },
                        state_->project.sceneCount());
}

ProjectCheck SceneLoader::CheckProject(const std::string& folder, VideoFileCheck checkVideo) {
  ProjectCheck report;
  Project project;
  try {
    project = Project::Load(folder);
  } catch (const SceneError& e) {
    // Nothing more can be checked without a readable project, so the report ends with this single
    // error.
    report.errors.push_back(e.what());
    return report;
  }

  // Loading needs a current Player. A running one is used only if it plays this same folder;
  // otherwise a temporary one is made, which lives until the check returns.
  std::unique_ptr<Player> own;
  if (Player* current = Player::CurrentOrNull()) {
    std::error_code same;
    // With the error_code, a folder that cannot be compared counts as a different one.
    if (!fs::equivalent(current->options().projectPath, project.root(), same)) {
      throw std::logic_error("a project check needs its own player: another project is running");
    }
  } else {
    PlayerOptions options;
    options.projectPath = project.root();
    own = std::make_unique<Player>(options);
  }

  // A loader of its own, so that check mode does not affect loaders in use elsewhere.
  SceneLoader loader(project);
  loader.state_->checkMode = true;
  loader.state_->checkVideo = std::move(checkVideo);
  std::set<std::string> seen;
  // Runs one step and turns an exception into a report entry, so that a broken file does not end
  // the check. Errors other than SceneError carry no file, so the name is put in front.
  auto record = [&](const std::string& file, const std::function<void()>& step) {
    std::string message;
    try {
      step();
      return;
    } catch (const SceneError& e) {
      message = e.what();
    } catch (const std::exception& e) {
      message = file + ": " + e.what();
    }
    // A broken prefab is reported once, however many scenes refer to it.
    if (seen.insert(message).second) report.errors.push_back(message);
  };

  for (const std::string& scene : project.scenes()) {
    record(project.FilePath(scene), [&] { loader.LoadScene(scene); });
    // Counts the scenes tried, those that failed included.
    ++report.scenes;
    // Moved out and cleared after each scene, because the same state collects for the next one. If
    // the load threw, CheckComponents did not run and only the load error is reported.
    for (std::string& e : loader.state_->checkErrors)
      if (seen.insert(e).second) report.errors.push_back(std::move(e));
    for (std::string& w : loader.state_->checkWarnings) report.warnings.push_back(std::move(w));
    loader.state_->checkErrors.clear();
    loader.state_->checkWarnings.clear();
  }

  std::vector<std::string> prefabNames;
  const fs::path prefabRoot = fs::path(project.root()) / "prefabs";
  std::error_code ec;
  if (fs::is_directory(prefabRoot, ec)) {
    // Stepped by hand with an error_code, since a range-for would throw on a folder that cannot be
    // read. Such an error ends the walk.
    for (fs::recursive_directory_iterator it(prefabRoot, ec), end; !ec && it != end;
         it.increment(ec)) {
      if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
      std::string relative = it->path().lexically_relative(prefabRoot).generic_string();
      // Cuts the five characters of ".json": "enemies/boss.json" becomes "enemies/boss", the form
      // that Prefab expects.
      prefabNames.push_back(relative.substr(0, relative.size() - 5));
    }
  }
  // Directory order is unspecified; sorting gives the same report on each run.
  std::sort(prefabNames.begin(), prefabNames.end());
  for (const std::string& name : prefabNames) {
    // Also covers prefabs that no scene refers to. One that a scene has loaded comes from the
    // cache; a broken one is read again, and its repeated message is filtered out by `seen`.
    record(project.PrefabFile(name), [&] { loader.LoadPrefab(name); });
    ++report.prefabs;
  }

  // Unlike scene objects, prefabs stay alive between the files of a check. They are destroyed
  // here, while the player still exists, so that a running player keeps nothing from the check.
  for (auto& [name, prefab] : loader.state_->prefabs)
    if (GameObject* go = prefab.lock()) Object::DestroyImmediate(go);
  loader.state_->prefabs.clear();
  report.resources = static_cast<int>(loader.state_->resourcesSeen.size());
  report.videos = static_cast<int>(loader.state_->videosSeen.size());
  return report;
}

}  // namespace engine
