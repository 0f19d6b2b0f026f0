// The scripted flight: waiting, flying along the speed curve, the animator
// bool, the beam switched on, and the removal one step after the end.

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/anim/animator.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/core/player.h"
#include "platform/engine/render/line_renderer.h"
#include "scene/beam_emitter.h"
#include "scene/curve_flight.h"

namespace viewer {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

// The flyer (facing +x) with its animator, the beam on a child of it, and the
// flight on a script object.
struct FlightRig {
  explicit FlightRig(double frameTime) : player(Options(frameTime)) {
    flyer = GameObject::Create(CurveFlight::kFlyerName);
    flyer->transform()->set_rotation(engine::Quaternion::Euler(0, 90, 0));
    animator = flyer->AddComponent<engine::Animator>();
    GameObject* beamObject = GameObject::Create(CurveFlight::kBeamName);
    beamObject->transform()->SetParent(flyer->transform(), false);
    beamObject->AddComponent<engine::LineRenderer>();
    beam = beamObject->AddComponent<BeamEmitter>();
    flight = GameObject::Create("Script")->AddComponent<CurveFlight>();
    player.SetTraceSink([this](const engine::TraceRecord& r) {
      if (r.kind == "animator") flags.push_back({r.frame, r.fields["value"].get<bool>()});
    });
  }
  static engine::PlayerOptions Options(double frameTime) {
    engine::PlayerOptions o;
    o.frameTime = frameTime;
    return o;
  }
  struct Flag {
    int frame;
    bool value;
    bool operator==(const Flag&) const = default;
  };

  engine::Player player;
  GameObject* flyer = nullptr;
  engine::Animator* animator = nullptr;
  BeamEmitter* beam = nullptr;
  CurveFlight* flight = nullptr;
  std::vector<Flag> flags;
};

TEST(CurveFlight, StartBuildsTheTrapezoidCurveInKeyOrder) {
  FlightRig rig(0.25);
  rig.player.Step();
  const auto& keys = rig.flight->speedCurve.keys();
  ASSERT_EQ(keys.size(), 4u);
  const float times[] = {0.0f, 0.3f, 0.7f, 1.0f};
  const float values[] = {0.0f, 1.0f, 1.0f, 0.0f};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(keys[i].time, times[i]);
    EXPECT_EQ(keys[i].value, values[i]);
  }
  EXPECT_TRUE(rig.flight->flyer == rig.flyer->transform());
  EXPECT_TRUE(rig.flight->flyerAnimator == rig.animator);
  EXPECT_TRUE(rig.flight->flyerBeam == rig.beam);
}

TEST(CurveFlight, PhasesOnExactSteps) {
  // A quarter-second frame, 1 s delay, 2 s flight at 1 unit/s, ramps of a
  // quarter: the progress moves 0.125 a step and the curve's keys are
  // (0,0) (0.25,1) (0.75,1) (1,0), all flat.
  FlightRig rig(0.25);
  rig.flight->startDelay = 1.0f;
  rig.flight->flightDuration = 2.0f;
  rig.flight->flightSpeed = 1.0f;
  rig.flight->rampFraction = 0.25f;
  Ref<CurveFlight> flight = rig.flight;
  Ref<GameObject> flyer = rig.flyer;

  struct Expect {
    int phase;
    float clock;
    float x;  // the flyer's distance along its forward axis (+x)
    bool beamOn;
  };
  // Frame by frame (frame 0 at time 0). Each flying step moves
  // curve(progress before) x 0.25: 0, 0.125, 0.25, 0.25, 0.25, 0.25, 0.25, 0.125.
  const Expect frames[] = {
      {0, 0.0f, 0, false},       {0, 0.0f, 0, false},       {0, 0.0f, 0, false},
      {0, 0.0f, 0, false},       {0, 0.0f, 0, false},  // t = 1.0: not past the delay
      {1, 0.0f, 0, false},                             // t = 1.25: take-off
      {1, 0.125f, 0, true},      {1, 0.25f, 0.125f, true},  {1, 0.375f, 0.375f, true},
      {1, 0.5f, 0.625f, true},   {1, 0.625f, 0.875f, true}, {1, 0.75f, 1.125f, true},
      {1, 0.875f, 1.375f, true}, {2, 1.0f, 1.5f, true},  // lands on 1.0: done
  };
  for (size_t i = 0; i < std::size(frames); ++i) {
    SCOPED_TRACE(i);
    rig.player.Step();
    ASSERT_TRUE(flight);
    EXPECT_EQ(rig.flight->flightPhase, frames[i].phase);
    if (frames[i].phase > 0) {
      EXPECT_FLOAT_EQ(rig.flight->flightClock, frames[i].clock);
    }
    EXPECT_NEAR(rig.flyer->transform()->position().x, frames[i].x, 1e-5f);
    EXPECT_EQ(rig.beam->beamOn, frames[i].beamOn);
  }
  EXPECT_NEAR(rig.flyer->transform()->position().z, 0.0f, 1e-5f);
  // True from take-off until the progress reaches 0.75 (frame 11).
  EXPECT_EQ(rig.flags, (std::vector<FlightRig::Flag>{{5, true}, {11, false}}));

  rig.player.Step();  // one step later the behaviour removes itself
  EXPECT_FALSE(flight);
  const Vector3 stopped = rig.flyer->transform()->position();
  rig.player.StepFrames(8);
  EXPECT_EQ(rig.flyer->transform()->position(), stopped);
  EXPECT_TRUE(rig.beam->beamOn);
  EXPECT_TRUE(flyer);
}

TEST(CurveFlight, DefaultsTakeOffAfterTwoSecondsAndFlyAtLeastThreeAndAHalf) {
  FlightRig rig(1.0 / 60.0);
  Ref<CurveFlight> flight = rig.flight;
  double takeOff = -1, done = -1;
  while (flight && rig.player.time() < 10.0) {
    rig.player.Step();
    if (!flight) break;
    const double t = rig.player.time();
    if (rig.flight->flightPhase == CurveFlight::kFlying && takeOff < 0) takeOff = t;
    if (rig.flight->flightPhase == CurveFlight::kDone && done < 0) done = t;
    if (rig.flight->flightPhase == CurveFlight::kFlying) {
      // The bool holds until the slow-down starts at 0.7, and not after.
      EXPECT_EQ(rig.animator->GetBool(CurveFlight::kFlightParameter),
                rig.flight->flightClock < 0.7f)
          << rig.flight->flightClock;
    }
  }
  EXPECT_NEAR(takeOff, 121.0 / 60.0, 1e-9);  // the first step more than 2.0 s after start
  EXPECT_EQ(rig.flags.size(), 2u);
  EXPECT_GE(done - takeOff, 3.5 - 1e-6);
  EXPECT_LT(done - takeOff, 3.5 + 2.0 / 60.0);
  EXPECT_NEAR(rig.player.time(), done + 1.0 / 60.0, 1e-9);  // removed in the following step
  // Flown: trapezoid area (1 - 0.3) x 0.5 units/s x 3.5 s, within a frame's worth.
  EXPECT_NEAR(rig.flyer->transform()->position().x, 0.7 * 0.5 * 3.5, 0.01);
}

TEST(CurveFlight, OversizeLastStepLandsOnOneAndEndsInThatStep) {
  FlightRig rig(0.25);
  rig.flight->startDelay = 0.0f;
  rig.flight->flightDuration = 2.0f;
  rig.player.StepFrames(2);  // take-off at t = 0.25
  rig.player.StepFrames(2);
  ASSERT_EQ(rig.flight->flightPhase, CurveFlight::kFlying);
  rig.player.set_frameTime(10.0);
  rig.player.Step();
  EXPECT_EQ(rig.flight->flightClock, 1.0f);
  EXPECT_EQ(rig.flight->flightPhase, CurveFlight::kDone);
}

TEST(CurveFlight, BeamIsWrittenOnInEveryFlyingStep) {
  FlightRig rig(0.25);
  rig.flight->startDelay = 0.0f;
  rig.player.StepFrames(3);
  ASSERT_TRUE(rig.beam->beamOn);
  rig.beam->beamOn = false;  // switched off from outside: on again next step
  rig.player.Step();
  EXPECT_TRUE(rig.beam->beamOn);
}

TEST(CurveFlight, MissingObjectsStopTheFlightWithOneWarning) {
  struct Case {
    const char* name;
    void (*breakRig)(FlightRig&);
  };
  const Case cases[] = {
      {"no flyer", [](FlightRig& r) { engine::Object::DestroyImmediate(r.flyer); }},
      {"flyer without animator",
       [](FlightRig& r) { engine::Object::DestroyImmediate(r.animator); }},
      {"no beam", [](FlightRig& r) { r.beam->gameObject()->set_name("Other"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FlightRig rig(0.25);
    rig.flight->startDelay = 0.0f;
    Ref<CurveFlight> flight = rig.flight;
    c.breakRig(rig);
    rig.player.StepFrames(40);
    ASSERT_TRUE(flight);
    EXPECT_EQ(rig.flight->flightPhase, CurveFlight::kWaiting);
    EXPECT_TRUE(rig.flags.empty());
    int warnings = 0;
    for (const engine::LogEntry& e : rig.player.log())
      if (e.level == engine::LogLevel::Warning) ++warnings;
    EXPECT_EQ(warnings, 1);
  }
}

}  // namespace
}  // namespace viewer
