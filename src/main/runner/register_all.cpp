/*
 * Fills the component registry by calling the registration function of each module in turn, behind
 * a static that keeps it to one pass.
 */
#include "main/runner/register_all.h"

#include "app/app_components.h"
#include "ar/ar_components.h"
#include "main/runner/message_logger.h"
#include "platform/arkit/register_components.h"
#include "platform/engine/core/engine_components.h"
#include "scene/scene_components.h"
#include "scene/share_components.h"
#include "video/video_components.h"

namespace runner {

void RegisterAllComponents() {
  // The initialiser of a local static runs on the first call, and later calls skip it once it has
  // finished.
  static const bool registered = [] {
    engine::RegisterEngineComponents();
    arkit::RegisterComponents();
    viewer::RegisterAppComponents();
    viewer::RegisterVideoComponents();
    viewer::RegisterArComponents();
    viewer::RegisterSceneComponents();
    viewer::RegisterShareComponents();
    RegisterRunnerComponents();
    return true;
  }();
  (void)registered;
}

}  // namespace runner
