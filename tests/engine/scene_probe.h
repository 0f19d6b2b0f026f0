/*
 * Provides the behaviours that the scene tests place in their files, and the path of the fixture
 * projects. Register has to run before a scene naming a type is loaded; the loader then fills the
 * fields or calls the setters, and Awake stores what it saw as a string that stays unchanged when
 * fields change later. SceneProbe also writes its messages to a static journal and counts its
 * wakes in a static counter. Both last for the whole process, so tests clear the journal and
 * compare the counter with an earlier reading.
 */
#pragma once
// A behaviour with a field of every kind that scene files hold. It writes what
// it saw in Awake to a journal, so tests can see that fields and references
// were set before the behaviour woke, and its messages, for lifecycle tests.

#include <string>
#include <vector>

#include "platform/engine/physics/collider.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/math/geometry.h"
#include "platform/engine/render/material.h"
#include "platform/engine/core/mono_behaviour.h"
#include "platform/engine/scene/scene_types.h"
#include "platform/engine/resources/text_asset.h"
#include "platform/engine/render/texture.h"

namespace enginetest {

enum class ProbeMode { Off = 0, Slow = 1, Fast = 2 };

class SceneProbe : public engine::MonoBehaviour {
 public:
  std::string label;
  int count = 0;
  float speed = 1.0f;
  bool flag = false;
  engine::Vector3 offset;
  engine::Color tint = engine::Color::white();
  engine::Rect area;
  ProbeMode mode = ProbeMode::Off;
  std::vector<float> delays;
  // Refs do not keep their object alive. They test false when unset or when the object was
  // destroyed, and lock() gives the raw pointer.
  engine::Ref<engine::GameObject> target;
  engine::Ref<SceneProbe> peer;
  engine::Ref<engine::BoxCollider> collider;
  engine::Ref<engine::Texture2D> poster;
  engine::Ref<engine::TextAsset> note;
  std::vector<engine::Ref<engine::GameObject>> items;
  engine::Ref<engine::GameObject> prefab;
  std::string videoPath;

  // Every message of every probe, as "label.Message"; cleared by tests.
  static std::vector<std::string>& Journal() {
    // Created on first use and shared by every file that includes this header, since a static in
    // an inline function exists once per program.
    static std::vector<std::string> lines;
    return lines;
  }
  // Survives level loads: class-level state.
  static int& Instances() {
    // Goes up by one in each Awake and never down, so it counts wakes and not living probes. Only
    // differences between two readings mean anything.
    static int n = 0;
    return n;
  }

  // What the fields held when Awake ran.
  std::string seenInAwake;

  void Awake() override {
    ++Instances();
    // Unset references print as none, so a probe with empty fields can wake without a null
    // dereference. A probe with only count set to 3 gives "count=3 target=none peer=none
    // poster=none items=0 prefab=none".
    seenInAwake = "count=" + std::to_string(count) + " target=" + Name(target.lock()) +
                  " peer=" + (peer ? peer->label : std::string("none")) +
                  " poster=" + (poster ? poster->name() : std::string("none")) +
                  " items=" + std::to_string(items.size()) + " prefab=" + Name(prefab.lock());
    // The label is itself a loaded field, so this line only reads right if fields are set before
    // Awake.
    Journal().push_back(label + ".Awake");
  }
  void OnEnable() override { Journal().push_back(label + ".OnEnable"); }
  void Start() override { Journal().push_back(label + ".Start"); }
  void OnDisable() override { Journal().push_back(label + ".OnDisable"); }
  void OnDestroy() override { Journal().push_back(label + ".OnDestroy"); }

  // The strings are the keys used in scene files. Their order matters as well: the error for an
  // unknown field lists them in this order, and a project test compares that text. videoPath uses
  // VideoField, so a project check looks for the named file under videos/.
  static void Register() {
    engine::ComponentRegistry::Instance()
        .Register<SceneProbe>("SceneProbe")
        .Field("label", &SceneProbe::label)
        .Field("count", &SceneProbe::count)
        .Field("speed", &SceneProbe::speed)
        .Field("flag", &SceneProbe::flag)
        .Field("offset", &SceneProbe::offset)
        .Field("tint", &SceneProbe::tint)
        .Field("area", &SceneProbe::area)
        .Field("mode", &SceneProbe::mode)
        .Field("delays", &SceneProbe::delays)
        .Field("target", &SceneProbe::target)
        .Field("peer", &SceneProbe::peer)
        .Field("collider", &SceneProbe::collider)
        .Field("poster", &SceneProbe::poster)
        .Field("note", &SceneProbe::note)
        .Field("items", &SceneProbe::items)
        .Field("prefab", &SceneProbe::prefab)
        .VideoField("videoPath", &SceneProbe::videoPath);
  }

 private:
  // Takes the raw pointer from lock(), which is null for an unset reference.
  static std::string Name(const engine::GameObject* go) { return go ? go->name() : "none"; }
};

// State behind accessors, registered as properties; counts the setter calls.
class AccessorProbe : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::GameObject> target() const { return target_; }
  void set_target(engine::Ref<engine::GameObject> t) {
    target_ = t;
    ++targetSets;
  }
  const std::vector<engine::Ref<engine::GameObject>>& list() const { return list_; }
  // Takes the finished list by value and moves it in. The counter shows whether a load hands over
  // the whole list once or in several goes.
  void set_list(std::vector<engine::Ref<engine::GameObject>> l) {
    list_ = std::move(l);
    ++listSets;
  }
  int targetSets = 0;
  int listSets = 0;
  std::string seenInAwake;

  void Awake() override {
    // Gives the target's name and the list's length, such as "B 3", as they were at wake time.
    seenInAwake =
        std::string(target_ ? target_->name() : "none") + " " + std::to_string(list_.size());
  }

  static void Register() {
    // The value types are spelled out because the accessors differ in form: list() returns a const
    // reference while set_list takes a value.
    engine::ComponentRegistry::Instance()
        .Register<AccessorProbe>("AccessorProbe")
        .Property<engine::Ref<engine::GameObject>>("target", &AccessorProbe::target,
                                                   &AccessorProbe::set_target)
        .Property<std::vector<engine::Ref<engine::GameObject>>>("list", &AccessorProbe::list,
                                                                &AccessorProbe::set_list);
  }

 private:
  engine::Ref<engine::GameObject> target_;
  std::vector<engine::Ref<engine::GameObject>> list_;
};

// A behaviour that no scene file may name: not registered.
class UnregisteredProbe : public engine::MonoBehaviour {};

inline std::string FixturePath(const std::string& name) {
  // The build has to define ARVIEWER_SOURCE_DIR, or this does not compile. "basic" gives the
  // source folder followed by /tests/fixtures/scenes/basic, with no slash at the end.
  return std::string(ARVIEWER_SOURCE_DIR) + "/tests/fixtures/scenes/" + name;
}

}  // namespace enginetest
