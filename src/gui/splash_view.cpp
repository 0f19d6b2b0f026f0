/*
 * Picks the start image that best fits the screen and shows it. Load fills startImages and stores
 * the choice of ChooseImage as the background of imageStyle, which Draw reads back to size the
 * picture. Until Load has run, Draw finds no background and returns.
 */
#include "gui/splash_view.h"

#include <cmath>
#include <string>

#include "platform/engine/core/debug.h"
#include "platform/engine/gui/gui.h"
#include "platform/engine/resources/resources.h"
#include "platform/engine/core/screen.h"

namespace viewer {

void SplashView::Load() {
  for (size_t i = 0; i < startImages.size(); ++i) {
    startImages[i] = engine::Resources::Load<engine::Texture2D>(kStartImagePaths[i]);
    if (!startImages[i]) {
      engine::Debug::LogWarning(std::string("SplashView: no start image \"") + kStartImagePaths[i] +
                                "\"");
    }
  }
  imageStyle = engine::GUIStyle();
  imageStyle.normal.background = ChooseImage(startImages);
}

engine::Texture2D* SplashView::ChooseImage(std::span<const engine::Ref<engine::Texture2D>> images) {
  if (images.empty()) return nullptr;
  const float screenRatio =
      static_cast<float>(engine::Screen::height()) / static_cast<float>(engine::Screen::width());
  // The fallback when no image comes within 1.0; it is null if the first image is missing.
  engine::Texture2D* best = images[0].lock();
  float bestDiff = 1.0f;
  for (const engine::Ref<engine::Texture2D>& ref : images) {
    const engine::Texture2D* image = ref.lock();
    if (!image || image->width() <= 0) continue;
    const float ratio = static_cast<float>(image->height()) / static_cast<float>(image->width());
    // A 1200 by 1848 screen has ratio 1.54: images of ratio 1.333, 1.5 and 1.775 differ by about
    // 0.21, 0.04 and 0.24, so the second is chosen.
    const float d = std::fabs(ratio - screenRatio);
    if (d < bestDiff) {
      best = ref.lock();
      bestDiff = d;
    }
  }
  return best;
}

void SplashView::Draw(bool visible) {
  if (!visible) return;
  const engine::Texture2D* image = imageStyle.normal.background.lock();
  if (!image || image->height() <= 0) return;  // nothing to draw without a start image
  const float tw = static_cast<float>(image->width());
  const float th = static_cast<float>(image->height());
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  // The width follows from the full height, keeping the image's proportions. A 1000 by 1500 image
  // on a 1200 by 1848 screen becomes 1232 wide with x = -16, so 16 pixels are cut off at either
  // side.
  const float dw = h * tw / th;
  const float x = (w - dw) / 2.0f;
  engine::GUI::Box(engine::Rect(x, 0.0f, dw, h), "", imageStyle);
}

void SplashView::Unload() {
  for (const engine::Ref<engine::Texture2D>& image : startImages) {
    // References that no longer yield an image are skipped.
    if (engine::Texture2D* t = image.lock()) engine::Resources::UnloadAsset(t);
  }
}

}  // namespace viewer
