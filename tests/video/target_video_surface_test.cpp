// The video surface: loading, settling, following the player's status, the
// quad's and the icon's textures and scales, the full-screen hand-over and the
// application pause.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/core/debug.h"
#include "platform/engine/core/screen.h"
#include "platform/engine/core/trace.h"
#include "platform/videoplayer/native_video_player.h"
#include "video/surface_rig.h"

using engine::Player;
using engine::Screen;
using engine::ScreenOrientation;
using engine::Vector3;
using surfacetest::ClipsProject;
using surfacetest::LongClipProject;
using surfacetest::MakeKit;
using surfacetest::MakeSurface;
using surfacetest::Options;
using surfacetest::RigOptions;
using surfacetest::StepUntil;
using surfacetest::StepUntilReady;
using surfacetest::SurfaceRig;
using videoplayer::VideoStatus;

namespace {

// Absolute tolerance per axis. Exact comparison would be too strict, because expected scales such
// as 0.1777778 and 0.5 * 0.1 / 0.3 are rounded.
constexpr float kEps = 1e-5f;

// Checks the axes separately and without stopping, so one failure reports every axis that is off.
// The sign counts too: a quad that was not mirrored fails on x.
void ExpectScale(const Vector3& actual, const Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, kEps);
  EXPECT_NEAR(actual.y, expected.y, kEps);
  EXPECT_NEAR(actual.z, expected.z, kEps);
}

// Compares exactly, since the expected factors are 1 and -1, which a float holds without rounding.
// In these tests y is -1 with the poster on the quad and 1 with the video.
void ExpectTextureScale(const SurfaceRig& rig, float x, float y) {
  EXPECT_EQ(rig.QuadTextureScale().x, x);
  EXPECT_EQ(rig.QuadTextureScale().y, y);
}

// Log lines written by the surface (the plug-in writes lines of its own).
std::vector<std::string> SurfaceLines(const Player& player) {
  // Callers count these lines after several frames, so a size of 1 also shows that the message is
  // not repeated each frame.
  std::vector<std::string> out;
  for (const engine::LogEntry& e : player.log())
    if (e.text.find("TargetVideoSurface") != std::string::npos) out.push_back(e.text);
  return out;
}

// A surface on the 640x360 clip, loaded and settled in status 4.
SurfaceRig ReadyLandscape(Player& player, RigOptions o = {}) {
  // Replaces whatever path the caller passed; the other options are kept. That is why a caller may
  // leave videoPath empty here and still get a loaded clip.
  o.videoPath = "landscape_640x360.mp4";
  SurfaceRig rig = MakeSurface(o);
  // A fatal ASSERT cannot be used in a function that returns a value, so after a failure here the
  // caller still goes on with the rig.
  EXPECT_TRUE(StepUntilReady(player, rig));
  EXPECT_EQ(rig.surface->PlaybackState(), 4);
  return rig;
}

}  // namespace

// One clip and the local scales expected once its size is known. The test starts every case from
// the same quad scale, {0.4, 1, 0.2}, so differences between the cases come from the clip alone.
struct AspectCase {
  const char* name;
  const char* file;
  Vector3 quadScale;
  Vector3 iconScale;
  // Names the case in test output (the raw bytes would include padding).
  friend void PrintTo(const AspectCase& c, std::ostream* os) { *os << c.name; }
};

class TargetVideoSurfaceAspect : public testing::TestWithParam<AspectCase> {};

// Follows the scales through two stages: the scene's own proportions after the first frame, then
// the video's proportions once the surface has settled.
TEST_P(TargetVideoSurfaceAspect, FitsQuadAndIconToTheVideo) {
  Player player(Options(ClipsProject()));
  SurfaceRig rig = MakeSurface({.videoPath = GetParam().file, .scale = {0.4f, 1.0f, 0.2f}});
  player.Step();
  // Start mirrors the scene's quad and fits the icon to it.
  ExpectScale(rig.quad->transform()->localScale(), {-0.4f, 1.0f, 0.2f});
  // The icon's longer local side is 0.5 and the other makes up for the quad's stretch: 0.5 * 0.2 /
  // 0.4 = 0.25. In the quad's space both sides then come to 0.1, so the icon looks square.
  ExpectScale(rig.icon->transform()->localScale(), {-0.25f, 1.0f, 0.5f});

  ASSERT_TRUE(StepUntil(player, [&] { return rig.surface->statusSettled; }));
  // The scene's scale is gone by now: the quad is 0.1 wide, whatever it was before, and its z
  // follows the video's height over its width.
  ExpectScale(rig.quad->transform()->localScale(), GetParam().quadScale);
  ExpectScale(rig.icon->transform()->localScale(), GetParam().iconScale);
  // A video on texture records its first real status in the next frame.
  EXPECT_EQ(rig.surface->PlaybackState(), 5);
  // Exactly one frame, not a wait: a second frame of delay before status 4 would be a change in
  // behaviour.
  player.Step();
  EXPECT_EQ(rig.surface->PlaybackState(), 4);
}

// Landscape: z is 0.1 * 360 / 640 = 0.05625 and the icon's x is 0.5 * 0.05625 / 0.1 = 0.28125.
// Portrait: z is 0.1 * 640 / 360 = 0.17778, now the quad's longer side, so the icon shrinks on z
// instead, 0.5 * 0.1 / 0.17778 = 0.28125.
INSTANTIATE_TEST_SUITE_P(Clips, TargetVideoSurfaceAspect,
                         testing::Values(AspectCase{"Landscape640x360",
                                                    "landscape_640x360.mp4",
                                                    {-0.1f, 0.1f, 0.05625f},
                                                    {-0.28125f, 1.0f, 0.5f}},
                                         AspectCase{"Portrait360x640",
                                                    "portrait_360x640.mp4",
                                                    {-0.1f, 0.1f, 0.1777778f},
                                                    {-0.5f, 1.0f, 0.28125f}}),
                         [](const testing::TestParamInfo<AspectCase>& info) {
                           // The name becomes part of the test's name, so it must be unique in the
                           // suite and hold no spaces or dashes.
                           return info.param.name;
                         });

// The texture exists from the load on but has no size yet; it gets the video's size only when the
// player fills it during playback.
TEST(TargetVideoSurface, CreatesAnEmptyRgb565VideoTextureAtLoad) {
  Player player(Options(ClipsProject()));
  SurfaceRig rig = MakeSurface({.videoPath = "landscape_640x360.mp4"});
  player.Step();
  ASSERT_TRUE(rig.surface->playerLoaded);
  // The surface holds a reference that can run empty, so the pointer is checked before the
  // properties are read.
  engine::Texture2D* texture = rig.surface->videoTexture.lock();
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->width(), 0);
  EXPECT_EQ(texture->height(), 0);
  EXPECT_EQ(texture->format(), engine::TextureFormat::RGB565);
  EXPECT_FALSE(texture->mipmap());
  EXPECT_EQ(texture->filterMode(), engine::FilterMode::Bilinear);
  EXPECT_EQ(texture->wrapMode(), engine::TextureWrapMode::Clamp);
}

// With media kind 1 nothing is shown on the quad, so the video's proportions are never applied and
// the quad keeps its scene scale, only mirrored.
TEST(TargetVideoSurface, FullScreenOnlyVideoKeepsSceneScaleAndSettlesAtOnce) {
  Player player(Options(ClipsProject()));
  SurfaceRig rig = MakeSurface(
      {.videoPath = "landscape_640x360.mp4", .mediaKind = 1, .scale = {0.3f, 1.0f, 0.1f}});
  ASSERT_TRUE(StepUntil(player, [&] { return rig.surface->statusSettled; }));
  // Applied and recorded in the settling frame itself.
  EXPECT_EQ(rig.surface->PlaybackState(), 4);
  // The clip itself could play on a texture, as the other tests show with the same file; the
  // requested kind alone rules it out here.
  EXPECT_FALSE(rig.surface->playsOnTexture);
  EXPECT_FALSE(rig.Player().IsPlayableOnTexture());
  EXPECT_TRUE(rig.Player().IsPlayableFullscreen());
  ExpectScale(rig.quad->transform()->localScale(), {-0.3f, 1.0f, 0.1f});
  // The same fit as for other quads, with the scene's proportions: 0.5 * 0.1 / 0.3 is about 0.167.
  ExpectScale(rig.icon->transform()->localScale(), {-0.5f * 0.1f / 0.3f, 1.0f, 0.5f});
  EXPECT_EQ(rig.QuadTexture(), rig.poster);
  ExpectTextureScale(rig, 1.0f, -1.0f);
  EXPECT_EQ(rig.IconTexture(), rig.playIcon);
  EXPECT_TRUE(rig.IconVisible());
}

// Status 4 is reached without any play request, so the poster must be on the quad rather than the
// still empty video texture.
TEST(TargetVideoSurface, ReadyShowsPosterAndPlayIcon) {
  Player player(Options(ClipsProject()));
  SurfaceRig rig = ReadyLandscape(player);
  EXPECT_EQ(rig.QuadTexture(), rig.poster);
  ExpectTextureScale(rig, 1.0f, -1.0f);
  EXPECT_EQ(rig.IconTexture(), rig.playIcon);
  EXPECT_TRUE(rig.IconVisible());
}

// Walks one surface through ready, playing and paused. Each change is made on the player directly,
// and the surface picks it up in the next frame.
TEST(TargetVideoSurface, PlayingShowsTheVideoWithoutIconAndPausedAddsThePlayIcon) {
  Player player(Options(ClipsProject()));
  SurfaceRig rig = ReadyLandscape(player);
  // The counter belongs to the class, not to this surface, so only differences between two
  // readings mean anything.
  const uint64_t before = engine::GL::invalidations();
  player.StepFrames(3);
  EXPECT_EQ(engine::GL::invalidations(), before) << "no invalidation while ready";

  rig.Player().Play(false, 0.0f);
  player.Step();
  EXPECT_EQ(rig.surface->PlaybackState(), 3);
  EXPECT_EQ(rig.QuadTexture(), rig.surface->videoTexture.lock());
  ExpectTextureScale(rig, 1.0f, 1.0f);
  EXPECT_FALSE(rig.IconVisible());
  EXPECT_FALSE(rig.surface->showIcon);
  // The player fills the texture at the video's size.
  EXPECT_EQ(rig.surface->videoTexture->width(), 640);
  EXPECT_EQ(rig.surface->videoTexture->height(), 360);
  // Read after the first playing frame, so that the four frames below are all plain playing frames
  // and must add exactly four.
  const uint64_t playing = engine::GL::invalidations();
  player.StepFrames(4);
  EXPECT_EQ(engine::GL::invalidations(), playing + 4) << "one invalidation per playing frame";

  rig.Player().Pause();
  player.Step();
  EXPECT_EQ(rig.surface->PlaybackState(), 1);
  // A paused video keeps its last picture on the quad; going back to the poster is for the ready
  // and ended states.
  EXPECT_EQ(rig.QuadTexture(), rig.surface->videoTexture.lock());
  ExpectTextureScale(rig, 1.0f, 1.0f);
  EXPECT_EQ(rig.IconTexture(), rig.playIcon);
  EXPECT_TRUE(rig.IconVisible());
}

TEST(TargetVideoSurface, ReachedEndShowsPosterAndPlayIcon) {
  Player player(Options(ClipsProject()));
  SurfaceRig rig = ReadyLandscape(player);
  // Starts 0.1 s before the end of the 3.0 s clip, so the end comes well within the frames
  // StepUntil allows.
  rig.Player().Play(false, 2.9f);
  ASSERT_TRUE(StepUntil(player, [&] { return rig.surface->PlaybackState() == 0; }));
  EXPECT_EQ(rig.QuadTexture(), rig.poster);
  ExpectTextureScale(rig, 1.0f, -1.0f);
  EXPECT_EQ(rig.IconTexture(), rig.playIcon);
  EXPECT_TRUE(rig.IconVisible());
}

// Without a poster there is nothing to put back, so each state that would show it has to leave the
// quad's texture alone.
TEST(TargetVideoSurface, WithoutPosterTheQuadKeepsItsTexture) {
  Player player(Options(ClipsProject()));
  SurfaceRig rig = ReadyLandscape(player, {.videoPath = "", .withPoster = false});
  // The quad's material starts without a texture, so null here means that the surface has not
  // assigned one.
  EXPECT_EQ(rig.QuadTexture(), nullptr);
  rig.Player().Play(false, 0.0f);
  player.Step();
  rig.Player().Pause();
  player.Step();
  // The video texture has been on the quad since the first play. When the end is reached it must
  // still be there, not replaced by the missing poster.
  rig.Player().Play(false, 2.9f);
  ASSERT_TRUE(StepUntil(player, [&] { return rig.surface->PlaybackState() == 0; }));
  EXPECT_EQ(rig.QuadTexture(), rig.surface->videoTexture.lock());
}

// Pausing the application drops the native player, so the position has to survive in the surface
// and be handed to the player loaded afterwards.
TEST(TargetVideoSurface, ApplicationPauseKeepsThePositionOfAPausedVideo) {
  Player player(Options(LongClipProject()));
  SurfaceRig rig = MakeSurface({.videoPath = "long_160x90.mp4"});
  ASSERT_TRUE(StepUntilReady(player, rig));
  // 12.5 s needs the 15 s clip. Play and Pause come before any frame, so no time is played and the
  // position can be compared as exactly 12.5.
  rig.Player().Play(false, 12.5f);
  rig.Player().Pause();
  player.Step();
  ASSERT_EQ(rig.surface->PlaybackState(), 1);
  ASSERT_FLOAT_EQ(rig.Player().GetCurrentPosition(), 12.5f);
  engine::Texture2D* firstTexture = rig.surface->videoTexture.lock();

  // The checks follow without a Step: unloading, saving the position and showing the loading icon
  // all happen inside this call.
  player.SetPaused(true);
  EXPECT_TRUE(rig.surface->appPaused);
  EXPECT_FALSE(rig.surface->playerLoaded);
  EXPECT_FALSE(rig.surface->statusSettled);
  EXPECT_FALSE(rig.Player().hasNativePlayer());
  EXPECT_FLOAT_EQ(rig.surface->resumePosition, 12.5f);
  EXPECT_EQ(rig.surface->PlaybackState(), 5);
  EXPECT_EQ(rig.QuadTexture(), rig.poster);
  EXPECT_EQ(rig.IconTexture(), rig.loadingIcon);
  player.StepFrames(5);
  EXPECT_FALSE(rig.Player().hasNativePlayer()) << "nothing is loaded while paused";

  player.SetPaused(false);
  // Waits for a complete second load, since the pause cleared statusSettled and put the status
  // back to 5.
  ASSERT_TRUE(StepUntilReady(player, rig));
  // The video was paused before but comes back as ready, so the poster is shown again although the
  // position is kept.
  EXPECT_EQ(rig.surface->PlaybackState(), 4);
  EXPECT_NE(rig.surface->videoTexture.lock(), firstTexture) << "a new texture at each load";
  EXPECT_EQ(rig.QuadTexture(), rig.poster);
  EXPECT_EQ(rig.IconTexture(), rig.playIcon);
  EXPECT_TRUE(rig.IconVisible());
  EXPECT_FLOAT_EQ(rig.Player().GetCurrentPosition(), 12.5f);

  // Playback does not restart by itself; a play from the current position continues there.
  player.StepFrames(10);
  EXPECT_EQ(rig.surface->PlaybackState(), 4);
  // Play takes the position to start from, so the restored one is passed on; 0 would ask for the
  // beginning. Thirty frames of 1/60 s then lead from 12.5 to 13.0 s, with 0.05 s, or three
  // frames, of tolerance.
  rig.Player().Play(false, rig.Player().GetCurrentPosition());
  player.StepFrames(30);
  EXPECT_EQ(rig.surface->PlaybackState(), 3);
  EXPECT_NEAR(rig.Player().GetCurrentPosition(), 13.0f, 0.05f);
}

// ShowLoadingIcon changes the icon's texture but not its visibility, and frames in which the
// status stays the same do not undo it.
TEST(TargetVideoSurface, ShowLoadingIconWhilePlayingLeavesTheIconHidden) {
  Player player(Options(ClipsProject()));
  SurfaceRig rig = ReadyLandscape(player);
  rig.Player().Play(false, 0.0f);
  player.Step();
  ASSERT_FALSE(rig.IconVisible());

  rig.surface->ShowLoadingIcon();
  EXPECT_EQ(rig.IconTexture(), rig.loadingIcon);
  player.StepFrames(3);
  EXPECT_FALSE(rig.IconVisible());
  EXPECT_EQ(rig.IconTexture(), rig.loadingIcon);

  // The next applied status replaces the texture.
  rig.Player().Pause();
  player.Step();
  EXPECT_EQ(rig.IconTexture(), rig.playIcon);
  EXPECT_TRUE(rig.IconVisible());
}

// The wanted visibility, showIcon, and the icon renderer's real state may differ: the first is
// carried over to the second only while the quad's renderer is enabled.
TEST(TargetVideoSurface, IconVisibilityWaitsForTheQuadRenderer) {
  Player player(Options(ClipsProject()));
  SurfaceRig rig = ReadyLandscape(player);
  ASSERT_TRUE(rig.IconVisible());

  rig.quadRenderer->set_enabled(false);
  rig.Player().Play(false, 0.0f);
  player.StepFrames(5);
  EXPECT_EQ(rig.surface->PlaybackState(), 3);
  EXPECT_FALSE(rig.surface->showIcon);
  EXPECT_TRUE(rig.IconVisible()) << "left alone while the quad is hidden";

  // No status changes in this frame, so the stored showIcon must be applied every frame and not
  // just on a change.
  rig.quadRenderer->set_enabled(true);
  player.Step();
  EXPECT_FALSE(rig.IconVisible());
}

// The orientation set before full screen decides how portrait is restored on leaving: directly, or
// by way of a turn to landscape.
struct FullscreenExitCase {
  const char* name;
  ScreenOrientation orientation;
  // Names the case in test output (the raw bytes would include padding).
  friend void PrintTo(const FullscreenExitCase& c, std::ostream* os) { *os << c.name; }
};

class TargetVideoSurfaceFullscreenExit : public testing::TestWithParam<FullscreenExitCase> {};

// Goes in and out of full screen once. The AR kit must be off for the whole playback and on again
// in the first frame after it.
TEST_P(TargetVideoSurfaceFullscreenExit, KitIsOffDuringFullScreenAndPortraitComesBack) {
  Player player(Options(ClipsProject()));
  arkit::ARMainBehaviour* kit = MakeKit();
  SurfaceRig rig = ReadyLandscape(player);
  Screen::set_orientation(GetParam().orientation);

  rig.Player().Play(true, 0.0f);
  player.Step();
  EXPECT_EQ(rig.surface->PlaybackState(), 7);
  EXPECT_FALSE(kit->enabled());
  EXPECT_EQ(rig.IconTexture(), rig.loadingIcon);
  EXPECT_TRUE(rig.IconVisible());
  // Further full-screen frames must neither switch the kit back on nor touch the orientation.
  player.StepFrames(10);
  EXPECT_FALSE(kit->enabled());
  EXPECT_EQ(Screen::orientation(), GetParam().orientation);

  // The count proves that this surface's playback was really open. Without that, the checks below
  // could pass with nothing having been closed.
  ASSERT_EQ(videoplayer::FullscreenPlayback::CloseAll(), 1);
  player.Step();
  EXPECT_EQ(rig.surface->PlaybackState(), 4);
  EXPECT_TRUE(kit->enabled());
  EXPECT_TRUE(Screen::autorotateToPortrait());
  EXPECT_FALSE(Screen::autorotateToLandscapeLeft());
  EXPECT_FALSE(Screen::autorotateToLandscapeRight());
  EXPECT_FALSE(Screen::autorotateToPortraitUpsideDown());

  // From any other orientation, portrait is set in the frame that leaves full screen, so the timed
  // part below does not apply.
  if (GetParam().orientation != ScreenOrientation::Portrait) {
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
    return;
  }
  // Turned away and back one second after the end of the frame that left full screen.
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
  // The frame that noticed the exit is the start of the one-second wait.
  const double left = player.time();
  // Checks 59 frames of 1/60 s one by one. The small 1e-9 keeps rounding in the summed time from
  // adding a frame.
  while (player.time() < left + 59.0 / 60.0 - 1e-9) {
    player.Step();
    ASSERT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft) << "at " << player.time();
  }
  // The second is over at about the 60th frame, where rounding may fall on either side, so the
  // result is checked only after the 61st.
  player.StepFrames(2);
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
}

INSTANTIATE_TEST_SUITE_P(
    Orientations, TargetVideoSurfaceFullscreenExit,
    testing::Values(FullscreenExitCase{"Portrait", ScreenOrientation::Portrait},
                    FullscreenExitCase{"LandscapeRight", ScreenOrientation::LandscapeRight}),
    [](const testing::TestParamInfo<FullscreenExitCase>& info) { return info.param.name; });

// Here full screen is left because of the application pause, not because the playback was closed.
// No frame is stepped after SetPaused, so closing, enabling the kit and restoring portrait must
// all happen within the call.
TEST(TargetVideoSurface, ApplicationPauseDuringFullScreenGivesTheScreenBack) {
  Player player(Options(ClipsProject()));
  arkit::ARMainBehaviour* kit = MakeKit();
  SurfaceRig rig = ReadyLandscape(player);
  Screen::set_orientation(ScreenOrientation::LandscapeLeft);
  rig.Player().Play(true, 0.0f);
  player.Step();
  ASSERT_FALSE(kit->enabled());

  player.SetPaused(true);
  EXPECT_EQ(videoplayer::FullscreenPlayback::ActiveCount(), 0);
  EXPECT_EQ(rig.surface->PlaybackState(), 5);
  EXPECT_TRUE(kit->enabled());
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
}

// An empty path is caught before anything is loaded, unlike a bad file, which fails only after the
// player was initialised.
TEST(TargetVideoSurface, MissingVideoPathShowsTheErrorIconAndStops) {
  // Declared before the player: its tear-down still writes records.
  std::vector<std::string> ops;
  Player player(Options(ClipsProject()));
  // Set before the surface exists, so that no operation of its first frame can be missed.
  player.SetTraceSink([&](const engine::TraceRecord& r) {
    if (r.kind == "video") ops.push_back(r.fields.value("op", ""));
  });
  SurfaceRig rig = MakeSurface({.videoPath = "", .scale = {0.4f, 1.0f, 0.2f}});
  // Five frames rather than one, so that an error reported every frame would show up as more than
  // one line.
  player.StepFrames(5);
  EXPECT_EQ(SurfaceLines(player).size(), 1u);
  EXPECT_FALSE(rig.surface->enabled());
  EXPECT_EQ(rig.surface->PlaybackState(), 6);
  EXPECT_EQ(rig.IconTexture(), rig.errorIcon);
  EXPECT_TRUE(rig.surface->showIcon);
  // Start went on: the player exists and is named, the quad mirrored, the icon fitted.
  ASSERT_NE(rig.surface->NativePlayer(), nullptr);
  EXPECT_EQ(rig.Player().fileName(), "");
  EXPECT_FALSE(rig.Player().hasNativePlayer());
  EXPECT_EQ(ops, std::vector<std::string>{}) << "the player is never initialised";
  ExpectScale(rig.quad->transform()->localScale(), {-0.4f, 1.0f, 0.2f});
  ExpectScale(rig.icon->transform()->localScale(), {-0.25f, 1.0f, 0.5f});
}

// A path that is given but cannot be loaded. The file name is also searched for in the log line,
// so it must appear there just as written here.
struct LoadFailureCase {
  const char* name;
  const char* file;
  // Names the case in test output (the raw bytes would include padding).
  friend void PrintTo(const LoadFailureCase& c, std::ostream* os) { *os << c.name; }
};

class TargetVideoSurfaceLoadFailure : public testing::TestWithParam<LoadFailureCase> {};

// The outcome must be the same for every kind of bad file: one line, the error icon, the poster
// left on the quad and the surface disabled.
TEST_P(TargetVideoSurfaceLoadFailure, ShowsTheErrorIconNamesTheFileAndStops) {
  Player player(Options(ClipsProject()));
  SurfaceRig rig = MakeSurface({.videoPath = GetParam().file});
  // Waits for the surface to disable itself instead of counting frames; the three frames after it
  // give a repeated message the chance to appear.
  ASSERT_TRUE(StepUntil(player, [&] { return !rig.surface->enabled(); }));
  player.StepFrames(3);
  const std::vector<std::string> lines = SurfaceLines(player);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(GetParam().file), std::string::npos) << lines[0];
  // The rig's default media kind is 2, and the message has to name it as Both.
  EXPECT_NE(lines[0].find(videoplayer::MediaKindName(videoplayer::MediaKind::Both)),
            std::string::npos)
      << lines[0];
  EXPECT_EQ(rig.IconTexture(), rig.errorIcon);
  EXPECT_TRUE(rig.surface->showIcon);
  EXPECT_EQ(rig.QuadTexture(), rig.poster);
  EXPECT_TRUE(rig.Player().hasNativePlayer()) << "kept until the surface is destroyed";
}

// The last path leads back to a clip that loads well under its plain name, so what fails there is
// the way out of the folder, not the file.
INSTANTIATE_TEST_SUITE_P(
    Files, TargetVideoSurfaceLoadFailure,
    testing::Values(LoadFailureCase{"Corrupt", "corrupt.mp4"},
                    LoadFailureCase{"NoPictures", "no_pictures.mp4"},
                    LoadFailureCase{"Missing", "missing.mp4"},
                    LoadFailureCase{"OutsideTheFolder", "../videos/landscape_640x360.mp4"}),
    [](const testing::TestParamInfo<LoadFailureCase>& info) { return info.param.name; });

// Destroying the quad must release the player exactly once, with no pause or other operation
// before it.
TEST(TargetVideoSurface, DestroyDeinitialisesThePlayer) {
  // Declared before the player: its tear-down still writes records.
  std::vector<std::string> ops;
  Player player(Options(ClipsProject()));
  SurfaceRig rig = ReadyLandscape(player);
  // Read while the surface still exists, because the rig reaches the player through it.
  const int id = rig.Player().id();
  // Set only after loading, so the operations of the load are not in the list; the id keeps out
  // records of other players.
  player.SetTraceSink([&](const engine::TraceRecord& r) {
    if (r.kind == "video" && r.fields.value("id", 0) == id) ops.push_back(r.fields.value("op", ""));
  });
  engine::Object::Destroy(rig.quad);
  player.Step();
  // Compares the whole list, so a second Deinit would fail as well as a missing one.
  EXPECT_EQ(ops, std::vector<std::string>{"Deinit"});
}
