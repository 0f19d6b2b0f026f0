// The video plug-in as its callers use it: the status machine, playback on a
// texture by the engine clock, full-screen playback and its ends, load
// failures with their diagnostic line, and the trace records.

#include "platform/videoplayer/video_player_helper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/player.h"
#include "platform/engine/render/texture.h"

namespace videoplayer {
namespace {

namespace fs = std::filesystem;

// The engine steps 60 times a second in these tests, so at 30 fps each video frame stays due for
// two engine frames. The expected counts and positions below rest on that ratio.
constexpr const char* kLandscape = "landscape_640x360.mp4";  // 3.0 s, 90 frames at 30 fps
constexpr const char* kPortrait = "portrait_360x640.mp4";    // 2.0 s
// Loading this address is expected to reach Ready, but with no known length, so playback of it has
// no end that the clock could reach.
constexpr const char* kUrl = "https://example.com/stream.m3u8";

// Names given to Load are looked up in the "videos" folder under this path, which is why the tests
// pass bare file names.
engine::PlayerOptions FixtureProject() {
  engine::PlayerOptions o;
  o.projectPath = ARVIEWER_SOURCE_DIR "/tests/fixtures";
  return o;
}

// Hashes the raw bytes of the whole picture, so tests can compare frames drawn at different times
// without keeping copies. The view carries an explicit length, so zero bytes inside the pixels do
// not cut it short.
size_t PixelHash(const engine::Texture2D& t) {
  const auto& p = t.pixels();
  return std::hash<std::string_view>{}(
      std::string_view(reinterpret_cast<const char*>(p.data()), p.size()));
}

// Gives each test a running engine with its clock at zero, a record of its trace and one empty
// texture. Helpers take their time and log from this player, so they must be created after it and
// go before it, as locals of a test body do.
class VideoPlayerHelperTest : public ::testing::Test {
 protected:
  VideoPlayerHelperTest() : player_(FixtureProject()) {
    // The sink is set before the first step and captures this fixture, so records_ collects in
    // order what the player and its helpers trace from here on. Tests interested in a later
    // stretch clear it first.
    player_.SetTraceSink([this](const engine::TraceRecord& r) { records_.push_back(r); });
    player_.Step();  // frame 0, engine time 0
    // Starts at 0 by 0 so that a test can see the first update give it the video's size.
    texture_ = engine::Texture2D::Create(0, 0, engine::TextureFormat::RGB565, false);
  }

  // A player initialised and loaded with `file`, its texture registered.
  std::unique_ptr<VideoPlayerHelper> Loaded(const std::string& file,
                                            MediaKind kind = MediaKind::Both) {
    // The checks here are EXPECT, so a failed load is reported but the helper is still returned.
    // Helpers made this way share the one texture: whichever updated last owns its pixels, which
    // matters when a test loads two of them.
    auto helper = std::make_unique<VideoPlayerHelper>();
    helper->SetFilename(file);
    EXPECT_TRUE(helper->Init());
    EXPECT_TRUE(helper->Load(file, kind, false, 0.0f));
    helper->SetVideoTextureID(texture_->GetNativeTextureID());
    return helper;
  }

  // Copies the warnings logged since the player was made or since its last ClearLog, leaving other
  // levels out. A test that wants exactly one line must also check the size of the whole log.
  std::vector<engine::LogEntry> Warnings() const {
    std::vector<engine::LogEntry> out;
    for (const auto& e : player_.log())
      if (e.level == engine::LogLevel::Warning) out.push_back(e);
    return out;
  }

  // Returns only the fields of the matching records, in the order they were traced. The kind
  // "video" carries commands and "video-status" carries changes of status.
  std::vector<nlohmann::json> Records(std::string_view kind) const {
    std::vector<nlohmann::json> out;
    for (const auto& r : records_)
      if (r.kind == kind) out.push_back(r.fields);
    return out;
  }

  // Steps frames, updating the player's video data in each as the surface does.
  void PlayFrames(VideoPlayerHelper& helper, int frames) {
    // The step comes first, so each update sees the new engine time. With the order reversed, the
    // last step's frame would never be drawn.
    for (int i = 0; i < frames; ++i) {
      player_.Step();
      helper.UpdateVideoData();
    }
  }

  // Declared first: the player's teardown may still write trace records.
  std::vector<engine::TraceRecord> records_;
  engine::Player player_;
  engine::Texture2D* texture_ = nullptr;
};

// Init is never called here, so there is no native player behind the helper. Queries must still
// answer with their "nothing loaded" values and commands must return false.
TEST_F(VideoPlayerHelperTest, WithoutNativePlayerAnswersNotReadyAndRefusesCommands) {
  VideoPlayerHelper helper;
  helper.SetFilename(kLandscape);
  EXPECT_EQ(helper.fileName(), kLandscape);
  EXPECT_EQ(helper.GetStatus(), VideoStatus::NotReady);
  EXPECT_EQ(helper.UpdateVideoData(), VideoStatus::NotReady);
  // Zero and negative sizes are both accepted as "no size", whereas the position must be strictly
  // negative, since 0.0 is a real position.
  EXPECT_LE(helper.GetVideoWidth(), 0);
  EXPECT_LE(helper.GetVideoHeight(), 0);
  EXPECT_LT(helper.GetCurrentPosition(), 0.0f);
  EXPECT_FALSE(helper.IsPlayableOnTexture());
  EXPECT_FALSE(helper.IsPlayableFullscreen());
  EXPECT_FALSE(helper.Load(kLandscape, MediaKind::Both, false, 0.0f));
  EXPECT_FALSE(helper.Play(false, 0.0f));
  EXPECT_FALSE(helper.Pause());
  EXPECT_FALSE(helper.SeekTo(1.0f));
  EXPECT_FALSE(helper.Deinit());
  EXPECT_EQ(helper.GetStatus(), VideoStatus::NotReady);
  // Refused commands must leave no trace of a status change either, because the status was
  // NotReady throughout.
  EXPECT_TRUE(Records("video-status").empty());
}

// Init alone leaves the status at NotReady and the position negative; only the load moves them to
// Ready and 0.0.
TEST_F(VideoPlayerHelperTest, LoadGivesReadyWithTheStreamSize) {
  VideoPlayerHelper helper;
  helper.SetFilename(kPortrait);
  ASSERT_TRUE(helper.Init());
  EXPECT_EQ(helper.GetStatus(), VideoStatus::NotReady);
  EXPECT_LT(helper.GetCurrentPosition(), 0.0f);
  ASSERT_TRUE(helper.Load(kPortrait, MediaKind::Both, false, 0.0f));
  EXPECT_EQ(helper.GetStatus(), VideoStatus::Ready);
  EXPECT_EQ(helper.GetVideoWidth(), 360);
  EXPECT_EQ(helper.GetVideoHeight(), 640);
  EXPECT_FLOAT_EQ(helper.GetCurrentPosition(), 0.0f);
  EXPECT_TRUE(Warnings().empty());
}

TEST_F(VideoPlayerHelperTest, PlayabilityFollowsMediaKindAndLocality) {
  struct Case {
    const char* file;
    MediaKind kind;
    bool onTexture;
    bool fullscreen;
  };
  // The local clip follows the requested kind exactly. The address can never play on texture, so
  // Both leaves it with full screen only and OnTexture leaves it with nothing, though the load
  // itself still succeeds.
  const Case cases[] = {{kLandscape, MediaKind::OnTexture, true, false},
                        {kLandscape, MediaKind::Fullscreen, false, true},
                        {kLandscape, MediaKind::Both, true, true},
                        {kUrl, MediaKind::OnTexture, false, false},
                        {kUrl, MediaKind::Fullscreen, false, true},
                        {kUrl, MediaKind::Both, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + MediaKindName(c.kind));
    auto helper = Loaded(c.file, c.kind);
    EXPECT_EQ(helper->GetStatus(), VideoStatus::Ready);
    EXPECT_EQ(helper->IsPlayableOnTexture(), c.onTexture);
    EXPECT_EQ(helper->IsPlayableFullscreen(), c.fullscreen);
    // Play is refused in a way the video cannot play.
    EXPECT_EQ(helper->Play(false, 0.0f), c.onTexture);
    // Pauses the playback that the line above may have started. Where that play was refused the
    // status is still Ready and the pause is refused too, so its result is not checked.
    helper->Pause();
    EXPECT_EQ(helper->Play(true, 0.0f), c.fullscreen);
  }
}

TEST_F(VideoPlayerHelperTest, PlaysOnTextureFrameByFrameUntilTheEnd) {
  auto helper = Loaded(kLandscape);
  ASSERT_TRUE(helper->Play(false, 0.0f));
  EXPECT_EQ(helper->GetStatus(), VideoStatus::Playing);
  EXPECT_EQ(helper->UpdateVideoData(), VideoStatus::Playing);
  // The texture took the video's size and format.
  EXPECT_EQ(texture_->width(), 640);
  EXPECT_EQ(texture_->height(), 360);
  EXPECT_EQ(texture_->format(), engine::TextureFormat::RGB565);
  ASSERT_EQ(texture_->pixels().size(), size_t{640} * 360 * 2);

  // The first video frame was already drawn by the update above, so its hash is entered here and
  // the version is read after it. The loop then counts only later writes.
  std::set<size_t> frames = {PixelHash(*texture_)};
  uint64_t version = texture_->contentVersion();
  int writes = 0;
  // 3.0 s at 60 engine frames a second: still playing one frame before the end.
  for (int i = 1; i < 180; ++i) {
    player_.Step();
    ASSERT_EQ(helper->UpdateVideoData(), VideoStatus::Playing) << "engine frame " << i;
    // The content version moves only when pixels are written. On every second engine frame the
    // same video frame is still due, and the version must stay as it was.
    if (texture_->contentVersion() != version) {
      ++writes;
      version = texture_->contentVersion();
      frames.insert(PixelHash(*texture_));
    }
  }
  // Each of the 90 video frames was drawn once, on the engine frame it became due.
  EXPECT_EQ(writes, 89);
  // 90 different hashes show that no picture was skipped or drawn twice, which the number of
  // writes alone would not prove.
  EXPECT_EQ(frames.size(), 90u);
  // Step 180 brings the position to exactly 3.0 s, and a position equal to the duration already
  // counts as the end.
  player_.Step();
  EXPECT_EQ(helper->UpdateVideoData(), VideoStatus::ReachedEnd);
  EXPECT_FLOAT_EQ(helper->GetCurrentPosition(), 3.0f);
  // Nothing more is drawn once the end was reached.
  const uint64_t atEnd = texture_->contentVersion();
  PlayFrames(*helper, 10);
  EXPECT_EQ(texture_->contentVersion(), atEnd);
  EXPECT_EQ(helper->GetStatus(), VideoStatus::ReachedEnd);
}

TEST_F(VideoPlayerHelperTest, EndReachedBetweenUpdatesStillDrawsTheLastFrame) {
  auto reference = Loaded(kLandscape);
  // 2.99 s times 30 is 89.7, so this draws frame 89, the last one, and its hash serves as the
  // expected picture.
  reference->Play(false, 2.99f);
  reference->UpdateVideoData();
  const size_t lastFrame = PixelHash(*texture_);
  reference->Pause();

  auto helper = Loaded(kLandscape);
  helper->Play(false, 0.0f);
  helper->UpdateVideoData();
  // Makes sure the shared texture now holds frame 0. Otherwise the final comparison could pass on
  // pixels left behind by the reference player.
  ASSERT_NE(PixelHash(*texture_), lastFrame);
  // A single step jumps past the end, so no update ever runs while the last frame is due.
  player_.StepSeconds(3.5);
  // The query alone moves the status to ReachedEnd. The update that follows therefore finds
  // playback already over and must still draw the last frame, which a check for Playing alone
  // would miss.
  EXPECT_EQ(helper->GetStatus(), VideoStatus::ReachedEnd);  // a query before the update
  EXPECT_EQ(helper->UpdateVideoData(), VideoStatus::ReachedEnd);
  EXPECT_EQ(PixelHash(*texture_), lastFrame);
}

TEST_F(VideoPlayerHelperTest, PositionFollowsEngineTimeAndStopsOnPause) {
  auto helper = Loaded(kLandscape);
  player_.StepFrames(7);  // play starts at an arbitrary engine time
  ASSERT_TRUE(helper->Play(false, 0.5f));
  EXPECT_FLOAT_EQ(helper->GetCurrentPosition(), 0.5f);
  player_.StepFrames(60);
  // 0.5 s plus 60 frames at 1/60 s gives 1.5 s. The seven frames stepped before Play must not
  // count, as the position runs from the moment of the play.
  EXPECT_NEAR(helper->GetCurrentPosition(), 1.5f, 1e-5);
  ASSERT_TRUE(helper->Pause());
  EXPECT_EQ(helper->GetStatus(), VideoStatus::Paused);
  player_.StepFrames(60);
  EXPECT_NEAR(helper->GetCurrentPosition(), 1.5f, 1e-5);
  // A negative start plays on from the current position.
  ASSERT_TRUE(helper->Play(false, -1.0f));
  player_.StepFrames(30);
  // 1.5 s plus 30 frames gives 2.0 s: the 60 frames spent paused add nothing.
  EXPECT_NEAR(helper->GetCurrentPosition(), 2.0f, 1e-5);
}

TEST_F(VideoPlayerHelperTest, SeekMovesThePositionWithinTheVideo) {
  struct Case {
    float seconds;
    float position;
  };
  // Targets outside the clip are clamped, not refused: -2.0 becomes 0.0 and 100.0 becomes the
  // duration, 3.0.
  const Case cases[] = {{1.25f, 1.25f}, {0.0f, 0.0f}, {-2.0f, 0.0f}, {100.0f, 3.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    auto helper = Loaded(kLandscape);
    // In the ready status.
    EXPECT_TRUE(helper->SeekTo(c.seconds));
    EXPECT_FLOAT_EQ(helper->GetCurrentPosition(), c.position);
    // Seeking never changes the status here, not even when the target is clamped to the end of the
    // video.
    EXPECT_EQ(helper->GetStatus(), VideoStatus::Ready);
    // While playing, playback goes on from the new position.
    helper->Play(false, 0.0f);
    // Twelve frames put the position at 0.2 s, which is none of the expected positions, so a seek
    // that did nothing would be noticed.
    player_.StepFrames(12);
    EXPECT_TRUE(helper->SeekTo(c.seconds));
    EXPECT_FLOAT_EQ(helper->GetCurrentPosition(), c.position);
    player_.StepFrames(6);
    // Six frames add 0.1 s. For the case clamped to 3.0 the sum would be 3.1, and the position
    // must stop at the duration instead.
    EXPECT_NEAR(helper->GetCurrentPosition(), std::min(c.position + 0.1f, 3.0f), 1e-5);
  }
}

TEST_F(VideoPlayerHelperTest, SeekingBackShowsTheSameFrameAsPlayingThere) {
  auto helper = Loaded(kLandscape);
  ASSERT_TRUE(helper->Play(false, 0.0f));
  helper->UpdateVideoData();
  const size_t first = PixelHash(*texture_);
  // 91 engine frames: 1.5167 s, inside video frame 45 (1.5 to 1.5333 s).
  PlayFrames(*helper, 91);
  // The position is kept as the helper reports it, so the later seek returns to exactly the same
  // time, not to a rounded one.
  const float middle = helper->GetCurrentPosition();
  const size_t atMiddle = PixelHash(*texture_);
  PlayFrames(*helper, 60);

  // Back across the keyframe at 1.0 s, by seeking while playing...
  ASSERT_TRUE(helper->SeekTo(middle));
  // A seek only moves the position; the update draws the picture that belongs to it. No engine
  // step lies between them, so the time is still the one asked for.
  helper->UpdateVideoData();
  EXPECT_EQ(PixelHash(*texture_), atMiddle);
  // ...and by playing again from a position after the end was reached.
  PlayFrames(*helper, 120);
  // 120 frames from 1.5167 s would lead to 3.5167 s, past the duration, so the next Play starts
  // from ReachedEnd and the decoder has to go back to frame 0.
  ASSERT_EQ(helper->GetStatus(), VideoStatus::ReachedEnd);
  ASSERT_TRUE(helper->Play(false, 0.0f));
  EXPECT_EQ(helper->UpdateVideoData(), VideoStatus::Playing);
  EXPECT_EQ(PixelHash(*texture_), first);
}

TEST_F(VideoPlayerHelperTest, FullscreenPlaybackEndsAtTheVideosEndByTheClock) {
  auto helper = Loaded(kLandscape);
  player_.StepFrames(5);
  // Starting at 1.0 s leaves 2.0 s, or 120 engine frames. After 119 the position is 1 + 119/60 =
  // 2.9833 s and playback is still on.
  ASSERT_TRUE(helper->Play(true, 1.0f));
  EXPECT_EQ(helper->GetStatus(), VideoStatus::PlayingFullscreen);
  EXPECT_EQ(FullscreenPlayback::ActiveCount(), 1);
  // Full screen draws nothing into the texture.
  const uint64_t version = texture_->contentVersion();
  PlayFrames(*helper, 119);
  EXPECT_EQ(helper->GetStatus(), VideoStatus::PlayingFullscreen);
  EXPECT_NEAR(helper->GetCurrentPosition(), 2.9833f, 1e-4);
  player_.Step();
  // The 120th frame ends it. Unlike playback on texture, which stops in ReachedEnd at the
  // duration, full screen returns to Ready with the position back at zero.
  EXPECT_EQ(helper->UpdateVideoData(), VideoStatus::Ready);
  EXPECT_FLOAT_EQ(helper->GetCurrentPosition(), 0.0f);  // ready to play again from the start
  EXPECT_EQ(texture_->contentVersion(), version);
  EXPECT_EQ(FullscreenPlayback::ActiveCount(), 0);
  // Once ended, it may play again.
  EXPECT_TRUE(helper->Play(true, 0.0f));
}

TEST_F(VideoPlayerHelperTest, OnPauseEndsFullscreenAndKeepsThePosition) {
  auto helper = Loaded(kLandscape);
  ASSERT_TRUE(helper->Play(true, 0.0f));
  player_.StepFrames(45);
  EXPECT_TRUE(helper->OnPause());
  EXPECT_EQ(helper->GetStatus(), VideoStatus::Ready);
  // 45 frames are 0.75 s. Ending full screen this way keeps the position, whereas reaching the
  // video's end resets it to zero.
  EXPECT_NEAR(helper->GetCurrentPosition(), 0.75f, 1e-5);
  player_.StepFrames(30);
  EXPECT_NEAR(helper->GetCurrentPosition(), 0.75f, 1e-5);

  // On texture, on pause changes nothing.
  ASSERT_TRUE(helper->Play(false, 0.0f));
  EXPECT_TRUE(helper->OnPause());
  EXPECT_EQ(helper->GetStatus(), VideoStatus::Playing);
}

TEST_F(VideoPlayerHelperTest, CloseAllEndsEveryFullscreenPlaybackOnly) {
  auto first = Loaded(kLandscape);
  auto onTexture = Loaded(kLandscape);
  // The stream shares the clock with a clip of known length, so one long step can show that only
  // the clip ends by itself.
  auto stream = Loaded(kUrl, MediaKind::Fullscreen);
  ASSERT_TRUE(first->Play(true, 0.0f));
  ASSERT_TRUE(onTexture->Play(false, 0.0f));
  ASSERT_TRUE(stream->Play(true, 0.0f));
  // A stream of unknown length plays until it is closed.
  player_.StepSeconds(60.0);
  EXPECT_EQ(stream->GetStatus(), VideoStatus::PlayingFullscreen);
  EXPECT_NEAR(stream->GetCurrentPosition(), 60.0f, 1e-3);
  EXPECT_EQ(first->GetStatus(), VideoStatus::Ready);  // it ended by the clock meanwhile
  ASSERT_TRUE(first->Play(true, 0.0f));
  EXPECT_FALSE(first->Play(true, 0.0f));  // refused while full screen
  player_.Step();

  // Drops the records of the loads and plays, so that what remains under "video" comes from
  // CloseAll alone.
  records_.clear();
  // The count covers only the playbacks that were in full screen: the restarted clip and the
  // stream, not the one on texture.
  EXPECT_EQ(FullscreenPlayback::CloseAll(), 2);
  EXPECT_EQ(first->GetStatus(), VideoStatus::Ready);
  EXPECT_EQ(stream->GetStatus(), VideoStatus::Ready);
  // This one reached its end by the clock at 3.0 s, long before CloseAll, which must not turn its
  // status into Ready.
  EXPECT_EQ(onTexture->GetStatus(), VideoStatus::ReachedEnd);
  const auto closes = Records("video");
  ASSERT_EQ(closes.size(), 2u);
  EXPECT_EQ(closes[0]["op"], "FullscreenClose");
  // The first helper is closed before the stream although its present playback began later, so the
  // order does not follow the latest start.
  EXPECT_EQ(closes[0]["id"], first->id());
  EXPECT_EQ(closes[1]["id"], stream->id());
  // A second call finds nothing in full screen and returns zero.
  EXPECT_EQ(FullscreenPlayback::CloseAll(), 0);
}

TEST_F(VideoPlayerHelperTest, StatusMachineRefusals) {
  // Each case brings a fresh player into a status, then tries one command.
  using Setup = std::function<void(VideoPlayerHelper&)>;
  // Each setup brings the helper to its status through public calls only. Later setups build on
  // earlier ones by reference, which holds because they all live until the end of this test.
  const Setup initialised = [](VideoPlayerHelper& h) { h.Init(); };
  const Setup failed = [](VideoPlayerHelper& h) {
    h.Init();
    h.Load("missing.mp4", MediaKind::Both, false, 0.0f);
  };
  const Setup ready = [](VideoPlayerHelper& h) {
    h.Init();
    h.Load(kLandscape, MediaKind::Both, false, 0.0f);
  };
  const Setup playing = [&](VideoPlayerHelper& h) {
    ready(h);
    h.Play(false, 0.0f);
  };
  const Setup paused = [&](VideoPlayerHelper& h) {
    playing(h);
    h.Pause();
  };
  // Starting at 3.0 s, the clip's duration, gives ReachedEnd without stepping the engine, so the
  // clock stays the same across the cases.
  const Setup ended = [&](VideoPlayerHelper& h) {
    ready(h);
    h.Play(false, 3.0f);
  };
  const Setup fullscreen = [&](VideoPlayerHelper& h) {
    ready(h);
    h.Play(true, 0.0f);
  };
  using Command = std::function<bool(VideoPlayerHelper&)>;
  const Command load = [](VideoPlayerHelper& h) {
    return h.Load(kPortrait, MediaKind::Both, false, 0.0f);
  };
  const Command playOnTexture = [](VideoPlayerHelper& h) { return h.Play(false, 0.0f); };
  const Command playFullscreen = [](VideoPlayerHelper& h) { return h.Play(true, 0.0f); };
  const Command pause = [](VideoPlayerHelper& h) { return h.Pause(); };
  struct Case {
    const char* name;
    Setup setup;
    VideoStatus before;
    Command command;
    bool result;
    VideoStatus after;
  };
  // A refused command must leave the status untouched, so in each row with a false result the
  // status before and after is the same. Load is accepted only from NotReady and Error, and Pause
  // only from Playing.
  const Case cases[] = {
      {"load when not ready", initialised, VideoStatus::NotReady, load, true, VideoStatus::Ready},
      {"load after an error", failed, VideoStatus::Error, load, true, VideoStatus::Ready},
      {"load when ready", ready, VideoStatus::Ready, load, false, VideoStatus::Ready},
      {"load when playing", playing, VideoStatus::Playing, load, false, VideoStatus::Playing},
      {"load when paused", paused, VideoStatus::Paused, load, false, VideoStatus::Paused},
      {"load at the end", ended, VideoStatus::ReachedEnd, load, false, VideoStatus::ReachedEnd},
      {"load in full screen", fullscreen, VideoStatus::PlayingFullscreen, load, false,
       VideoStatus::PlayingFullscreen},
      {"play when not ready", initialised, VideoStatus::NotReady, playOnTexture, false,
       VideoStatus::NotReady},
      {"play full screen when not ready", initialised, VideoStatus::NotReady, playFullscreen, false,
       VideoStatus::NotReady},
      {"play after an error", failed, VideoStatus::Error, playOnTexture, false, VideoStatus::Error},
      {"play full screen after an error", failed, VideoStatus::Error, playFullscreen, false,
       VideoStatus::Error},
      {"play in full screen", fullscreen, VideoStatus::PlayingFullscreen, playOnTexture, false,
       VideoStatus::PlayingFullscreen},
      {"play full screen in full screen", fullscreen, VideoStatus::PlayingFullscreen,
       playFullscreen, false, VideoStatus::PlayingFullscreen},
      {"play when ready", ready, VideoStatus::Ready, playOnTexture, true, VideoStatus::Playing},
      {"play when paused", paused, VideoStatus::Paused, playOnTexture, true, VideoStatus::Playing},
      {"play at the end", ended, VideoStatus::ReachedEnd, playOnTexture, true,
       VideoStatus::Playing},
      {"play full screen while on texture", playing, VideoStatus::Playing, playFullscreen, true,
       VideoStatus::PlayingFullscreen},
      {"pause when playing", playing, VideoStatus::Playing, pause, true, VideoStatus::Paused},
      {"pause when ready", ready, VideoStatus::Ready, pause, false, VideoStatus::Ready},
      {"pause when paused", paused, VideoStatus::Paused, pause, false, VideoStatus::Paused},
      {"pause at the end", ended, VideoStatus::ReachedEnd, pause, false, VideoStatus::ReachedEnd},
      {"pause in full screen", fullscreen, VideoStatus::PlayingFullscreen, pause, false,
       VideoStatus::PlayingFullscreen},
      {"pause when not ready", initialised, VideoStatus::NotReady, pause, false,
       VideoStatus::NotReady},
      {"pause after an error", failed, VideoStatus::Error, pause, false, VideoStatus::Error},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new helper for each row keeps one case's status from leaking into the next. None of them
    // gets a texture, as the status does not depend on having one.
    VideoPlayerHelper helper;
    helper.SetFilename(kLandscape);
    c.setup(helper);
    // This checks the setup itself, so a row cannot pass by trying its command from the wrong
    // status.
    ASSERT_EQ(helper.GetStatus(), c.before);
    EXPECT_EQ(c.command(helper), c.result);
    EXPECT_EQ(helper.GetStatus(), c.after);
  }
}

TEST_F(VideoPlayerHelperTest, FailedLoadsGiveErrorWithOneDiagnosticLine) {
  struct Case {
    std::string file;
    const char* reason;
  };
  // The path cases cover a name that climbs out and comes back to an existing clip, an absolute
  // path, and one that leaves through a subfolder. Each is refused as outside the folder, even
  // where the file exists.
  const Case cases[] = {
      {"missing.mp4", "does not exist"},
      {"corrupt.mp4", "cannot read the file as a video"},
      {"no_pictures.mp4", "no frame of the video could be decoded"},
      // A playlist naming a video outside the project and a concat script.
      {"playlist.mp4", "the file is Apple HTTP Live Streaming (hls), which is not accepted"},
      {"concat.mp4", "(concat), which is not accepted for a video"},
      {"../videos/landscape_640x360.mp4", "outside the project's videos folder"},
      {"/etc/hostname", "outside the project's videos folder"},
      {"sub/../../project.json", "outside the project's videos folder"},
      {"", "the file name is empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // The log is emptied for each case, so the counts below cover this load only.
    player_.ClearLog();
    VideoPlayerHelper helper;
    helper.SetFilename(c.file);
    ASSERT_TRUE(helper.Init());
    EXPECT_FALSE(helper.Load(c.file, MediaKind::Both, false, 0.0f));
    EXPECT_EQ(helper.GetStatus(), VideoStatus::Error);
    EXPECT_FALSE(helper.IsPlayableOnTexture());
    EXPECT_FALSE(helper.IsPlayableFullscreen());
    EXPECT_LE(helper.GetVideoWidth(), 0);
    EXPECT_LT(helper.GetCurrentPosition(), 0.0f);
    const auto warnings = Warnings();
    // ASSERT rather than EXPECT, because the next lines index the first warning.
    ASSERT_EQ(warnings.size(), 1u);
    // The name must appear in quotes as the caller gave it; for the empty name that means a pair
    // of quotes with nothing between them.
    EXPECT_NE(warnings[0].text.find("\"" + c.file + "\""), std::string::npos) << warnings[0].text;
    EXPECT_NE(warnings[0].text.find(c.reason), std::string::npos) << warnings[0].text;
    // Together with the single warning above, this shows that no line of another level was logged
    // either.
    EXPECT_EQ(player_.log().size(), 1u);
  }
}

TEST_F(VideoPlayerHelperTest, ErrorClearsWhatAnEarlierLoadGave) {
  VideoPlayerHelper helper;
  helper.SetFilename(kLandscape);
  helper.Init();
  ASSERT_TRUE(helper.Load(kLandscape, MediaKind::Both, false, 0.0f));
  ASSERT_TRUE(helper.Deinit());
  EXPECT_EQ(helper.GetStatus(), VideoStatus::NotReady);
  ASSERT_TRUE(helper.Init());
  EXPECT_FALSE(helper.Load("corrupt.mp4", MediaKind::Both, false, 0.0f));
  // The good load before had set the width to 640; after the failure none of that may remain.
  EXPECT_LE(helper.GetVideoWidth(), 0);
  // A load after the error is accepted.
  EXPECT_TRUE(helper.Load(kPortrait, MediaKind::Both, false, 0.5f));
  EXPECT_EQ(helper.GetStatus(), VideoStatus::Ready);
  EXPECT_EQ(helper.GetVideoWidth(), 360);
  // The start position passed to Load applies even when playback does not begin at once.
  EXPECT_FLOAT_EQ(helper.GetCurrentPosition(), 0.5f);
}

TEST_F(VideoPlayerHelperTest, LoadCanStartPlayingOnTextureAtOnce) {
  VideoPlayerHelper helper;
  helper.SetFilename(kLandscape);
  helper.Init();
  helper.SetVideoTextureID(texture_->GetNativeTextureID());
  // The third argument asks for playback at once, from 1.0 s; 30 engine frames later the position
  // must be 1.5 s.
  ASSERT_TRUE(helper.Load(kLandscape, MediaKind::Both, true, 1.0f));
  EXPECT_EQ(helper.GetStatus(), VideoStatus::Playing);
  player_.StepFrames(30);
  EXPECT_NEAR(helper.GetCurrentPosition(), 1.5f, 1e-5);
  EXPECT_EQ(helper.UpdateVideoData(), VideoStatus::Playing);
  EXPECT_EQ(texture_->width(), 640);
  // Not for a video that cannot play on texture.
  VideoPlayerHelper fullscreenOnly;
  fullscreenOnly.Init();
  // The load still succeeds although playback at once was asked for and is impossible here; the
  // wish is dropped and the status stays Ready.
  ASSERT_TRUE(fullscreenOnly.Load(kLandscape, MediaKind::Fullscreen, true, 0.0f));
  EXPECT_EQ(fullscreenOnly.GetStatus(), VideoStatus::Ready);
}

TEST_F(VideoPlayerHelperTest, TextureOfAnotherSizeOrFormatIsResizedToTheVideo) {
  engine::Texture2D* big = engine::Texture2D::Create(8, 4, engine::TextureFormat::RGBA32, true);
  auto helper = Loaded(kPortrait);
  // Replaces the fixture's texture set by Loaded, so the updates now go to this one, which differs
  // from the video in both size and format.
  EXPECT_TRUE(helper->SetVideoTextureID(big->GetNativeTextureID()));
  helper->Play(false, 0.0f);
  helper->UpdateVideoData();
  EXPECT_EQ(big->width(), 360);
  EXPECT_EQ(big->height(), 640);
  EXPECT_EQ(big->format(), engine::TextureFormat::RGB565);
  // A texture that is gone is skipped.
  engine::Object::DestroyImmediate(big);
  // The helper still holds the id of the destroyed texture. Updates must find nothing under it and
  // carry on, with the status still Playing.
  PlayFrames(*helper, 3);
  EXPECT_EQ(helper->GetStatus(), VideoStatus::Playing);
  // An unknown id is refused with false, and playback goes on regardless. The six frames played in
  // all come to 0.1 s, far from the clip's end at 2.0 s.
  EXPECT_FALSE(helper->SetVideoTextureID(987654));
  PlayFrames(*helper, 3);
  EXPECT_EQ(helper->GetStatus(), VideoStatus::Playing);
}

TEST_F(VideoPlayerHelperTest, TracesCommandsAndStatusChangesButNotQueries) {
  auto a = Loaded(kLandscape);
  auto b = Loaded(kLandscape);
  EXPECT_NE(a->id(), b->id());
  // Removes the records of both loads, so the counts below start with the Play.
  records_.clear();
  a->Play(false, 0.5f);
  a->GetStatus();
  a->UpdateVideoData();
  a->IsPlayableOnTexture();
  a->IsPlayableFullscreen();
  a->GetCurrentPosition();
  a->GetVideoWidth();
  a->GetVideoHeight();
  a->Pause();
  b->Pause();  // refused: traced with its result
  a->Deinit();

  const auto commands = Records("video");
  // Play, two pauses and Deinit make four; the seven queries and updates between them add none.
  ASSERT_EQ(commands.size(), 4u);
  // The whole object is compared, so an added or renamed field fails here too. 0.5 is exact in
  // binary, so passing through a float does not disturb the comparison.
  EXPECT_EQ(commands[0], (nlohmann::json{{"id", a->id()},
                                         {"player", kLandscape},
                                         {"op", "Play"},
                                         {"fullScreen", false},
                                         {"seekPosition", 0.5},
                                         {"result", true}}));
  EXPECT_EQ(commands[1]["op"], "Pause");
  EXPECT_EQ(commands[1]["result"], true);
  EXPECT_EQ(commands[2]["op"], "Pause");
  EXPECT_EQ(commands[2]["id"], b->id());
  EXPECT_EQ(commands[2]["result"], false);
  EXPECT_EQ(commands[3]["op"], "Deinit");

  const auto statuses = Records("video-status");
  ASSERT_EQ(statuses.size(), 3u);
  // The numbers are checked next to the names, so renumbering the statuses shows up as a change of
  // the trace format. The refused pause of the second helper adds no entry.
  const nlohmann::json expected[] = {
      {{"id", a->id()},
       {"player", kLandscape},
       {"from", 4},
       {"fromName", "Ready"},
       {"to", 3},
       {"toName", "Playing"}},
      {{"id", a->id()},
       {"player", kLandscape},
       {"from", 3},
       {"fromName", "Playing"},
       {"to", 1},
       {"toName", "Paused"}},
      {{"id", a->id()},
       {"player", kLandscape},
       {"from", 1},
       {"fromName", "Paused"},
       {"to", 5},
       {"toName", "NotReady"}},
  };
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(statuses[i], expected[i]) << i;
}

TEST_F(VideoPlayerHelperTest, LoadIsTracedWithItsArguments) {
  VideoPlayerHelper helper;
  helper.SetFilename("missing.mp4");
  helper.Init();
  helper.Load("missing.mp4", MediaKind::OnTexture, false, 0.0f);
  const auto commands = Records("video");
  // Nothing was cleared, so the Init is still the first command; the refused load is traced as
  // well, with its arguments and a false result.
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[0]["op"], "Init");
  EXPECT_EQ(commands[1], (nlohmann::json{{"id", helper.id()},
                                         {"player", "missing.mp4"},
                                         {"op", "Load"},
                                         {"fileName", "missing.mp4"},
                                         {"kind", "OnTexture"},
                                         {"playOnTextureImmediately", false},
                                         {"seekPosition", 0.0},
                                         {"result", false}}));
  const auto statuses = Records("video-status");
  // Init leaves the status at NotReady and so traces no change; the only one is the step to Error.
  ASSERT_EQ(statuses.size(), 1u);
  EXPECT_EQ(statuses[0]["to"], 6);
  EXPECT_EQ(statuses[0]["toName"], "Error");
}

TEST_F(VideoPlayerHelperTest, DeinitReleasesAndInitStartsOver) {
  auto helper = Loaded(kLandscape);
  helper->Play(false, 1.0f);
  ASSERT_TRUE(helper->Deinit());
  EXPECT_FALSE(helper->hasNativePlayer());
  EXPECT_EQ(helper->GetStatus(), VideoStatus::NotReady);
  EXPECT_LT(helper->GetCurrentPosition(), 0.0f);
  ASSERT_TRUE(helper->Init());
  EXPECT_EQ(helper->GetStatus(), VideoStatus::NotReady);
  // The new native player must know nothing of the clip loaded before the Deinit; it becomes
  // playable again only through a new load.
  EXPECT_FALSE(helper->IsPlayableOnTexture());
  ASSERT_TRUE(helper->Load(kLandscape, MediaKind::Both, false, 1.0f));
  EXPECT_FLOAT_EQ(helper->GetCurrentPosition(), 1.0f);
}

TEST(VideoPlayerHelperProject, LinkOutOfTheVideosFolderIsRefused) {
  const fs::path project = fs::path(ARVIEWER_BINARY_DIR) / "videoplayer_link_project";
  // Clears what an interrupted earlier run may have left, since copying a file or creating a link
  // onto an existing name would fail.
  fs::remove_all(project);
  fs::create_directories(project / "videos");
  fs::copy_file(ARVIEWER_SOURCE_DIR "/tests/fixtures/videos/portrait_360x640.mp4",
                project / "outside.mp4");
  // The link's own path lies within the videos folder and only its target lies outside, so a check
  // of the name alone would let it through.
  fs::create_symlink(project / "outside.mp4", project / "videos" / "link.mp4");
  fs::copy_file(ARVIEWER_SOURCE_DIR "/tests/fixtures/videos/portrait_360x640.mp4",
                project / "videos" / "inside.mp4");
  {
    // The inner scope ends the helper and then the player before the project folder is deleted
    // below.
    engine::PlayerOptions o;
    o.projectPath = project.string();
    engine::Player player(o);
    player.Step();
    VideoPlayerHelper helper;
    helper.Init();
    EXPECT_FALSE(helper.Load("link.mp4", MediaKind::Both, false, 0.0f));
    EXPECT_EQ(helper.GetStatus(), VideoStatus::Error);
    ASSERT_EQ(player.log().size(), 1u);
    EXPECT_NE(player.log()[0].text.find("outside the project's videos folder"), std::string::npos);
    // A plain file in the same folder loads, which shows that the refusal came from the link and
    // not from the way the project was set up. It also loads after the error.
    EXPECT_TRUE(helper.Load("inside.mp4", MediaKind::Both, false, 0.0f));
  }
  fs::remove_all(project);
}

// Default options name no project, so there is no videos folder to look in. The load must end in
// Error with one line that says so, not fall back to some other folder.
TEST(VideoPlayerHelperProject, WithoutAProjectLocalFilesFailToLoad) {
  engine::Player player;  // no project folder
  player.Step();
  VideoPlayerHelper helper;
  helper.Init();
  EXPECT_FALSE(helper.Load(kLandscape, MediaKind::Both, false, 0.0f));
  EXPECT_EQ(helper.GetStatus(), VideoStatus::Error);
  ASSERT_EQ(player.log().size(), 1u);
  EXPECT_NE(player.log()[0].text.find("no project folder"), std::string::npos);
}

}  // namespace
}  // namespace videoplayer
