// Each kind of mistake in a scene file gives its message with file, position
// and reason, and nothing of the failed scene stays in the player.

#include <gtest/gtest.h>

#include "engine/scene_probe.h"
#include "platform/engine/core/player.h"
#include "platform/engine/scene/scene_loader.h"

using engine::GameObject;
using engine::Player;
using engine::SceneError;
using engine::SceneLoader;
using enginetest::SceneProbe;

namespace {

// One row of the table at the end of the file. The scene text is handed to the loader as it is,
// and the message is compared in full, so a change to the wording of a loader error has to be
// repeated here.
struct BadScene {
  // Names the case in the failure output when the loader accepts the text.
  const char* what;
  std::string text;
  std::string message;
};

// A scene around one object entry.
std::string One(const std::string& object) {
  // The argument is pasted in as raw JSON, so it may also hold several entries separated by
  // commas, as Probe and the case with the two twins do.
  return "{\"objects\": [" + object + "]}";
}
// A scene with a probe whose fields are given, beside an object "Other".
std::string Probe(const std::string& fields) {
  // Takes the inside of the fields object without its braces, for example "count": "three" with
  // its quotes. The probe sits at object 0, component 0, which kFields relies on. "Other" has no
  // components, so it serves both as a valid target and as an object that lacks the component a
  // field asks for.
  return One("{\"name\": \"A\", \"components\": [{\"type\": \"SceneProbe\", \"fields\": {" +
             fields + "}}]}, {\"name\": \"Other\"}");
}
// JSON pointer to the fields that Probe fills in. The expected messages append the field's name
// and, for a mistake inside an array, the index of the element, as in /offset/1.
const std::string kFields = "/objects/0/components/0/fields";

// Objects nested `levels` deep, and the pointer of the innermost one.
std::string Nested(int levels) {
  // Built from the inside out: it starts with the innermost object, and each turn wraps the text
  // in one more parent. The loop starts at 1 because that first object is already a level, so
  // levels has to be at least 1.
  std::string text = "{\"name\": \"N\"}";
  for (int i = 1; i < levels; ++i) text = "{\"name\": \"N\", \"children\": [" + text + "]}";
  return One(text);
}
std::string NestedPointer(int levels) {
  std::string p = "/objects/0";
  // Has to count like Nested: three levels give /objects/0/children/0/children/0, one step fewer
  // than there are levels.
  for (int i = 1; i < levels; ++i) p += "/children/0";
  return p;
}

// Holds no state of its own; it only ties the test body to the table of cases, and each case sets
// up its own player and loader.
class SceneFileMistake : public ::testing::TestWithParam<BadScene> {};

TEST_P(SceneFileMistake, ReportsFilePositionAndReasonAndLeavesNothing) {
  // The scene texts refer to SceneProbe by name, so the type has to be registered before one is
  // loaded. Otherwise the cases would stop at an unknown component instead of the mistake they are
  // about.
  SceneProbe::Register();
  // The journal is shared by all cases, so entries from an earlier one would make the checks for
  // an empty journal fail.
  SceneProbe::Journal().clear();
  engine::PlayerOptions options;
  // The cases about resources and prefabs need a real project to look in: "notes", for example,
  // must exist there as a text asset for the wrong-type case.
  options.projectPath = enginetest::FixturePath("basic");
  Player player(options);
  SceneLoader loader(engine::Project::Load(options.projectPath));
  // Something of an earlier scene, which the failure must not touch.
  GameObject::Create("Earlier");

  try {
    loader.LoadSceneText(GetParam().text, "t.json");
    // FAIL returns from the test, so the checks after the try block run only when the loader has
    // thrown. An exception of another type is not caught here and is reported by gtest as a
    // failure.
    FAIL() << "no error for " << GetParam().what;
  } catch (const SceneError& e) {
    EXPECT_EQ(std::string(e.what()), GetParam().message);
    // The name comes from the second argument of LoadSceneText; the text itself is not read from a
    // file.
    EXPECT_EQ(e.file(), "t.json");
  }
  // Many mistakes are found only after objects have been described, such as a reference that
  // cannot be resolved, so the failed load must leave none of its objects behind. The assertion
  // also guards the access to element 0 in the next line.
  ASSERT_EQ(GameObject::AllSceneObjects().size(), 1u);
  EXPECT_EQ(GameObject::AllSceneObjects()[0]->name(), "Earlier");
  EXPECT_TRUE(SceneProbe::Journal().empty()) << "a behaviour of the failed scene ran";
  // Running frames would expose a behaviour that survived the failure and was merely waiting for a
  // later start or update.
  player.StepFrames(2);
  EXPECT_TRUE(SceneProbe::Journal().empty());
}

// Mistakes in the JSON text or its numbers are reported as line:column, counted from 1; mistakes
// in the content are reported by JSON pointer. In the -1e400 case Probe puts 76 characters before
// the fields and the key with its colon and space takes 9, so the number starts at column 86. A
// byte-order mark adds nothing to the column. Several cases sit just past a limit: layer 32, 201
// levels, and 4294967296, which is 2 to the power of 32. Position-dependent cases change whenever
// One or Probe changes its text.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, SceneFileMistake,
    ::testing::Values(
        BadScene{"bad JSON", "{\"objects\": [\n  {\"name\": \"A\",}\n]}",
                 "t.json:2:16: syntax error while parsing object key - unexpected '}'; expected "
                 "string literal"},
        BadScene{"bad JSON after a byte-order mark, counted from the first character",
                 "\xEF\xBB\xBF{\"objects\": [}]}",
                 "t.json:1:14: syntax error while parsing value - unexpected '}'; expected '[', "
                 "'{', or a literal"},
        BadScene{"truncated JSON", "{\"objects\": [\n",
                 "t.json:2:1: syntax error while parsing "
                 "value - unexpected end of input; expected "
                 "'[', '{', or a literal"},
        // Numbers beyond a double: the place is the number's first character.
        BadScene{"a number beyond a double",
                 "{\"objects\": [\n  {\"name\": \"A\", \"position\": [0, 5e511, 0]}\n]}",
                 "t.json:2:33: the number 5e511 is beyond the range of a double"},
        BadScene{"a negative number beyond a double", Probe("\"speed\": -1e400"),
                 "t.json:1:86: the number -1e400 is beyond the range of a double"},
        BadScene{"no objects", "{\"object\": []}",
                 "t.json: at /object: unknown key \"object\" in a scene file (known: objects)"},
        BadScene{"unknown key of an object", One("{\"name\": \"A\", \"positon\": [0, 0, 0]}"),
                 "t.json: at /objects/0/positon: unknown key \"positon\" in an object (known: "
                 "name, tag, layer, active, position, rotation, scale, components, children)"},
        BadScene{"unknown component",
                 One("{\"name\": \"A\", \"components\": [{\"type\": \"Nope\"}]}"),
                 "t.json: at /objects/0/components/0/type: unknown component type \"Nope\""},
        BadScene{"unregistered component beside good ones",
                 One("{\"name\": \"A\", \"components\": [{\"type\": \"SceneProbe\"}, {\"type\": "
                     "\"UnregisteredProbe\"}]}"),
                 "t.json: at /objects/0/components/1/type: unknown component type "
                 "\"UnregisteredProbe\""},
        BadScene{"unknown field", Probe("\"label\": \"a\", \"sped\": 2"),
                 "t.json: at " + kFields +
                     "/sped: unknown field \"sped\" of SceneProbe (fields: label, count, speed, "
                     "flag, offset, tint, area, mode, delays, target, peer, collider, poster, "
                     "note, items, prefab, videoPath)"},
        BadScene{"wrong value type", Probe("\"count\": \"three\""),
                 "t.json: at " + kFields +
                     "/count: field \"count\" (int): expected an integer, got a string"},
        BadScene{"integer too large", Probe("\"count\": 4294967296"),
                 "t.json: at " + kFields +
                     "/count: field \"count\" (int): expected an integer that fits in 32 bits, "
                     "got an integer"},
        BadScene{"wrong element type", Probe("\"offset\": [1, \"2\", 3]"),
                 "t.json: at " + kFields +
                     "/offset/1: field \"offset\" (Vector3): expected a number, got a string"},
        BadScene{"wrong array length", Probe("\"offset\": [1, 2]"),
                 "t.json: at " + kFields +
                     "/offset: field \"offset\" (Vector3): expected an array of 3 numbers, got an "
                     "array"},
        BadScene{"wrong value for enabled",
                 One("{\"name\": \"A\", \"components\": [{\"type\": \"SceneProbe\", \"enabled\": "
                     "1}]}"),
                 "t.json: at /objects/0/components/0/enabled: expected a boolean, got an integer"},
        BadScene{"enabled on a component without the flag",
                 One("{\"name\": \"A\", \"components\": [{\"type\": \"ParticleSystem\", "
                     "\"enabled\": false}]}"),
                 "t.json: at /objects/0/components/0/enabled: ParticleSystem has no enabled flag"},
        BadScene{"layer out of range", One("{\"name\": \"A\", \"layer\": 32}"),
                 "t.json: at /objects/0/layer: expected a layer from 0 to 31"},
        BadScene{"dangling reference", Probe("\"target\": \"Nowhere\""),
                 "t.json: at " + kFields +
                     "/target: field \"target\": no object \"Nowhere\": no object named "
                     "\"Nowhere\" at the root of the file"},
        BadScene{"dangling child path", Probe("\"target\": \"Other/Child\""),
                 "t.json: at " + kFields +
                     "/target: field \"target\": no object \"Other/Child\": no object named "
                     "\"Child\" under \"Other\""},
        BadScene{"dangling reference in an array", Probe("\"items\": [\"Other\", \"Ghost\"]"),
                 "t.json: at " + kFields +
                     "/items/1: field \"items\": no object \"Ghost\": no object named \"Ghost\" "
                     "at the root of the file"},
        BadScene{"object without the component", Probe("\"peer\": \"Other\""),
                 "t.json: at " + kFields +
                     "/peer: field \"peer\": the object \"Other\" has no component of the "
                     "field's type"},
        BadScene{"ambiguous path",
                 One("{\"name\": \"Twin\"}, {\"name\": \"Twin\"}, {\"name\": \"B\", "
                     "\"components\": [{\"type\": \"SceneProbe\", \"fields\": {\"target\": "
                     "\"Twin\"}}]}"),
                 "t.json: at /objects/2/components/0/fields/target: field \"target\": the object "
                 "path \"Twin\" is ambiguous: 2 objects named \"Twin\" at the root of the file"},
        BadScene{"missing resource", Probe("\"poster\": \"textures/none\""),
                 "t.json: at " + kFields +
                     "/poster: field \"poster\" (resource reference): no resource "
                     "\"textures/none\" in resources/"},
        BadScene{"resource of another type", Probe("\"poster\": \"notes\""),
                 "t.json: at " + kFields +
                     "/poster: field \"poster\" (resource reference): the resource \"notes\" is a "
                     "TextAsset, not of the field's type"},
        BadScene{"escaping resource path", Probe("\"poster\": \"../project\""),
                 "t.json: at " + kFields +
                     "/poster: field \"poster\" (resource reference): the resource path "
                     "\"../project\" reaches outside the project"},
        BadScene{"escaping video name", Probe("\"videoPath\": \"../../secret.mp4\""),
                 "t.json: at " + kFields +
                     "/videoPath: field \"videoPath\" (string): the video name "
                     "\"../../secret.mp4\" reaches outside the project's videos/ folder"},
        BadScene{"absolute video name", Probe("\"videoPath\": \"/etc/passwd\""),
                 "t.json: at " + kFields +
                     "/videoPath: field \"videoPath\" (string): the video name \"/etc/passwd\" "
                     "reaches outside the project's videos/ folder"},
        BadScene{"escaping prefab name", Probe("\"prefab\": {\"prefab\": \"../scenes/main\"}"),
                 "t.json: at " + kFields +
                     "/prefab: field \"prefab\": the prefab name \"../scenes/main\" reaches "
                     "outside the project's prefabs/ folder"},
        BadScene{"missing prefab", Probe("\"prefab\": {\"prefab\": \"none\"}"),
                 "t.json: at " + kFields +
                     "/prefab: field \"prefab\": no prefab \"none\" (prefabs/none.json) in the "
                     "project"},
        BadScene{"objects nested too deep", Nested(201),
                 "t.json: at " + NestedPointer(201) + ": objects nested more than 200 levels deep"},
        BadScene{"malformed reference", Probe("\"target\": {\"path\": \"Other\"}"),
                 "t.json: at " + kFields +
                     "/target: field \"target\": an object reference is a path or {\"prefab\": "
                     "name}, got {\"path\":\"Other\"}"}));

}  // namespace
