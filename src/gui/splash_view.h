#pragma once
// The start view: one of three start images, chosen at Load to match the
// screen's shape, drawn at full screen height and centred.

#include <array>
#include <span>

#include "app/i_view.h"
#include "platform/engine/gui/gui_style.h"
#include "platform/engine/core/object.h"
#include "platform/engine/render/texture.h"

namespace viewer {

class SplashView : public IView {
 public:
  // The start images' resource paths, one per screen shape served (height
  // over width about 1.333, 1.5 and 1.775).
  static constexpr std::array<const char*, 3> kStartImagePaths = {
      "splash/start-4x3", "splash/start-3x2", "splash/start-16x9"};

  SplashView() = default;

  // Loads the three start images and makes the one nearest the screen's
  // shape the background of imageStyle.
  void Load() override;
  // Requests the unloading of the three images; harmless when repeated.
  void Unload() override;
  void Draw(bool visible) override;

  // The image whose height-to-width ratio is nearest the screen's; ties go
  // to the lower index, and the first image wins when none comes within 1.0.
  // Missing images are passed over.
  static engine::Texture2D* ChooseImage(std::span<const engine::Ref<engine::Texture2D>> images);

  engine::GUIStyle imageStyle;
  std::array<engine::Ref<engine::Texture2D>, 3> startImages;
};

}  // namespace viewer
