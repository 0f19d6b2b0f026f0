#include "ar/ar_components.h"

#include "ar/camera_options_applier.h"
#include "ar/options_menu_handler.h"
#include "ar/video_target_tracker.h"
#include "gui/gui_backdrop.h"
#include "gui/gui_menu_builder.h"
#include "platform/arkit/ar_main_behaviour.h"
#include "platform/engine/gui/font.h"
#include "platform/engine/render/texture.h"
#include "platform/engine/scene/scene_types.h"

namespace viewer {

void RegisterArComponents() {
  // The tracker has no scene fields: it takes its trackable from its own object.
  engine::ComponentRegistry::Instance().Register<VideoTargetTracker>("VideoTargetTracker");
  // The options menu handler keeps only run-time state; its options view
  // loads the menu's images and fonts by fixed name (docs/resources.md).
  using engine::Font;
  using engine::Texture2D;
  using Menu = GuiMenuBuilder;
  engine::ComponentRegistry::Instance()
      .Register<OptionsMenuHandler>("OptionsMenuHandler")
      .LoadsResource<Texture2D>(GuiBackdrop::kTexturePath, "texture")
      .LoadsResource<Texture2D>(Menu::kTitleTexturePath, "texture")
      .LoadsResource<Texture2D>(Menu::kItemTexturePath, "texture")
      .LoadsResource<Texture2D>(Menu::kCheckOffTexturePath, "texture")
      .LoadsResource<Texture2D>(Menu::kCheckOnTexturePath, "texture")
      .LoadsResource<Texture2D>(Menu::kOptionOnTexturePath, "texture")
      .LoadsResource<Texture2D>(Menu::kHeaderTexturePath, "texture")
      .LoadsResource<Texture2D>(Menu::kButtonTexturePath, "texture")
      .LoadsResource<Texture2D>(Menu::kButtonPressedTexturePath, "texture")
      .LoadsResource<Font>(Menu::kTallScreenFontPath, "font")
      .LoadsResource<Font>(Menu::kDenseScreenFontPath, "font")
      .LoadsResource<Font>(Menu::kOtherScreenFontPath, "font");
  engine::ComponentRegistry::Instance()
      .Register<CameraOptionsApplier>("CameraOptionsApplier")
      .Field("flashOn", &CameraOptionsApplier::flashOn)
      .Field("focusMode", &CameraOptionsApplier::focusMode)
      .Field("frameFormat", &CameraOptionsApplier::frameFormat)
      .Method("ToggleFlash", &CameraOptionsApplier::ToggleFlash)
      .Expects([](const CameraOptionsApplier&) -> std::string {
        if (engine::Object::FindObjectOfType<arkit::ARMainBehaviour>()) return "";
        return "the scene has no ARMainBehaviour, so the options are never applied";
      });
}

}  // namespace viewer
