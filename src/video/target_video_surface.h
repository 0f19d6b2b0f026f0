#pragma once
// The behaviour on a target's quad that shows one video: it owns the video
// player, creates the texture the player draws into, follows the player's
// status every frame, shows the video texture or a poster on the quad and a
// state icon on a child plane, and hands the screen to the full-screen player
// by disabling the AR kit's main behaviour while the video plays full screen.
//
// The surface never starts playback itself; the tap controller, the target
// tracker, the options menu and the scene controllers drive its player.

#include <memory>
#include <string>

#include "platform/engine/core/coroutine.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/core/mono_behaviour.h"
#include "platform/engine/render/texture.h"
#include "platform/videoplayer/video_player_helper.h"

namespace engine {
class ComponentRegistry;
class Renderer;
}  // namespace engine

namespace viewer {

class TargetVideoSurface : public engine::MonoBehaviour {
 public:
  // Name of the child object that shows the state icon.
  static constexpr const char* kIconPlaneName = "IconPlane";

  // --- scene configuration ---
  // File name under the project's videos/ folder; missing or empty is an error.
  std::string videoPath;
  engine::Ref<engine::Texture> playIconTexture;     // statuses 0, 1, 2 and 4
  engine::Ref<engine::Texture> loadingIconTexture;  // statuses 5 and 7, and ShowLoadingIcon
  engine::Ref<engine::Texture> errorIconTexture;    // status 6
  // Still image on the quad in every status but 1 and 3; may be none.
  engine::Ref<engine::Texture> posterTexture;
  // Read by the target tracker: start the video when its target is found.
  bool playWhenFound = false;
  // Media kind passed to the load: 0 on texture, 1 full screen, 2 both.
  int mediaKind = 2;

  // --- run-time state ---
  std::unique_ptr<videoplayer::VideoPlayerHelper> nativePlayer;  // created in Start
  engine::Ref<engine::Texture2D> videoTexture;                   // created anew at each load
  engine::Ref<engine::GameObject> iconPlane;                     // found by name in Start
  bool playerLoaded = false;   // the player was initialised and the video loaded
  bool statusSettled = false;  // the first usable status after the last load was handled
  bool appPaused = false;
  // The video status recorded last (0 to 7, the player's statuses).
  int playbackState = 5;
  float resumePosition = 0.0f;  // seconds, saved when the application paused
  bool playsOnTexture = false;
  bool showIcon = false;

  // Its fields in scene files, registered with the component registry.
  static void RegisterFields(engine::ComponentRegistry& registry);

  // The player; nullptr before Start.
  videoplayer::VideoPlayerHelper* NativePlayer() const { return nativePlayer.get(); }
  int PlaybackState() const { return playbackState; }
  int MediaKind() const { return mediaKind; }
  void set_MediaKind(int kind) { mediaKind = kind; }
  engine::Ref<engine::Texture> PosterTexture() const { return posterTexture; }
  void set_PosterTexture(engine::Ref<engine::Texture> texture) { posterTexture = texture; }
  bool PlayWhenFound() const { return playWhenFound; }

  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

  // Puts the loading icon on the icon plane without changing its visibility;
  // called just before a full-screen playback starts.
  void ShowLoadingIcon();

  std::string typeName() const override { return "TargetVideoSurface"; }

 private:
  void CreateVideoTexture();
  void ApplyState(int status);
  std::unique_ptr<engine::IEnumerator> RestorePortraitOrientation();
  void FitIconToSurface();
  void SyncIconVisibility();

  // One frame's step of each stage of Update.
  bool LoadStage();
  void SettleStage();
  void FollowStage();
  void LogLoadFailure() const;
  engine::Renderer* QuadRenderer() const;
  engine::Renderer* IconRenderer() const;
};

}  // namespace viewer
