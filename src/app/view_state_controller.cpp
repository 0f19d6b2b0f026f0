/*
 * Moves the shell between its screens. Init creates the views, subscribes the handlers and starts
 * the splash coroutine, whose end opens the information panel; after that, taps, the back key and
 * the events of menu and panel change currentView, and DrawGui draws the screen it names.
 * currentView is static and outlasts a controller, while initialised_ and shutDown_ belong to one
 * instance. DrawGui and Shutdown do nothing until Init has succeeded.
 */
#include "app/view_state_controller.h"

#include "app/splash_routine.h"
#include "app/touch_input.h"
#include "gui/gui_backdrop.h"
#include "platform/engine/core/application.h"
#include "platform/engine/core/debug.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/core/trace.h"
#include "platform/engine/gui/font.h"
#include "platform/engine/gui/gui_skin.h"
#include "platform/engine/render/texture.h"
#include "platform/engine/resources/text_asset.h"
#include "platform/engine/scene/scene_types.h"

namespace viewer {

ViewStateController::~ViewStateController() = default;

void ViewStateController::SetView(AppView view, bool starting) {
  // Compared before the write, so setting the same view again leaves no trace record. Init passes
  // starting because currentView is already Splash on the first run, which would otherwise count
  // as no change.
  const bool changed = view != currentView;
  currentView = view;
  if ((changed || starting) && engine::Trace::enabled()) {
    engine::Trace::Emit("view", {{"view", AppViewName(view)}, {"value", static_cast<int>(view)}});
  }
}

void ViewStateController::Init() {
  if (!menuHandler) {
    // A scene without a menu handler cannot run the shell; say so instead of failing later.
    engine::Debug::LogError("ViewStateController on \"" + gameObject()->name() +
                            "\": menuHandler is not set; the app shell does not start");
    // Leaves initialised_ false and both view pointers null; DrawGui and Shutdown test that flag
    // before they dereference the views.
    return;
  }
  splashView = std::make_unique<SplashView>();
  infoPanel = std::make_unique<InfoPanel>();
  infoPanel->title = infoTitle;
  infoPanel->Closed.Add(this, &ViewStateController::OnInfoClosed);
  menuHandler->AddCloseRequested(engine::Delegate<>(this, &ViewStateController::OnMenuClosed));
  menuHandler->AddInfoRequested(engine::Delegate<>(this, &ViewStateController::OnInfoRequested));
  TouchInput::SingleTap.Add(this, &ViewStateController::OnSingleTap);
  TouchInput::DoubleTap.Add(this, &ViewStateController::OnDoubleTap);
  TouchInput::BackPressed.Add(this, &ViewStateController::OnBack);
  initialised_ = true;
  splashView->Load();
  StartCoroutine(RunSplash());  // its first step runs now and starts the wait
  // After a scene change currentView can still hold the previous controller's value. With Info
  // left in place, DrawGui would draw the new infoPanel before EndSplash has loaded it.
  SetView(AppView::Splash, /*starting=*/true);
}

void ViewStateController::Shutdown() {
  if (!initialised_ || shutDown_) return;
  shutDown_ = true;
  // Both Unload calls have to accept a view that is not loaded: after the splash, EndSplash has
  // already unloaded splashView, and before its end infoPanel has not been loaded yet.
  splashView->Unload();
  infoPanel->Unload();
  // The menu handler may have gone first when the scene was torn down; its
  // events went with it.
  if (MenuHandlerBase* menu = menuHandler.lock()) {
    menu->RemoveCloseRequested(engine::Delegate<>(this, &ViewStateController::OnMenuClosed));
    menu->RemoveInfoRequested(engine::Delegate<>(this, &ViewStateController::OnInfoRequested));
  }
  TouchInput::SingleTap.Remove(this, &ViewStateController::OnSingleTap);
  TouchInput::DoubleTap.Remove(this, &ViewStateController::OnDoubleTap);
  TouchInput::BackPressed.Remove(this, &ViewStateController::OnBack);
  // Comes after the removals above, when this controller has given up its menu callbacks.
  if (MenuHandlerBase* menu = menuHandler.lock()) menu->Unbind();
}

void ViewStateController::OnDestroy() {
  // Tested here although Shutdown tests it too, because the call is virtual: steps an override
  // adds around the base call would otherwise run again after AppMain's shutdown.
  if (initialised_ && !shutDown_) Shutdown();
}

void ViewStateController::Tick() {}

void ViewStateController::DrawGui() {
  if (!initialised_) return;
  // Null once the menu handler is destroyed; Options then shows nothing, while the other screens
  // still draw.
  MenuHandlerBase* menu = menuHandler.lock();
  if (menu) menu->Draw(false);
  switch (currentView) {
    case AppView::Splash:
      splashView->Draw(true);
      break;
    case AppView::Info:
      infoPanel->Draw(true);
      break;
    case AppView::Options:
      if (menu) menu->Draw(true);
      break;
    case AppView::CameraView:
      break;
  }
}

void ViewStateController::OnSingleTap() {
  // Also keeps taps during the splash from reaching a menu that EndSplash has not bound yet.
  if (currentView != AppView::CameraView) return;
  if (MenuHandlerBase* menu = menuHandler.lock()) menu->OnCameraTap();
}

void ViewStateController::OnDoubleTap() {
  // A double tap neither skips the splash nor closes an open menu.
  if (currentView == AppView::CameraView) SetView(AppView::Options);
}

void ViewStateController::OnInfoRequested() {
  SetView(AppView::Info);
}

void ViewStateController::OnBack() {
  // One chain on the value read here, so one press makes at most one step.
  const AppView view = currentView;
  // From Options, three presses leave the application: the first shows CameraView, the second
  // Info, and the third quits. During Splash no branch matches and the press has no effect.
  if (view == AppView::Info) {
    engine::Application::Quit();
  } else if (view == AppView::Options) {
    SetView(AppView::CameraView);
  } else if (view == AppView::CameraView) {
    SetView(AppView::Info);
  }
}

void ViewStateController::OnMenuClosed() {
  SetView(AppView::CameraView);
}

void ViewStateController::OnInfoClosed() {
  SetView(AppView::CameraView);
}

std::unique_ptr<SplashRoutine> ViewStateController::RunSplash() {
  return std::make_unique<SplashRoutine>(this);
}

// Reached from SplashRoutine once the wait is over. This is the one place that loads infoPanel, so
// the load goes before the switch to Info, and Bind already finds Info as the current view.
void ViewStateController::EndSplash() {
  splashView->Unload();
  infoPanel->Load();
  SetView(AppView::Info);
  if (MenuHandlerBase* menu = menuHandler.lock()) menu->Bind();
}

namespace {

// What the controller's start view and information panel load by fixed name
// (docs/resources.md): `arviewer check` wants every one of them.
template <class Builder>
void ScreenResources(Builder& b) {
  using engine::Font;
  using engine::GUISkin;
  using engine::TextAsset;
  using engine::Texture2D;
  // The template keyword after the dot is needed because b's type depends on Builder; without it
  // the following < would be parsed as less-than.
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

// Subclasses of the controller register after it and take its fields (and
// its fixed resources) with Inherit<ViewStateController>().
void ViewStateController::RegisterFields(engine::ComponentRegistry& registry) {
  auto controller = registry.Register<ViewStateController>("ViewStateController");
  // Required stands behind menuHandler alone, in line with Init, which refuses to start without
  // it. The other two keep their member defaults when a scene leaves them out, such as 4 seconds
  // for splashSeconds.
  controller.Field("infoTitle", &ViewStateController::infoTitle)
      .Field("menuHandler", &ViewStateController::menuHandler)
      .Required()
      .Field("splashSeconds", &ViewStateController::splashSeconds);
  ScreenResources(controller);
}

}  // namespace viewer
