#pragma once
// Gives the AR camera its start-up settings: the flash torch, the focus mode
// and, when one is set, a frame format. They are applied once, at the first
// tracking update after Start (the kit's camera runs by then), not when the
// scene starts. ToggleFlash, for a user-interface control of the scene,
// flips this behaviour's own torch flag and sends it at once; nothing links
// that flag to the options menu's flash option or the scene menu's switch.

#include "platform/engine/core/mono_behaviour.h"

namespace engine {
class ComponentRegistry;
}

namespace viewer {

class CameraOptionsApplier : public engine::MonoBehaviour {
 public:
  // --- scene configuration ---
  bool flashOn = false;  // requested torch state; flipped by ToggleFlash
  int focusMode = 0;     // 0 normal, 1 trigger autofocus once, 2 continuous autofocus
  int frameFormat = 0;   // the kit's PIXEL_FORMAT value; 0: no frame format requested

  // --- run-time state ---
  bool optionsApplied = false;

  // Its fields in scene files, registered with the component registry.
  static void RegisterFields(engine::ComponentRegistry& registry);

  // Registers OnFirstTrackingUpdate with the scene's main AR behaviour, when
  // there is one; without one the options are never applied.
  void Start() override;

  // The kit's trackables-updated callback: the first call applies the options
  // (torch, focus mode, then the frame format when not 0); later calls return.
  // The device's answers are not read.
  void OnFirstTrackingUpdate();

  // Flips flashOn and sends it to the camera device at once.
  void ToggleFlash();

  std::string typeName() const override { return "CameraOptionsApplier"; }
};

}  // namespace viewer
