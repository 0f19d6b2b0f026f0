// Audio clips decoded from real files, and audio sources timed by the engine
// clock with their trace records.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene_probe.h"
#include "platform/engine/audio/audio_clip.h"
#include "platform/engine/audio/audio_decoder.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/core/player.h"
#include "platform/engine/resources/resources.h"
#include "platform/engine/scene/scene_loader.h"

namespace engine {
namespace {

// Gives each test a new Player on the "basic" project, a loader for the same project and the audio
// records in the order they were raised. Other record kinds are dropped here, so a test can
// compare the whole list.
class Audio : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayerOptions options;
    options.projectPath = enginetest::FixturePath("basic");
    player_ = std::make_unique<Player>(options);
    player_->SetTraceSink([this](const TraceRecord& r) {
      if (r.kind == "audio") audio_.push_back(r);
    });
    loader_ = std::make_unique<SceneLoader>(Project::Load(options.projectPath));
  }
  void TearDown() override {
    // The sink captures this fixture, so it is detached before the player goes. Records raised
    // while the player is torn down then never reach audio_.
    player_->SetTraceSink(nullptr);
    player_.reset();
  }

  // The object's name matters: it is what the trace records give as "source".
  AudioSource* NewSource(const std::string& name = "Speaker") {
    return GameObject::Create(name)->AddComponent<AudioSource>();
  }
  // The `op` of each audio record, with its frame.
  std::vector<std::string> Ops() const {
    std::vector<std::string> out;
    for (const TraceRecord& r : audio_)
      out.push_back(std::to_string(r.frame) + " " + r.fields["op"].get<std::string>());
    return out;
  }
  // Steps to the first frame at or after engine time `t`.
  void StepTo(double t) {
    while (player_->frame() < 0 || player_->time() < t - 1e-9) player_->Step();
  }

  std::unique_ptr<Player> player_;
  std::unique_ptr<SceneLoader> loader_;
  std::vector<TraceRecord> audio_;
};

// What a decoded file must report. A tolerance of 0 demands the exact length in seconds.
struct ClipCase {
  const char* path;
  int channels;
  int frequency;
  double length;
  double tolerance;
};

// Deriving from Audio as well as the parameter interface runs SetUp for each case, so a player
// exists when the clip is loaded.
class AudioClipFile : public Audio, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(AudioClipFile, LengthComesFromTheDecodedSamples) {
  const ClipCase& c = GetParam();
  auto* clip = Resources::Load<AudioClip>(c.path);
  ASSERT_NE(clip, nullptr) << c.path;
  EXPECT_EQ(clip->channels(), c.channels);
  EXPECT_EQ(clip->frequency(), c.frequency);
  EXPECT_NEAR(clip->lengthAsDouble(), c.length, c.tolerance);
  // samples() counts per channel. The tone has 0.25 * 8000 = 2000 samples and as many values; the
  // chord has two values for each sample, so about 11025 samples mean about 22050 values.
  EXPECT_DOUBLE_EQ(clip->lengthAsDouble(), double(clip->samples()) / c.frequency);
  EXPECT_EQ(clip->data().size(), size_t(clip->samples()) * size_t(c.channels));
  // A sine at an eighth of full scale (the generator's), not silence: the samples are the file's.
  float peak = 0.0f;
  // An eighth of full scale is 0.125, so a floor of 0.1 catches silence or a wrong scale while
  // leaving room for lossy coding.
  for (float v : clip->data()) peak = std::max(peak, std::fabs(v));
  EXPECT_GT(peak, 0.1f);
  EXPECT_LE(peak, 1.0f);
}

// PCM is exact; Vorbis decoders drop some of the encoder's padding, so the
// decoded length falls a little short of the header's 0.5 s.
INSTANTIATE_TEST_SUITE_P(Files, AudioClipFile,
                         ::testing::Values(ClipCase{"sounds/tone", 1, 8000, 0.25, 0.0},
                                           ClipCase{"sounds/chord", 2, 22050, 0.5, 0.02}));

TEST_F(Audio, AClipThatCannotBeDecodedOrIsMissingIsALoadErrorNamingTheFile) {
  // The resource path has no extension, yet the logged error must give the real file name with its
  // extension.
  EXPECT_EQ(Resources::Load("sounds/broken"), nullptr);
  ASSERT_FALSE(player_->log().empty());
  EXPECT_NE(player_->log().back().text.find("broken.wav"), std::string::npos)
      << player_->log().back().text;

  // Held as std::string so that the text can be concatenated below and == compares characters, not
  // pointers.
  for (const std::string clip : {"sounds/broken", "sounds/none"}) {
    const std::string scene =
        R"({"objects": [{"name": "S", "components": [{"type": "AudioSource", "fields": )"
        R"({"clip": ")" +
        clip + R"("}}]}]})";
    try {
      loader_->LoadSceneText(scene, "sound.json");
      ADD_FAILURE() << clip << " loaded";
    } catch (const SceneError& e) {
      // The message has to carry the scene's name, the JSON pointer to the field and the cause.
      // The cause is the file name when decoding fails, and "no resource" when the path matches
      // nothing.
      const std::string message = e.what();
      EXPECT_NE(message.find("sound.json"), std::string::npos) << message;
      EXPECT_NE(message.find("/objects/0/components/0/fields/clip"), std::string::npos) << message;
      EXPECT_NE(message.find(clip == "sounds/broken" ? "broken.wav" : "no resource"),
                std::string::npos)
          << message;
    }
  }
}

TEST_F(Audio, ASceneSetsTheSourcesClipLoopAndClampedVolume) {
  loader_->LoadSceneText(
      R"({"objects": [{"name": "S", "components": [{"type": "AudioSource", "fields": )"
      R"({"clip": "sounds/tone", "loop": true, "volume": 3}}]}]})",
      "sound.json");
  auto* source = GameObject::Find("S")->GetComponent<AudioSource>();
  ASSERT_NE(source->clip(), nullptr);
  EXPECT_EQ(source->clip()->name(), "tone");
  EXPECT_TRUE(source->loop());
  // The scene asks for 3, which is clamped to 1.
  EXPECT_EQ(source->volume(), 1.0f);
  EXPECT_FALSE(source->isPlaying());  // nothing plays until asked
}

TEST_F(Audio, PlayHoldsForTheClipsLengthInEngineTimeAndTracesItsEnd) {
  // Before the first step the frame number is negative. Stepping once puts the start of playback
  // at frame 0 and time 0, so later times can be read as offsets.
  player_->Step();  // frame 0, t 0
  AudioSource* source = NewSource();
  source->set_clip(Resources::Load<AudioClip>("sounds/tone"));  // 0.25 s
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  StepTo(0.2);
  EXPECT_TRUE(source->isPlaying());
  // At 60 frames a second, frame 15 falls at 15 / 60 = 0.25 s, exactly the clip's length. A clip
  // counts as over on the frame whose time equals its end.
  StepTo(0.25);  // frame 15
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(Ops(), (std::vector<std::string>{"0 Play", "15 End"}));
  EXPECT_EQ(audio_[0].fields["clip"], "tone");
  EXPECT_EQ(audio_[0].fields["source"], "Speaker");
  EXPECT_EQ(audio_[0].fields["loop"], false);
}

TEST_F(Audio, ALoopPlaysUntilStoppedAndEndsItsPassWhenTheLoopIsTurnedOff) {
  player_->Step();
  AudioSource* source = NewSource();
  source->set_clip(Resources::Load<AudioClip>("sounds/tone"));
  source->set_loop(true);
  source->Play();
  StepTo(1.1);
  EXPECT_TRUE(source->isPlaying());
  // Passes of 0.25 s start at 0, 0.25, 0.5, 0.75 and 1.0, so at 1.1 the fifth is under way.
  // Clearing the flag lets that pass finish instead of cutting it off.
  source->set_loop(false);  // the pass from 1.0 ends at 1.25
  StepTo(1.2);
  EXPECT_TRUE(source->isPlaying());
  StepTo(1.25);
  EXPECT_FALSE(source->isPlaying());

  // This second run starts on frame 75, at 1.25 s, right after the first has ended there.
  source->set_loop(true);
  source->Play();
  StepTo(2.0);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  source->Stop();  // nothing plays: no record
  // Going round the loop leaves no record. A pass that runs out gives "End" at 1.25 * 60 = 75,
  // while an explicit stop gives "Stop" at 2.0 * 60 = 120.
  EXPECT_EQ(Ops(), (std::vector<std::string>{"0 Play", "75 End", "75 Play", "120 Stop"}));
}

TEST_F(Audio, OneShotsOverlapWithoutChangingTheClipAndStopEndsThemAll) {
  player_->Step();
  AudioSource* source = NewSource();
  auto* tone = Resources::Load<AudioClip>("sounds/tone");    // 0.25 s
  auto* chord = Resources::Load<AudioClip>("sounds/chord");  // 0.5 s
  source->set_volume(0.5f);
  // The second argument scales the source's own volume: 0.5 * 0.5 gives the 0.25 checked in the
  // record below.
  source->PlayOneShot(chord, 0.5f);
  StepTo(0.1);
  // Starts on frame 6, so it ends at 0.1 + 0.25 = 0.35 s, which is frame 21.
  source->PlayOneShot(tone);  // ends at 0.35, the chord at about 0.5
  EXPECT_EQ(source->clip(), nullptr);
  EXPECT_EQ(source->voices().size(), 2u);
  StepTo(0.4);
  EXPECT_TRUE(source->isPlaying());  // the chord still sounds
  // A finished voice leaves the list, so the count falls from two to one at 0.35 s while the chord
  // goes on.
  EXPECT_EQ(source->voices().size(), 1u);
  EXPECT_FLOAT_EQ(audio_[0].fields["volume"].get<float>(), 0.25f);

  source->PlayOneShot(tone);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  // The chord and the second tone are both sounding when Stop is called on frame 24, yet they
  // share a single "Stop" record. The chord therefore has no "End".
  EXPECT_EQ(Ops(), (std::vector<std::string>{"0 PlayOneShot", "6 PlayOneShot", "21 End",
                                             "24 PlayOneShot", "24 Stop"}));
}

TEST_F(Audio, ADisabledOrDeactivatedSourceStopsAndDoesNotStart) {
  player_->Step();
  AudioSource* source = NewSource();
  source->set_clip(Resources::Load<AudioClip>("sounds/chord"));
  source->Play();
  source->set_enabled(false);
  EXPECT_FALSE(source->isPlaying());
  // Play on a disabled source is ignored without a record, which is why the list below holds two
  // "Play" entries for three calls.
  source->Play();
  EXPECT_FALSE(source->isPlaying());

  source->set_enabled(true);
  source->Play();
  // Deactivating the object stops the source just as disabling the component does, in the same
  // frame.
  source->gameObject()->SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(Ops(), (std::vector<std::string>{"0 Play", "0 Stop", "0 Play", "0 Stop"}));
  // The first stop, caused by set_enabled(false), carries a reason in its record.
  EXPECT_EQ(audio_[1].fields["reason"], "disabled");
}

TEST_F(Audio, PlayWithoutAClipPlaysNothing) {
  player_->Step();
  AudioSource* source = NewSource();
  source->Play();
  // A null clip is accepted and ignored, like Play with no clip set, and neither call leaves a
  // record.
  source->PlayOneShot(nullptr);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(audio_.empty());
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Calls the decoder directly with full file paths, extension included, so no Player or project is
// needed.
TEST(AudioDecoder, OpensOnlySoundContainersAndNothingTheyName) {
  const std::string fixtures = ARVIEWER_SOURCE_DIR "/tests/fixtures/";
  // An ordinary WAV file must decode first; otherwise the refusals below could pass because
  // nothing decodes at all.
  EXPECT_EQ(DecodeAudioFile(fixtures + "scenes/basic/resources/sounds/tone.wav").channels, 1);
  // A playlist under a sound's name (naming a file outside the project), a
  // video file, a concat script.
  const std::pair<std::string, const char*> refused[] = {
      {fixtures + "videos/playlist.mp4", "(hls), which is not accepted for audio"},
      {fixtures + "videos/landscape_640x360.mp4", "which is not accepted for audio"},
      {fixtures + "videos/concat.mp4", "(concat), which is not accepted for audio"},
  };
  // Each file must throw AudioDecodeError with the given reason in its text. For the playlist and
  // the concat script that reason includes the container's name, which shows they were recognised
  // by content, since all three end in .mp4.
  for (const auto& [file, reason] : refused) {
    try {
      DecodeAudioFile(file);
      ADD_FAILURE() << file << " decoded";
    } catch (const AudioDecodeError& e) {
      EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace engine
