/*
 * Keeps one click handler and one share-result handler for the whole process; setting one replaces
 * the previous, and the getters return references to the stored functions.
 */
#include "main/runner/ui_hooks.h"

#include <utility>

namespace runner {

namespace {
UiClickHandler& UiClick() {
  static UiClickHandler handler;
  return handler;
}
ShareResultHandler& ShareResult() {
  static ShareResultHandler handler;
  return handler;
}
}  // namespace

void SetUiClickHandler(UiClickHandler handler) {
  UiClick() = std::move(handler);
}
const UiClickHandler& GetUiClickHandler() {
  return UiClick();
}
void SetShareResultHandler(ShareResultHandler handler) {
  ShareResult() = std::move(handler);
}
const ShareResultHandler& GetShareResultHandler() {
  return ShareResult();
}

}  // namespace runner
