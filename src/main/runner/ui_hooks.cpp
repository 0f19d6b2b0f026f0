/*
 * Keeps one process-wide share result handler in a function-local static, empty until set; setting
 * it again replaces it.
 */
#include "main/runner/ui_hooks.h"

#include <utility>

namespace runner {

namespace {
ShareResultHandler& ShareResult() {
  static ShareResultHandler handler;
  return handler;
}
}  // namespace

void SetShareResultHandler(ShareResultHandler handler) {
  ShareResult() = std::move(handler);
}
const ShareResultHandler& GetShareResultHandler() {
  return ShareResult();
}

}  // namespace runner
