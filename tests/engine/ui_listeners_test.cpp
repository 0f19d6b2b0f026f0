// Persistent listeners in scene files: what a control's event calls, with
// which argument, and every mistake refused at load with its place.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene_probe.h"
#include "platform/engine/audio/audio_clip.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/core/player.h"
#include "platform/engine/core/transform.h"
#include "platform/engine/scene/scene_loader.h"
#include "platform/engine/scene/scene_types.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/selectable.h"

namespace engine {
namespace {

// A component with one operation of every parameter kind; each call is
// written to `calls`.
class Callee : public MonoBehaviour {
 public:
  std::vector<std::string> calls;
  void Ping() { calls.push_back("Ping"); }
  void SetOn(bool on) { calls.push_back(std::string("SetOn ") + (on ? "true" : "false")); }
  void Pick(int i) { calls.push_back("Pick " + std::to_string(i)); }
  // std::to_string writes six decimals, so an argument of 3 is recorded as "Scale 3.000000".
  void Scale(float f) { calls.push_back("Scale " + std::to_string(f)); }
  void Say(const std::string& s) { calls.push_back("Say " + s); }
  // A null object is recorded as "none", so a lost reference shows up as a wrong string and not as
  // a crash.
  void Show(GameObject* go) { calls.push_back("Show " + (go ? go->name() : std::string("none"))); }
  void Sound(AudioClip* c) { calls.push_back("Sound " + (c ? c->name() : std::string("none"))); }

  // Ties the names used in scene files to the member functions. The order of the Method calls
  // matters: the message for an unknown method lists the operations in this order, and a test
  // below expects it to begin with Ping, SetOn. It runs from SetUp, so the registry has to accept
  // the same type again for each test in the process.
  static void Register() {
    ComponentRegistry::Instance()
        .Register<Callee>("Callee")
        .Method("Ping", &Callee::Ping)
        .Method("SetOn", &Callee::SetOn)
        .Method("Pick", &Callee::Pick)
        .Method("Scale", &Callee::Scale)
        .Method("Say", &Callee::Say)
        .Method("Show", &Callee::Show)
        .Method("Sound", &Callee::Sound);
  }
};

// Loads small scenes from text and clicks their one control. The results can be read from three
// places: the calls the Callee recorded, the JSON that Click returns, and the trace records in
// clicks_.
class Listeners : public ::testing::Test {
 protected:
  void SetUp() override {
    // Has to come before a scene is loaded, because the loader refuses component types it does not
    // know.
    Callee::Register();
    PlayerOptions options;
    options.projectPath = enginetest::FixturePath("basic");
    player_ = std::make_unique<Player>(options);
    player_->SetTraceSink([this](const TraceRecord& r) {
      if (r.kind == "ui-click") clicks_.push_back(r.fields);
    });
    loader_ = std::make_unique<SceneLoader>(Project::Load(options.projectPath));
  }
  void TearDown() override {
    // The sink writes into clicks_ through this fixture, so it is detached before the player goes.
    player_->SetTraceSink(nullptr);
    player_.reset();
  }

  // A canvas with a callee and one control of `type` whose event (`event`)
  // holds `listeners` (JSON text).
  std::string Scene(const std::string& type, const std::string& event, const std::string& listeners,
                    const std::string& extra = "") {
    // The shape is relied on elsewhere. The control is component 1 of child 0 of object 0, which
    // is where the mistake tests expect their error position to start. "Other" has no Callee and
    // "Spare" has one, for the tests that need such targets. The text in `extra` goes in right
    // after the listeners, inside the fields, so it must start with a comma.
    return R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}, )"
           R"({"type": "Callee"}], "children": [{"name": "Control", "components": [)"
           R"({"type": "RectTransform"}, {"type": ")" +
           type + R"(", "fields": {")" + event + R"(": )" + listeners + extra +
           R"(}}]}]}, {"name": "Other"}, {"name": "Spare", "components": [{"type": "Callee"}]}]})";
  }
  // Looked up by name on each call, so it gives the Callee of the object now called "Canvas"; a
  // test that copies the canvas has to keep the names apart.
  Callee* callee() { return GameObject::Find("Canvas")->GetComponent<Callee>(); }
  // Goes straight to the event system, so the listeners have run by the time it returns and no
  // step is needed. The result is the same record that the trace sink receives.
  nlohmann::json Click() {
    return EventSystem::Current().Click(GameObject::Find("Control"), "Canvas/Control", "ui-click");
  }

  std::unique_ptr<Player> player_;
  std::unique_ptr<SceneLoader> loader_;
  std::vector<nlohmann::json> clicks_;
};

TEST_F(Listeners, AButtonRunsItsListenersInOrderWithTheirArguments) {
  // One listener for each parameter kind, with none for Ping. The whole number 3 is accepted for a
  // float, and the object and the sound are given as strings that the loader resolves to a
  // GameObject and an AudioClip.
  loader_->LoadSceneText(Scene("Button", "onClick",
                               R"([{"target": "Canvas", "component": "Callee", "method": "Ping"},
                {"target": "Canvas", "component": "Callee", "method": "SetOn", "argument": false},
                {"target": "Canvas", "component": "Callee", "method": "Pick", "argument": 2},
                {"target": "Canvas", "component": "Callee", "method": "Scale", "argument": 3},
                {"target": "Canvas", "component": "Callee", "method": "Say", "argument": "hi"},
                {"target": "Canvas", "component": "Callee", "method": "Show", "argument": "Other"},
                {"target": "Canvas", "component": "Callee", "method": "Sound", "argument": "sounds/tone"}])"),
                         "ui.json");
  const nlohmann::json fields = Click();
  // The sound is recorded as "tone", the clip's own name, and not as the resource path it was
  // loaded by.
  EXPECT_EQ(callee()->calls,
            (std::vector<std::string>{"Ping", "SetOn false", "Pick 2", "Scale 3.000000", "Say hi",
                                      "Show Other", "Sound tone"}));
  EXPECT_EQ(fields["handled"], true);
  ASSERT_EQ(fields["listeners"].size(), 7u);
  // The record joins component and method as "Callee.Pick" and keeps the argument as a JSON
  // number, not as text.
  EXPECT_EQ(fields["listeners"][2],
            (nlohmann::json{{"target", "Canvas"}, {"method", "Callee.Pick"}, {"argument", 2}}));
  // An operation without a parameter is reported with a null argument.
  EXPECT_EQ(fields["listeners"][0]["argument"], nullptr);
  ASSERT_EQ(clicks_.size(), 1u);
  EXPECT_EQ(clicks_[0], fields);
}

TEST_F(Listeners, AToggleFlipsAndABoolListenerWithoutArgumentGetsTheNewValue) {
  // The first listener has no argument and so receives the toggle's new value, while the second
  // has a fixed one that wins over it. Starting from false, two clicks give true then false for
  // the first, and true both times for the second.
  loader_->LoadSceneText(Scene("Toggle", "onValueChanged",
                               R"([{"target": "Canvas", "component": "Callee", "method": "SetOn"},
                {"target": "Canvas", "component": "Callee", "method": "SetOn", "argument": true},
                {"target": "Canvas", "component": "Callee", "method": "Ping"}])",
                               R"(, "isOn": false)"),
                         "ui.json");
  auto* toggle = GameObject::Find("Control")->GetComponent<Toggle>();
  EXPECT_FALSE(toggle->isOn());
  EXPECT_TRUE(callee()->calls.empty());  // the scene's value raises nothing
  Click();
  Click();
  EXPECT_EQ(callee()->calls, (std::vector<std::string>{"SetOn true", "SetOn true", "Ping",
                                                       "SetOn false", "SetOn true", "Ping"}));
  EXPECT_FALSE(toggle->isOn());
  // The value in the record is the state after the flip, so the first click reports true although
  // the scene began with false.
  EXPECT_EQ(clicks_[0]["value"], true);
  EXPECT_EQ(clicks_[0]["listeners"][0]["argument"], true);
  EXPECT_EQ(clicks_[1]["listeners"][0]["argument"], false);
}

TEST_F(Listeners, AListenerWhoseTargetIsGoneIsSkippedAndSaysSo) {
  loader_->LoadSceneText(Scene("Button", "onClick",
                               R"([{"target": "Spare", "component": "Callee", "method": "Ping"}])"),
                         "ui.json");
  // Destroyed after loading, because a missing target would already be refused at load. The
  // immediate form matters too, since a plain Destroy would leave the object alive until the next
  // step.
  Object::DestroyImmediate(GameObject::Find("Spare"));
  const nlohmann::json fields = Click();
  // The listener keeps its place in the list with a note, so the record still shows that something
  // was meant to be called.
  EXPECT_EQ(fields["listeners"][0]["skipped"], "the target is destroyed");
}

TEST_F(Listeners, AnInstantiatedControlCallsTheClonesOwnObjects) {
  // Both the target and the argument point inside the hierarchy that is copied next, so both
  // references have to be moved over to the copy.
  loader_->LoadSceneText(
      Scene(
          "Button", "onClick",
          R"([{"target": "Canvas", "component": "Callee", "method": "Show", "argument": "Canvas/Control"}])"),
      "ui.json");
  GameObject* copy = Object::Instantiate(GameObject::Find("Canvas"));
  // With a different name the copy cannot be taken for the original when callee() looks up
  // "Canvas".
  copy->set_name("Copy");
  Button* button = copy->transform()->Find("Control")->gameObject()->GetComponent<Button>();
  // Pressed directly on the button, since Click() would look the control up by a name that both
  // hierarchies contain.
  button->Press();
  EXPECT_TRUE(callee()->calls.empty());
  EXPECT_EQ(copy->GetComponent<Callee>()->calls, std::vector<std::string>{"Show Control"});
  // The original and the copied control are both named "Control", so the recorded string cannot
  // tell them apart. Comparing the pointers proves that the argument refers to the copy.
  EXPECT_EQ(button->onClick.persistentCalls[0].argument.objectValue.lock(),
            static_cast<Object*>(button->gameObject()));
}

TEST_F(Listeners, ALevelLoaderLoadsTheBuildIndexAtTheNextFrame) {
  std::vector<int> loaded;
  player_->SetSceneLoader([&loaded](int index) { loaded.push_back(index); }, 2);
  loader_->LoadSceneText(
      R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "LevelLoader"}],)"
      R"( "children": [{"name": "Control", "components": [{"type": "RectTransform"}, {"type": "Button",)"
      R"( "fields": {"onClick": [{"target": "Canvas", "component": "LevelLoader", "method": "LoadLevel",)"
      R"( "argument": 1}]}}]}]}]})",
      "ui.json");
  // The listener runs during the click but only asks for the level. The load waits for the next
  // step, so the scene is not replaced while its own event is still being handled.
  Click();
  EXPECT_TRUE(loaded.empty());
  player_->Step();
  EXPECT_EQ(loaded, std::vector<int>{1});
}

// One faulty listener together with the error it must cause.
struct BadListener {
  const char* what;
  std::string listener;
  // Added to the listener's own position in the file, for example "/target". It stays empty when
  // the fault lies in the listener as a whole, such as a missing "method".
  std::string place;   // below the listener
  std::string reason;  // a part of the message
};

// Joins the scene helpers of Listeners with a table parameter, so each mistake runs as a test with
// a new player and loader.
class ListenerMistake : public Listeners, public ::testing::WithParamInterface<BadListener> {};

TEST_P(ListenerMistake, IsRefusedAtLoadWithFilePositionAndReason) {
  const BadListener& c = GetParam();
  // A valid listener goes first, so the faulty one sits at index 1 and the position in the message
  // has to count correctly.
  const std::string ok = R"({"target": "Canvas", "component": "Callee", "method": "Ping"})";
  try {
    loader_->LoadSceneText(Scene("Button", "onClick", "[" + ok + ", " + c.listener + "]"),
                           "ui.json");
    // Reached only if loading did not throw, in which case the mistake went unnoticed.
    FAIL() << "loaded: " << c.what;
  } catch (const SceneError& e) {
    const std::string message = e.what();
    // rfind with start position 0 can match only at the beginning, so a result of 0 means the
    // message starts with this text. For the unknown key it has to start with the file name, the
    // position ending in "/onClick/1/arg", and a colon.
    EXPECT_EQ(
        message.rfind(
            "ui.json: at /objects/0/children/0/components/1/fields/onClick/1" + c.place + ": ", 0),
        0u)
        << c.what << ": " << message;
    EXPECT_NE(message.find(c.reason), std::string::npos) << c.what << ": " << message;
  }
  // A refused scene must leave nothing behind, even though the objects before the faulty listener
  // were well formed.
  EXPECT_TRUE(GameObject::AllSceneObjects().empty()) << c.what;
}

// Arguments are not converted between kinds: 1 is no bool, 2.5 no int and "2" no float. The last
// row is the counterpart of the toggle test: a button's event has no value to pass on, so a bool
// operation without an argument is refused here, while on a toggle it is filled in.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, ListenerMistake,
    ::testing::Values(
        BadListener{"not an object", "3", "", "expected a listener"},
        BadListener{"unknown key",
                    R"({"target": "Canvas", "component": "Callee", "method": "Ping", "arg": 1})",
                    "/arg", "unknown key \"arg\""},
        BadListener{"no method", R"({"target": "Canvas", "component": "Callee"})", "",
                    "needs \"method\""},
        BadListener{"unknown target",
                    R"({"target": "Canvas/Nope", "component": "Callee", "method": "Ping"})",
                    "/target", "no object named \"Nope\" under \"Canvas\""},
        BadListener{"unknown component",
                    R"({"target": "Canvas", "component": "Calee", "method": "Ping"})", "/component",
                    "unknown component type \"Calee\""},
        BadListener{"component not on the target",
                    R"({"target": "Other", "component": "Callee", "method": "Ping"})", "/target",
                    "the object \"Other\" has no Callee component"},
        BadListener{"unknown method",
                    R"({"target": "Canvas", "component": "Callee", "method": "Pong"})", "/method",
                    "Callee has no operation \"Pong\" that a scene can call (it has Ping, SetOn"},
        BadListener{
            "argument to an operation that takes none",
            R"({"target": "Canvas", "component": "Callee", "method": "Ping", "argument": 1})",
            "/argument", "Callee.Ping takes no argument"},
        BadListener{
            "a number for a bool",
            R"({"target": "Canvas", "component": "Callee", "method": "SetOn", "argument": 1})",
            "/argument", "takes a bool argument"},
        BadListener{
            "a fraction for an int",
            R"({"target": "Canvas", "component": "Callee", "method": "Pick", "argument": 2.5})",
            "/argument", "takes an int argument"},
        BadListener{
            "a string for a float",
            R"({"target": "Canvas", "component": "Callee", "method": "Scale", "argument": "2"})",
            "/argument", "takes a float argument"},
        BadListener{
            "a number for a string",
            R"({"target": "Canvas", "component": "Callee", "method": "Say", "argument": 2})",
            "/argument", "takes a string argument"},
        BadListener{
            "an object that is not there",
            R"({"target": "Canvas", "component": "Callee", "method": "Show", "argument": "Gone"})",
            "/argument", "no object named \"Gone\""},
        BadListener{
            "a resource that is not there",
            R"({"target": "Canvas", "component": "Callee", "method": "Sound", "argument": "sounds/gone"})",
            "/argument", "no resource \"sounds/gone\""},
        BadListener{"no argument on a button for a bool operation",
                    R"({"target": "Canvas", "component": "Callee", "method": "SetOn"})", "",
                    "Callee.SetOn takes a bool argument; the listener gives none"}));

}  // namespace
}  // namespace engine
