#pragma once
// Scene pieces for the video surface's and the target tracker's tests: a quad
// with a video surface, its icon plane, the icon and poster textures, an image
// target that carries the quad, and the AR kit's main behaviour.

#include <functional>
#include <string>

#include "platform/arkit/ar_main_behaviour.h"
#include "platform/arkit/image_target_behaviour.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/render/material.h"
#include "platform/engine/core/player.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/render/texture.h"
#include "video/target_video_surface.h"

namespace surfacetest {

// A project whose videos/ folder holds the shared clips: landscape_640x360.mp4
// (3.0 s), portrait_360x640.mp4 (2.0 s), corrupt.mp4, no_pictures.mp4.
inline std::string ClipsProject() {
  return ARVIEWER_SOURCE_DIR "/tests/fixtures";
}
// A project whose videos/ folder holds long_160x90.mp4 (15.0 s).
inline std::string LongClipProject() {
  return ARVIEWER_SOURCE_DIR "/tests/fixtures/surface_project";
}

inline engine::PlayerOptions Options(const std::string& project) {
  engine::PlayerOptions o;
  o.projectPath = project;
  return o;
}

inline engine::Texture2D* MakeTexture(const std::string& name) {
  engine::Texture2D* t = engine::Texture2D::Create(2, 2);
  t->set_name(name);
  return t;
}

inline engine::MeshRenderer* AddRenderer(engine::GameObject* go) {
  auto* r = go->AddComponent<engine::MeshRenderer>();
  r->set_sharedMaterial(engine::Material::Create(go->name() + " material"));
  return r;
}

struct SurfaceRig {
  engine::GameObject* quad = nullptr;
  engine::GameObject* icon = nullptr;
  viewer::TargetVideoSurface* surface = nullptr;
  engine::Renderer* quadRenderer = nullptr;
  engine::Renderer* iconRenderer = nullptr;
  engine::Texture2D* playIcon = nullptr;
  engine::Texture2D* loadingIcon = nullptr;
  engine::Texture2D* errorIcon = nullptr;
  engine::Texture2D* poster = nullptr;

  // What the quad and the icon plane show now.
  engine::Texture* QuadTexture() const {
    return quadRenderer->sharedMaterial()->mainTexture().lock();
  }
  engine::Vector2 QuadTextureScale() const {
    return quadRenderer->sharedMaterial()->mainTextureScale();
  }
  engine::Texture* IconTexture() const {
    return iconRenderer->sharedMaterial()->mainTexture().lock();
  }
  bool IconVisible() const { return iconRenderer->enabled(); }
  videoplayer::VideoPlayerHelper& Player() const { return *surface->NativePlayer(); }
};

struct RigOptions {
  std::string videoPath;
  int mediaKind = 2;
  bool playWhenFound = false;
  bool withPoster = true;
  engine::Vector3 scale = {1.0f, 1.0f, 1.0f};
  engine::GameObject* parent = nullptr;
};

// A quad with a renderer, a box collider and a video surface, and its icon plane.
inline SurfaceRig MakeSurface(const RigOptions& o) {
  SurfaceRig rig;
  rig.quad = engine::GameObject::Create("VideoQuad");
  if (o.parent) rig.quad->transform()->SetParent(o.parent->transform(), false);
  rig.quad->transform()->set_localScale(o.scale);
  rig.quadRenderer = AddRenderer(rig.quad);
  rig.quad->AddComponent<engine::BoxCollider>();
  rig.icon = engine::GameObject::Create(viewer::TargetVideoSurface::kIconPlaneName);
  rig.icon->transform()->SetParent(rig.quad->transform(), false);
  rig.iconRenderer = AddRenderer(rig.icon);

  rig.playIcon = MakeTexture("play");
  rig.loadingIcon = MakeTexture("loading");
  rig.errorIcon = MakeTexture("error");
  if (o.withPoster) rig.poster = MakeTexture("poster");

  rig.surface = rig.quad->AddComponent<viewer::TargetVideoSurface>();
  rig.surface->videoPath = o.videoPath;
  rig.surface->mediaKind = o.mediaKind;
  rig.surface->playWhenFound = o.playWhenFound;
  rig.surface->playIconTexture = rig.playIcon;
  rig.surface->loadingIconTexture = rig.loadingIcon;
  rig.surface->errorIconTexture = rig.errorIcon;
  rig.surface->posterTexture = rig.poster;
  return rig;
}

// Steps frames until `done` holds, at most `maxFrames`; true when it held.
inline bool StepUntil(engine::Player& player, const std::function<bool()>& done,
                      int maxFrames = 120) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    player.Step();
  }
  return done();
}

// Steps until the surface has recorded the player's first usable status.
inline bool StepUntilReady(engine::Player& player, const SurfaceRig& rig) {
  return StepUntil(player,
                   [&] { return rig.surface->statusSettled && rig.surface->PlaybackState() != 5; });
}

// An active object named "ARCamera" with the AR kit's main behaviour.
inline arkit::ARMainBehaviour* MakeKit() {
  return engine::GameObject::Create("ARCamera")->AddComponent<arkit::ARMainBehaviour>();
}

// An image target whose tracking reports use `name`.
inline engine::GameObject* MakeTarget(const std::string& name) {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->AddComponent<arkit::ImageTargetBehaviour>()->trackableName = name;
  return go;
}

}  // namespace surfacetest
