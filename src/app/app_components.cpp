#include "app/app_components.h"

#include "app/app_main.h"
#include "app/video_scene_controller.h"
#include "app/view_state_controller.h"
#include "gui/gui_backdrop.h"
#include "gui/info_panel.h"
#include "gui/splash_view.h"
#include "platform/engine/gui/font.h"
#include "platform/engine/gui/gui_skin.h"
#include "platform/engine/render/texture.h"
#include "platform/engine/resources/text_asset.h"
#include "platform/engine/scene/scene_types.h"

namespace viewer {

namespace {

// What the controller's start view and information panel load by fixed name
// (docs/resources.md): `arviewer check` wants every one of them.
template <class Builder>
void ScreenResources(Builder& b) {
  using engine::Font;
  using engine::GUISkin;
  using engine::TextAsset;
  using engine::Texture2D;
  for (const char* path : SplashView::kStartImagePaths)
    b.template LoadsResource<Texture2D>(path, "texture");
  b.template LoadsResource<TextAsset>(InfoPanel::kInfoTextPath, "text")
      .template LoadsResource<Texture2D>(GuiBackdrop::kTexturePath, "texture")
      .template LoadsResource<Texture2D>(InfoPanel::kHeaderImagePath, "texture")
      .template LoadsResource<Texture2D>(InfoPanel::kButtonImagePath, "texture")
      .template LoadsResource<Font>(InfoPanel::kHeadingFontPath, "font")
      .template LoadsResource<Font>(InfoPanel::kTextFontPath, "font")
      .template LoadsResource<Font>(InfoPanel::kSmallTextFontPath, "font")
      .template LoadsResource<Font>(InfoPanel::kLargeScreenFontPath, "font")
      .template LoadsResource<GUISkin>(InfoPanel::kHighDensitySkinPath, "GUI skin")
      .template LoadsResource<GUISkin>(InfoPanel::kMediumDensitySkinPath, "GUI skin")
      .template LoadsResource<GUISkin>(InfoPanel::kLowDensitySkinPath, "GUI skin")
      .template LoadsResource<GUISkin>(InfoPanel::kLargeScreenSkinPath, "GUI skin");
}

}  // namespace

void RegisterAppComponents() {
  auto& registry = engine::ComponentRegistry::Instance();
  registry.Register<AppMain>("AppMain")
      .Field("viewController", &AppMain::viewController)
      .Required();
  // Subclasses of the controller register after it and take its fields (and
  // its fixed resources) with Inherit<ViewStateController>().
  auto controller = registry.Register<ViewStateController>("ViewStateController");
  controller.Field("infoTitle", &ViewStateController::infoTitle)
      .Field("menuHandler", &ViewStateController::menuHandler)
      .Required()
      .Field("splashSeconds", &ViewStateController::splashSeconds);
  ScreenResources(controller);
  registry.Register<VideoSceneController>("VideoSceneController").Inherit<ViewStateController>();
}

}  // namespace viewer
