// Gaze-triggered animation: the dwell, what blocks or misses the gaze, the
// loop clip, the trigger and the behaviour's removal.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/anim/animator.h"
#include "platform/engine/audio/audio_clip.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/core/player.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/render/camera.h"
#include "scene/gaze_triggered_animation.h"

namespace viewer {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Ref;

engine::AudioClip* Clip(const std::string& name, int samples) {
  // 100 sample frames a second: `samples` / 100 seconds long.
  return engine::AudioClip::Create(name, 1, 100, std::vector<float>(static_cast<size_t>(samples)));
}

// The main camera at the origin looking along +z, a unit block named
// GazeTarget 3 units ahead, and the behaviour on a totem with its animator
// and audio source; ten frames a second. A loop clip of 0.5 s, a chime of 1 s.
struct GazeRig {
  GazeRig() : player(Options()) {
    GameObject* cam = GameObject::Create("Camera");
    cam->set_tag("MainCamera");
    camera = cam->AddComponent<engine::Camera>();
    target = Block(GazeTriggeredAnimation::kDefaultTargetName, 3);
    GameObject* totem = GameObject::Create("Totem");
    totem->transform()->set_position({10, 0, 0});
    animator = totem->AddComponent<engine::Animator>();
    audio = totem->AddComponent<engine::AudioSource>();
    gaze = totem->AddComponent<GazeTriggeredAnimation>();
    gaze->gazeLoopClip = Clip("hum", 50);
    gaze->triggerClip = Clip("chime", 100);
    player.SetTraceSink([this](const engine::TraceRecord& r) {
      if (r.kind == "animator") triggers.push_back(r.frame);
      if (r.kind == "audio" && (r.fields["op"] == "Play" || r.fields["op"] == "PlayOneShot"))
        sounds.push_back(std::to_string(r.frame) + " " + r.fields["op"].get<std::string>() + " " +
                         r.fields["clip"].get<std::string>());
    });
  }
  static engine::PlayerOptions Options() {
    engine::PlayerOptions o;
    o.frameTime = 0.1;
    return o;
  }
  GameObject* Block(const std::string& name, float z) {
    GameObject* b = GameObject::Create(name);
    b->transform()->set_position({0, 0, z});
    b->AddComponent<engine::BoxCollider>();
    return b;
  }
  void Look(bool atTarget) {
    camera->transform()->set_rotation(atTarget ? Quaternion::identity()
                                               : Quaternion::Euler(0, 90, 0));
  }
  int Warnings() const {
    int n = 0;
    for (const engine::LogEntry& e : player.log())
      if (e.level == engine::LogLevel::Warning) ++n;
    return n;
  }

  engine::Player player;
  engine::Camera* camera = nullptr;
  GameObject* target = nullptr;
  engine::Animator* animator = nullptr;
  engine::AudioSource* audio = nullptr;
  GazeTriggeredAnimation* gaze = nullptr;
  std::vector<int> triggers;        // frames of animator records
  std::vector<std::string> sounds;  // "frame op clip"
};

TEST(GazeTriggeredAnimation, LookingAwayRestartsTheDwellFromThatFrame) {
  GazeRig rig;
  Ref<GazeTriggeredAnimation> gaze = rig.gaze;
  rig.player.StepFrames(20);  // frames 0 .. 19: 1.9 s on the target
  rig.Look(false);
  rig.player.Step();  // frame 20, t = 2.0: away
  rig.Look(true);
  rig.player.StepFrames(19);  // frames 21 .. 39: under 2.0 s since the frame away
  EXPECT_TRUE(rig.triggers.empty());
  ASSERT_TRUE(gaze);
  rig.player.Step();  // frame 40, t = 4.0: 2.0 s since frame 20
  EXPECT_EQ(rig.triggers, std::vector<int>{40});
  EXPECT_TRUE(rig.animator->GetBool(GazeTriggeredAnimation::kTriggerParameter));
  EXPECT_FALSE(gaze);  // removed after the frame's updates
  ASSERT_FALSE(rig.sounds.empty());
  EXPECT_EQ(rig.sounds.back(), "40 PlayOneShot chime");

  // Gazing on: nothing more.
  rig.player.StepFrames(30);
  EXPECT_EQ(rig.triggers, std::vector<int>{40});
  EXPECT_EQ(rig.sounds.back(), "40 PlayOneShot chime");
  EXPECT_TRUE(Ref<engine::AudioSource>(rig.audio));  // object, animator and source remain
}

TEST(GazeTriggeredAnimation, LoopClipStartsWhenTheSourceIsQuietButNotInTheTriggerFrame) {
  GazeRig rig;
  rig.player.StepFrames(25);
  // The 0.5 s hum restarts each time it has ended; at 2.0 s it has just ended
  // again, but that frame triggers instead.
  EXPECT_EQ(rig.sounds, (std::vector<std::string>{"0 Play hum", "5 Play hum", "10 Play hum",
                                                  "15 Play hum", "20 PlayOneShot chime"}));
  EXPECT_EQ(rig.triggers, std::vector<int>{20});
}

TEST(GazeTriggeredAnimation, SourceAlreadyPlayingIsLeftAlone) {
  GazeRig rig;
  rig.audio->set_clip(Clip("music", 1000));  // 10 s
  rig.audio->Play();
  rig.player.StepFrames(10);
  EXPECT_EQ(rig.sounds, std::vector<std::string>{"0 Play music"});  // no hum over it
  EXPECT_EQ(rig.audio->clip()->name(), "music");
}

TEST(GazeTriggeredAnimation, GazeOffTheTargetNeverTriggers) {
  struct Case {
    const char* name;
    void (*setUp)(GazeRig&);
  };
  const Case cases[] = {
      {"beyond the ray's 5 units",
       [](GazeRig& r) {
         r.target->transform()->set_position({0, 0, 6});
       }},
      {"another collider in front", [](GazeRig& r) { r.Block("Wall", 1.5f); }},
      {"a name differing in letter case", [](GazeRig& r) { r.target->set_name("gazetarget"); }},
      {"looking elsewhere", [](GazeRig& r) { r.Look(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GazeRig rig;
    c.setUp(rig);
    rig.player.StepFrames(60);
    EXPECT_TRUE(rig.triggers.empty());
    EXPECT_TRUE(rig.sounds.empty());
    EXPECT_EQ(rig.Warnings(), 0);
  }
}

TEST(GazeTriggeredAnimation, SceneNameOverridesTheDefault) {
  GazeRig rig;
  rig.target->set_name("Totem Pole");
  rig.gaze->gazeTargetName = "Totem Pole";
  rig.player.StepFrames(21);
  EXPECT_EQ(rig.triggers, std::vector<int>{20});
}

TEST(GazeTriggeredAnimation, WithoutAMainCameraItDoesNothingWithOneWarning) {
  GazeRig rig;
  rig.camera->gameObject()->set_tag("Untagged");
  Ref<GazeTriggeredAnimation> gaze = rig.gaze;
  rig.player.StepFrames(40);
  EXPECT_TRUE(gaze);
  EXPECT_TRUE(rig.triggers.empty());
  EXPECT_EQ(rig.Warnings(), 1);
}

}  // namespace
}  // namespace viewer
