#pragma once
// The app shell's controller: keeps the view state, owns the start view and
// the information panel, listens to the gesture hub and to the options
// menu, and draws the screen of the current view state. AppMain drives it:
// Init from its Start, Tick from its Update, DrawGui from its OnGUI and
// Shutdown from its OnDestroy. A scene may hold a subclass in its place.

#include <memory>
#include <string>

#include "app/app_view.h"
#include "app/menu_handler_base.h"
#include "gui/info_panel.h"
#include "gui/splash_view.h"
#include "platform/engine/core/mono_behaviour.h"
#include "platform/engine/core/object.h"

namespace engine {
class ComponentRegistry;
}

namespace viewer {

class SplashRoutine;

class ViewStateController : public engine::MonoBehaviour {
 public:
  // The title handed to the information panel unless the scene sets one.
  static constexpr const char* kDefaultInfoTitle = InfoPanel::kDefaultTitle;

  // The application's view state, shared by every scene; Splash until the
  // first Init. Only the handlers below and SplashRoutine write it.
  static inline AppView currentView = AppView::Splash;

  ~ViewStateController() override;

  std::string infoTitle = kDefaultInfoTitle;
  engine::Ref<MenuHandlerBase> menuHandler;
  std::unique_ptr<SplashView> splashView;
  std::unique_ptr<InfoPanel> infoPanel;
  float splashSeconds = 4.0f;

  // Its fields in scene files, registered with the component registry.
  static void RegisterFields(engine::ComponentRegistry& registry);

  // Once per GUI pass: the menu's Draw(false), then the current view's screen.
  virtual void DrawGui();
  // Once per frame; a hook for subclasses.
  virtual void Tick();
  // Once, when the shell ends: unloads the views, leaves the events, unbinds the menu.
  virtual void Shutdown();
  // Once, at start-up: creates the views, joins the events, starts the splash.
  virtual void Init();

  void OnSingleTap();
  void OnDoubleTap();
  void OnInfoRequested();
  void OnBack();
  void OnMenuClosed();
  void OnInfoClosed();

  // A new splash coroutine bound to this controller.
  std::unique_ptr<SplashRoutine> RunSplash();

  bool initialised() const { return initialised_; }
  bool shutDown() const { return shutDown_; }

  // A controller destroyed before AppMain shut it down (its object went
  // first when the scene was torn down) shuts down here, so the gesture hub
  // keeps no callback into a destroyed object.
  void OnDestroy() override;

 protected:
  // Writes the view state; a change (and every Init, which starts the views
  // of a scene afresh) is recorded in the trace.
  static void SetView(AppView view, bool starting = false);

 private:
  friend class SplashRoutine;
  // The splash's end: start view out, information panel in, menu bound.
  void EndSplash();

  bool initialised_ = false;
  bool shutDown_ = false;
};

}  // namespace viewer
