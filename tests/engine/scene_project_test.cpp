// project.json, validating a whole project without running it, and material
// files.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "engine/scene_probe.h"
#include "platform/engine/core/application.h"
#include "platform/engine/core/player.h"
#include "platform/engine/core/transform.h"
#include "platform/engine/resources/text_asset.h"
#include "platform/engine/scene/scene_loader.h"
#include "platform/engine/scene/scene_types.h"

namespace fs = std::filesystem;
using engine::GameObject;
using engine::Player;
using engine::Project;
using engine::SceneError;
using engine::SceneLoader;
using enginetest::SceneProbe;

namespace {

// A project folder made of the given files, removed afterwards.
class TempProject {
 public:
  // The keys are paths relative to the project folder, the values the text of each file. Folders
  // in between are made as needed.
  explicit TempProject(const std::map<std::string, std::string>& files) {
    // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and pattern
    // holds the real folder name afterwards.
    std::string pattern = (fs::temp_directory_path() / "scene-project-XXXXXX").string();
    // A throw here leaves nothing behind: no folder exists yet, and the destructor does not run
    // for an object whose constructor failed.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    root_ = pattern;
    for (const auto& [name, text] : files) {
      fs::create_directories((fs::path(root_) / name).parent_path());
      // Binary mode writes the text byte for byte, which the line and column checks rely on. The
      // temporary stream closes at the end of the statement, so the file is complete before
      // anything reads it.
      std::ofstream(fs::path(root_) / name, std::ios::binary) << text;
    }
  }
  ~TempProject() {
    std::error_code ec;
    // The form with an error code reports failure without throwing, since an exception that leaves
    // a destructor ends the program.
    fs::remove_all(root_, ec);
  }
  const std::string& root() const { return root_; }
  // Joins with a plain slash, because the tests compare whole error messages that begin with this
  // path.
  std::string Path(const std::string& relative) const { return root_ + "/" + relative; }

 private:
  std::string root_;
};

// The smallest scene used here: one object without components.
const char* kScene = R"({"objects": [{"name": "A"}]})";

// One mistake in project.json and the message it must give. The folder's path differs on each run,
// so the message holds only the part after it.
struct BadProject {
  const char* what;
  std::string projectJson;  // empty: no project.json at all
  std::string message;      // after "ROOT/project.json"
};

class ProjectFileMistake : public ::testing::TestWithParam<BadProject> {};

TEST_P(ProjectFileMistake, ReportsFilePositionAndReason) {
  // The scene file is present in every case, so the only thing wrong is project.json or what it
  // names.
  std::map<std::string, std::string> files = {{"scenes/main.json", kScene}};
  if (!GetParam().projectJson.empty()) files["project.json"] = GetParam().projectJson;
  TempProject p(files);
  try {
    Project::Load(p.root());
    // Reached only if Load accepted the mistake. FAIL returns from the test, and the streamed text
    // says which case it was.
    FAIL() << "no error for " << GetParam().what;
  } catch (const SceneError& e) {
    // Compares the whole text, so a change of wording in the loader has to be made in the table as
    // well.
    EXPECT_EQ(std::string(e.what()), p.Path("project.json") + GetParam().message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Mistakes, ProjectFileMistake,
    ::testing::Values(
        BadProject{"no project.json", "", ": the project folder has no project.json"},
        BadProject{"bad JSON", "{\"name\": \"P\",\n \"scenes\": [\"scenes/main.json\"",
                   ":2:31: syntax error while parsing array - unexpected end of input; expected "
                   "']'"},
        BadProject{"a number beyond a double",
                   "{\"name\": \"P\",\n \"scenes\": [\"scenes/main.json\"], \"x\": 1e400}",
                   ":2:39: the number 1e400 is beyond the range of a double"},
        BadProject{"missing scene",
                   R"({"name": "P", "scenes": ["scenes/main.json", "scenes/gone.json"]})",
                   ": at /scenes/1: no scene file \"scenes/gone.json\" in the project"},
        BadProject{"escaping scene path", R"({"name": "P", "scenes": ["../main.json"]})",
                   ": at /scenes/0: the scene path \"../main.json\" reaches outside the project"},
        BadProject{"absolute scene path", R"({"name": "P", "scenes": ["/etc/hostname"]})",
                   ": at /scenes/0: the scene path \"/etc/hostname\" reaches outside the project"},
        BadProject{"empty build list", R"({"name": "P", "scenes": []})",
                   ": at /scenes: the build list holds no scene"},
        BadProject{"scene path not a string", R"({"name": "P", "scenes": [0]})",
                   ": at /scenes/0: expected a scene path, got an integer"},
        BadProject{"missing name", R"({"scenes": ["scenes/main.json"]})", ": missing \"name\""},
        BadProject{"unknown key", R"({"name": "P", "scenes": ["scenes/main.json"], "scene": 1})",
                   ": at /scene: unknown key \"scene\" in project.json (known: name, scenes)"}));

TEST(Project, ReadsNameAndBuildList) {
  // The slash at the end must not survive into root(), or paths built from it would hold two.
  Project p = Project::Load(enginetest::FixturePath("basic") + "/");
  EXPECT_EQ(p.name(), "Basic");
  EXPECT_EQ(p.root(), enginetest::FixturePath("basic"));
  // The order counts, because a scene's position in this list is its level index: LoadLevel(1)
  // loads the second entry.
  EXPECT_EQ(p.scenes(), (std::vector<std::string>{"scenes/main.json", "scenes/second.json"}));
}

TEST(Project, MissingFolderIsReported) {
  try {
    Project::Load("/nonexistent/project");
    FAIL();
  } catch (const SceneError& e) {
    EXPECT_EQ(std::string(e.what()), "/nonexistent/project: no project folder here");
  }
}

TEST(ProjectCheck, ValidProjectPassesWithoutRunningAnything) {
  // Without it the check would report SceneProbe as an unknown component type.
  SceneProbe::Register();
  SceneProbe::Journal().clear();
  engine::ProjectCheck check = SceneLoader::CheckProject(enginetest::FixturePath("basic"));
  // The first error is added to the failure text. The test for empty is needed because front() of
  // an empty vector is undefined.
  EXPECT_TRUE(check.ok()) << (check.errors.empty() ? "" : check.errors.front());
  EXPECT_EQ(check.scenes, 2);
  EXPECT_EQ(check.prefabs, 1);
  EXPECT_EQ(check.resources, 3);  // materials/video, textures/poster, notes
  EXPECT_EQ(check.videos, 1);
  EXPECT_TRUE(SceneProbe::Journal().empty()) << "a behaviour woke during a check";
  // The check has to work without a player, and must not leave one behind.
  EXPECT_EQ(Player::CurrentOrNull(), nullptr);
}

TEST(ProjectCheck, ReportsEachBrokenFileOnce) {
  SceneProbe::Register();
  SceneProbe::Journal().clear();
  // Scene a names a missing video and a broken prefab, scene b a broken material. The prefab and
  // the material are each reported under their own file and not under the scene that uses them, so
  // three files give three errors.
  TempProject p({
      {"project.json", R"({"name": "Broken", "scenes": ["scenes/a.json", "scenes/b.json"]})"},
      {"scenes/a.json", R"({"objects": [{"name": "A", "components": [{"type": "SceneProbe",
          "fields": {"videoPath": "gone.mp4", "prefab": {"prefab": "bad"}}}]}]})"},
      {"scenes/b.json", R"({"objects": [{"name": "B", "components": [{"type": "MeshRenderer",
          "fields": {"material": "materials/broken"}}]}]})"},
      {"prefabs/bad.json", R"({"name": "Bad", "components": [{"type": "SceneProbe",
          "fields": {"nope": 1}}]})"},
      {"prefabs/sub/fine.json", R"({"name": "Fine"})"},
      {"resources/materials/broken.mat", R"({"renderQueue": "high"})"},
  });
  engine::ProjectCheck check = SceneLoader::CheckProject(p.root());
  // Repeats the order of the Field calls in SceneProbe::Register. A field added there has to be
  // added here too.
  const std::string probeFields =
      " (fields: label, count, speed, flag, offset, tint, area, mode, delays, target, peer, "
      "collider, poster, note, items, prefab, videoPath)";
  EXPECT_EQ(
      check.errors,
      (std::vector<std::string>{
          p.Path("scenes/a.json") +
              ": at /objects/0/components/0/fields/videoPath: field \"videoPath\" (string): "
              "no video file \"videos/gone.mp4\" in the project",
          p.Path("resources/materials/broken.mat") +
              ": at /renderQueue: expected an integer, got a string",
          p.Path("prefabs/bad.json") +
              ": at /components/0/fields/nope: unknown field \"nope\" of SceneProbe" + probeFields,
      }));
  EXPECT_EQ(check.scenes, 2);
  // Counts bad.json despite its error, and sub/fine.json, which no scene mentions: the check goes
  // through the prefabs folder and its subfolders rather than following references.
  EXPECT_EQ(check.prefabs, 2);
  EXPECT_TRUE(SceneProbe::Journal().empty());
}

// A component type with what a check asks beyond syntax: required fields, a
// resource it loads by fixed name, and an expectation of its object.
class CheckedProbe : public engine::MonoBehaviour {
 public:
  engine::Ref<GameObject> target;
  std::string label;
  std::vector<engine::Ref<GameObject>> items;
  float speed = 0.0f;  // not required
  std::string typeName() const override { return "CheckedProbe"; }
  static void Register() {
    // Required() applies to the field named just before it, so speed stays optional. LoadsResource
    // and Expects describe the component as a whole.
    engine::ComponentRegistry::Instance()
        .Register<CheckedProbe>("CheckedProbe")
        .Field("target", &CheckedProbe::target)
        .Required()
        .Field("label", &CheckedProbe::label)
        .Required()
        .Field("items", &CheckedProbe::items)
        .Required()
        .Field("speed", &CheckedProbe::speed)
        .LoadsResource<engine::TextAsset>("fixed/notes", "text")
        .Expects([](const CheckedProbe& c) -> std::string {
          // An empty string means content; other text becomes a warning and not an error. The
          // function reads the children, so they must be attached by the time it is called.
          return c.gameObject()->transform()->childCount() > 0 ? "" : "it wants a child";
        });
  }
};

TEST(ProjectCheck, RequiredFieldsFixedResourcesAndExpectationsOfEachComponent) {
  CheckedProbe::Register();
  // fields is the inside of the JSON fields object. The messages leave out the scene's path, which
  // is known only once the folder is made.
  struct Case {
    const char* fields;
    bool withResource;
    bool withChild;
    std::vector<std::string> errors;  // after the scene's path
    std::vector<std::string> warnings;
  };
  const std::string at = ": at /objects/0/components/0";
  // In the third case all keys are present, yet null, an empty string and an array with one null
  // entry each count as not set. In the fourth the missing text is an error but the missing child
  // only a warning. A speed that is absent, as in the first case, gives neither.
  const Case cases[] = {
      {R"("target": "A", "label": "x", "items": ["A", "A"])", true, true, {}, {}},
      {R"("label": "x", "items": ["A"], "speed": 2)",
       true,
       true,
       {at + "/fields/target: CheckedProbe.target must be set (object reference)"},
       {}},
      {R"("target": null, "label": "", "items": ["A", null])",
       true,
       true,
       {at + "/fields/target: CheckedProbe.target must be set (object reference)",
        at + "/fields/label: CheckedProbe.label must be set (string)",
        at + "/fields/items: CheckedProbe.items must be set (array of object reference)"},
       {}},
      {R"("target": "A", "label": "x", "items": ["A"])",
       false,
       false,
       {at + ": CheckedProbe loads the text \"fixed/notes\" by its fixed name, and resources/ "
             "has no such text"},
       {at + ": CheckedProbe: it wants a child"}},
  };
  for (const Case& c : cases) {
    // Builds one scene whose object A holds the component, so a target of "A" refers to the
    // component's own object. The child is added only when the case asks for it.
    std::map<std::string, std::string> files = {
        {"project.json", R"({"name": "P", "scenes": ["s.json"]})"},
        {"s.json", std::string(R"({"objects": [{"name": "A", "components": [{"type": "CheckedProbe",
            "fields": {)") +
                       c.fields + "}}]" +
                       (c.withChild ? R"(, "children": [{"name": "Child"}])" : "") + "}]}"},
    };
    // The file has an extension, while the component asks for fixed/notes without one.
    if (c.withResource) files["resources/fixed/notes.txt"] = "notes\n";
    // Made inside the loop, so each case gets a fresh folder and no file from the case before.
    TempProject p(files);
    const engine::ProjectCheck check = SceneLoader::CheckProject(p.root());
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    // Puts the scene's real path in front of the table's messages, so that both lists compare as a
    // whole, order included.
    for (const std::string& e : c.errors) errors.push_back(p.Path("s.json") + e);
    for (const std::string& w : c.warnings) warnings.push_back(p.Path("s.json") + w);
    EXPECT_EQ(check.errors, errors) << c.fields;
    EXPECT_EQ(check.warnings, warnings) << c.fields;
  }
}

TEST(ProjectCheck, ProjectFileMistakeIsTheOnlyError) {
  TempProject p(
      {{"project.json", std::string(R"({"name": "P", "scenes": ["scenes/none.json"]})")}});
  // CheckProject returns the mistake as an entry in its result, where Project::Load throws it as a
  // SceneError.
  engine::ProjectCheck check = SceneLoader::CheckProject(p.root());
  // Guards the index below, and shows that the check adds nothing after a broken project file.
  ASSERT_EQ(check.errors.size(), 1u);
  EXPECT_EQ(
      check.errors[0],
      p.Path("project.json") + ": at /scenes/0: no scene file \"scenes/none.json\" in the project");
}

TEST(MaterialFile, MaterialThatLeadsBackToItselfIsReported) {
  TempProject p({
      {"project.json", R"({"name": "P", "scenes": ["s.json"]})"},
      {"s.json", R"({"objects": [{"name": "Q", "components": [{"type": "MeshRenderer",
          "fields": {"material": "self"}}]}]})"},
      {"resources/self.mat", R"({"mainTexture": "self"})"},
  });
  // The material names itself as its texture, so following the reference without noticing the loop
  // would never end. The scene leads to the material, and the error is placed in the material
  // file.
  engine::ProjectCheck check = SceneLoader::CheckProject(p.root());
  ASSERT_EQ(check.errors.size(), 1u);
  EXPECT_EQ(check.errors[0],
            p.Path("resources/self.mat") +
                ": at /mainTexture: the resource \"self\" leads back to this material");
}

TEST(MaterialFile, SceneLoadReportsTheMaterialFilesMistake) {
  // The material has two mistakes, a missing texture and a colour of two numbers, and the renderer
  // names it twice. A load throws a single error, and it is the one for the colour although the
  // texture stands first in the text.
  TempProject p({
      {"project.json", R"({"name": "P", "scenes": ["s.json"]})"},
      {"s.json", R"({"objects": [{"name": "Q", "components": [{"type": "MeshRenderer",
          "fields": {"materials": ["m", "m"]}}]}]})"},
      {"resources/m.mat", R"({"mainTexture": "missing", "color": [1, 1]})"},
  });
  engine::PlayerOptions options;
  options.projectPath = p.root();
  Player player(options);
  SceneLoader loader(Project::Load(p.root()));
  try {
    loader.LoadScene("s.json");
    FAIL();
  } catch (const SceneError& e) {
    EXPECT_EQ(std::string(e.what()),
              p.Path("resources/m.mat") +
                  ": at /color: expected an array of 3 or 4 numbers, got an array");
  }
  // The scene's object Q must not remain after its load has failed.
  EXPECT_TRUE(GameObject::AllSceneObjects().empty());
}

TEST(LevelLoading, BrokenSceneStopsTheFrameWithItsError) {
  SceneProbe::Register();
  SceneProbe::Journal().clear();
  // In b.json the first component is valid and the second is unknown, so the test can tell whether
  // anything wakes before the whole scene is accepted.
  TempProject p({
      {"project.json", R"({"name": "P", "scenes": ["a.json", "b.json"]})"},
      {"a.json", R"({"objects": [{"name": "A", "components": [{"type": "SceneProbe",
          "fields": {"label": "a"}}]}]})"},
      {"b.json", R"({"objects": [{"name": "B", "components": [{"type": "SceneProbe",
          "fields": {"label": "b"}}, {"type": "Missing"}]}]})"},
  });
  engine::PlayerOptions options;
  options.projectPath = p.root();
  Player player(options);
  SceneLoader loader(Project::Load(p.root()));
  loader.Install(player);
  player.LoadLevelNow(0);
  // Stands outside the try block because it only records the request; the scene is read in Step,
  // and the error comes from there.
  engine::Application::LoadLevel(1);
  try {
    // This is the first frame, and the level change comes before the old scene's Start: the
    // journal below has no a.Start. It has no line for b either, so the valid component was not
    // woken.
    player.Step();
    FAIL();
  } catch (const SceneError& e) {
    EXPECT_EQ(
        std::string(e.what()),
        p.Path("b.json") + ": at /objects/0/components/1/type: unknown component type \"Missing\"");
  }
  // The old scene went the way a level load takes it; nothing of the new one exists.
  EXPECT_EQ(SceneProbe::Journal(),
            (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnDestroy"}));
  // The old scene is not brought back when the new one fails, so the player is left with no
  // objects at all.
  EXPECT_TRUE(GameObject::AllSceneObjects().empty());
}

}  // namespace
