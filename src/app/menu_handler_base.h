#pragma once
// What the app shell needs of the options menu: two events and the calls it
// makes at start-up, shutdown, on camera taps and in every GUI pass.
//
// The events live here; the add and remove operations are the handler's own,
// so that an implementation sees its subscribers come and go.

#include "platform/engine/core/event.h"
#include "platform/engine/core/mono_behaviour.h"

namespace viewer {

class MenuHandlerBase : public engine::MonoBehaviour {
 public:
  ~MenuHandlerBase() override;

  // The menu is to be closed.
  engine::Event<> CloseRequested;
  // The menu's information item was chosen.
  engine::Event<> InfoRequested;

  // A single tap while the view state is CameraView.
  virtual void OnCameraTap() = 0;
  // Every GUI pass with false; then with true while the view state is Options.
  // The menu is drawn only for true.
  virtual void Draw(bool visible) = 0;
  // Once, when the shell shuts down.
  virtual void Unbind() = 0;
  // Once, when the start view ends.
  virtual void Bind() = 0;
  virtual void RemoveInfoRequested(const engine::Delegate<>& callback) = 0;
  virtual void AddInfoRequested(const engine::Delegate<>& callback) = 0;
  virtual void RemoveCloseRequested(const engine::Delegate<>& callback) = 0;
  virtual void AddCloseRequested(const engine::Delegate<>& callback) = 0;
};

}  // namespace viewer
