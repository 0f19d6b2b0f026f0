#include "video/target_video_surface.h"

#include <cmath>

#include "platform/arkit/ar_main_behaviour.h"
#include "platform/engine/core/debug.h"
#include "platform/engine/core/transform.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/render/material.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/scene/scene_types.h"
#include "video/portrait_restore_routine.h"

namespace viewer {

using engine::Debug;
using engine::Vector2;
using engine::Vector3;
using videoplayer::VideoStatus;

namespace {

// Video statuses as the surface records them.
constexpr int kReachedEnd = static_cast<int>(VideoStatus::ReachedEnd);
constexpr int kPaused = static_cast<int>(VideoStatus::Paused);
constexpr int kStopped = static_cast<int>(VideoStatus::Stopped);
constexpr int kPlaying = static_cast<int>(VideoStatus::Playing);
constexpr int kReady = static_cast<int>(VideoStatus::Ready);
constexpr int kNotReady = static_cast<int>(VideoStatus::NotReady);
constexpr int kError = static_cast<int>(VideoStatus::Error);
constexpr int kPlayingFullscreen = static_cast<int>(VideoStatus::PlayingFullscreen);

}  // namespace

void TargetVideoSurface::Start() {
  engine::Transform* child = transform()->Find(kIconPlaneName);
  iconPlane = child ? child->gameObject() : nullptr;

  if (videoPath.empty()) {
    Debug::Log("TargetVideoSurface on " + name() + ": no video file name is set");
    ApplyState(kError);
    playbackState = kError;
    set_enabled(false);  // no Update from now on; the rest of Start still runs
  } else {
    ApplyState(kNotReady);
    playbackState = kNotReady;
  }

  nativePlayer = std::make_unique<videoplayer::VideoPlayerHelper>();
  nativePlayer->SetFilename(videoPath);

  // The picture is drawn mirrored along the quad's x axis.
  Vector3 scale = transform()->localScale();
  scale.x = -std::fabs(scale.x);
  transform()->set_localScale(scale);

  FitIconToSurface();
}

void TargetVideoSurface::Update() {
  if (appPaused) return;
  if (!playerLoaded) {
    if (!LoadStage()) return;
  } else if (!statusSettled) {
    SettleStage();
  } else {
    FollowStage();
  }
  SyncIconVisibility();
}

bool TargetVideoSurface::LoadStage() {
  if (!nativePlayer->Init()) {
    Debug::Log("TargetVideoSurface on " + name() + ": the video player could not be initialised");
    ApplyState(kError);
    set_enabled(false);
    return false;
  }
  CreateVideoTexture();
  if (!nativePlayer->Load(videoPath, static_cast<videoplayer::MediaKind>(mediaKind), false, 0.0f)) {
    LogLoadFailure();
    ApplyState(kError);
    set_enabled(false);
    return false;
  }
  playerLoaded = true;
  return true;
}

void TargetVideoSurface::SettleStage() {
  const int status = static_cast<int>(nativePlayer->GetStatus());
  if (status == kError) {
    LogLoadFailure();
    ApplyState(kError);
    set_enabled(false);
    return;
  }
  if (status >= kNotReady || status < kReachedEnd) return;  // not usable yet: try next frame

  playsOnTexture = nativePlayer->IsPlayableOnTexture();
  if (playsOnTexture) {
    nativePlayer->SetVideoTextureID(videoTexture->GetNativeTextureID());
    const int w = nativePlayer->GetVideoWidth();
    const int h = nativePlayer->GetVideoHeight();
    if (w > 0 && h > 0) {
      transform()->set_localScale(
          {-0.1f, 0.1f, 0.1f * static_cast<float>(h) / static_cast<float>(w)});
    }
    if (resumePosition > 0.0f) nativePlayer->SeekTo(resumePosition);
    // The first real status is applied by the next frame's follow stage.
  } else {
    const int now = static_cast<int>(nativePlayer->GetStatus());
    ApplyState(now);
    playbackState = now;
  }
  FitIconToSurface();
  statusSettled = true;
}

void TargetVideoSurface::FollowStage() {
  const int status = static_cast<int>(playsOnTexture ? nativePlayer->UpdateVideoData()
                                                     : nativePlayer->GetStatus());
  if (status == kPlaying || status == kPlayingFullscreen) engine::GL::InvalidateState();
  if (status != playbackState) {
    ApplyState(status);
    playbackState = status;
  }
}

void TargetVideoSurface::LogLoadFailure() const {
  Debug::Log("TargetVideoSurface could not load the video \"" + videoPath + "\" as media kind " +
             videoplayer::MediaKindName(static_cast<videoplayer::MediaKind>(mediaKind)));
}

void TargetVideoSurface::OnApplicationPause(bool paused) {
  appPaused = paused;
  if (paused && playerLoaded) {
    nativePlayer->OnPause();  // ends a full-screen playback
    resumePosition = nativePlayer->GetCurrentPosition();
    nativePlayer->Deinit();
    playerLoaded = false;
    statusSettled = false;
    ApplyState(kNotReady);
    playbackState = kNotReady;
  }
}

void TargetVideoSurface::OnDestroy() {
  if (nativePlayer) nativePlayer->Deinit();
}

void TargetVideoSurface::ShowLoadingIcon() {
  engine::Renderer* icon = IconRenderer();
  engine::Material* material = icon ? icon->material() : nullptr;
  if (material) material->set_mainTexture(loadingIconTexture);
}

void TargetVideoSurface::CreateVideoTexture() {
  // The texture of an earlier load is no longer filled by the player; its
  // pixels are released, the object stays valid for materials that still show it.
  if (engine::Texture2D* old = videoTexture.lock()) old->ReleasePixels();
  engine::Texture2D* texture =
      engine::Texture2D::Create(0, 0, engine::TextureFormat::RGB565, false);
  texture->set_filterMode(engine::FilterMode::Bilinear);
  texture->set_wrapMode(engine::TextureWrapMode::Clamp);
  videoTexture = texture;
}

void TargetVideoSurface::ApplyState(int status) {
  // The quad: the video texture while there is a frame to show, else the poster.
  if (engine::Renderer* quad = QuadRenderer()) {
    if (engine::Material* material = quad->material()) {
      if (status == kPlaying || status == kPaused) {
        material->set_mainTexture(videoTexture);
        material->set_mainTextureScale({1.0f, 1.0f});
      } else if (posterTexture) {
        material->set_mainTexture(posterTexture);
        material->set_mainTextureScale({1.0f, -1.0f});  // the poster is stored upside down
      }
    }
  }

  // The icon.
  engine::Renderer* icon = IconRenderer();
  engine::Material* iconMaterial = icon ? icon->material() : nullptr;
  switch (status) {
    case kReachedEnd:
    case kPaused:
    case kStopped:
    case kReady:
      if (iconMaterial) iconMaterial->set_mainTexture(playIconTexture);
      showIcon = true;
      break;
    case kNotReady:
    case kPlayingFullscreen:
      if (iconMaterial) iconMaterial->set_mainTexture(loadingIconTexture);
      showIcon = true;
      break;
    case kError:
      if (iconMaterial) iconMaterial->set_mainTexture(errorIconTexture);
      showIcon = true;
      break;
    default:
      showIcon = false;
      break;
  }

  // The full-screen hand-over: the AR kit stays off while the full-screen
  // player has the screen, and comes back with portrait orientation after it.
  if (status == kPlayingFullscreen) {
    if (auto* kit = engine::Object::FindObjectOfType<arkit::ARMainBehaviour>())
      kit->set_enabled(false);
  } else if (playbackState == kPlayingFullscreen) {
    if (auto* kit = engine::Object::FindObjectOfType<arkit::ARMainBehaviour>())
      kit->set_enabled(true);
    StartCoroutine(RestorePortraitOrientation());
  }
}

std::unique_ptr<engine::IEnumerator> TargetVideoSurface::RestorePortraitOrientation() {
  return std::make_unique<PortraitRestoreRoutine>();
}

void TargetVideoSurface::FitIconToSurface() {
  engine::GameObject* plane = iconPlane.lock();
  if (!plane) return;
  const Vector3 quad = transform()->localScale();
  const float sx = std::fabs(quad.x);
  const float sz = std::fabs(quad.z);
  // A square of half the quad's shorter side; the negative x undoes the quad's mirroring.
  if (sz < sx) {
    plane->transform()->set_localScale({-0.5f * sz / sx, 1.0f, 0.5f});
  } else if (sz > 0.0f) {
    plane->transform()->set_localScale({-0.5f, 1.0f, 0.5f * sx / sz});
  } else {
    plane->transform()->set_localScale({-0.5f, 1.0f, 0.5f});  // a quad of no size
  }
}

void TargetVideoSurface::SyncIconVisibility() {
  engine::Renderer* quad = QuadRenderer();
  if (!quad || !quad->enabled()) return;  // a hidden target keeps its icon as it is
  engine::Renderer* icon = IconRenderer();
  if (icon && icon->enabled() != showIcon) icon->set_enabled(showIcon);
}

engine::Renderer* TargetVideoSurface::QuadRenderer() const {
  return GetComponent<engine::Renderer>();
}

engine::Renderer* TargetVideoSurface::IconRenderer() const {
  engine::GameObject* plane = iconPlane.lock();
  return plane ? plane->GetComponent<engine::Renderer>() : nullptr;
}

namespace {

// The scene's media kind: 0 on texture, 1 full screen, 2 both. Another value
// is a mistake in the scene file, reported with the field's place.
void SetSceneMediaKind(TargetVideoSurface& surface, int kind) {
  if (kind < 0 || kind > 2) {
    throw engine::FieldError("media kind " + std::to_string(kind) +
                             " is not 0 (on texture), 1 (full screen) or 2 (both)");
  }
  surface.set_MediaKind(kind);
}

// The scene's side of a video surface: a quad with a renderer and a collider
// for taps, and the icon plane child with a renderer of its own.
std::string SurfaceSceneMistakes(const TargetVideoSurface& s) {
  std::string out;
  auto add = [&out](const std::string& what) { out += (out.empty() ? "" : "; ") + what; };
  if (s.videoPath.empty()) add("no videoPath: it will show its error icon");
  if (!s.GetComponent<engine::Renderer>()) add("no renderer on its object to show the video");
  if (!s.GetComponent<engine::Collider>()) add("no collider on its object, so taps never reach it");
  const engine::Transform* icon = s.transform()->Find(TargetVideoSurface::kIconPlaneName);
  if (!icon) {
    add(std::string("no child named \"") + TargetVideoSurface::kIconPlaneName + "\" for its icon");
  } else if (!icon->gameObject()->GetComponent<engine::Renderer>()) {
    add(std::string("its child \"") + TargetVideoSurface::kIconPlaneName + "\" has no renderer");
  }
  return out;
}

}  // namespace

void TargetVideoSurface::RegisterFields(engine::ComponentRegistry& registry) {
  registry.Register<TargetVideoSurface>("TargetVideoSurface")
      .VideoField("videoPath", &TargetVideoSurface::videoPath)
      .Field("playIconTexture", &TargetVideoSurface::playIconTexture)
      .Field("loadingIconTexture", &TargetVideoSurface::loadingIconTexture)
      .Field("errorIconTexture", &TargetVideoSurface::errorIconTexture)
      .Field("posterTexture", &TargetVideoSurface::posterTexture)
      .Field("playWhenFound", &TargetVideoSurface::playWhenFound)
      .Property<int>("mediaKind", &TargetVideoSurface::MediaKind, &SetSceneMediaKind)
      .Expects(&SurfaceSceneMistakes);
}

}  // namespace viewer
