/*
 * Maps each view state to a string literal; a value outside the enumerators, such as 7, gives "?".
 */
#include "app/app_view.h"

namespace viewer {

const char* AppViewName(AppView view) {
  switch (view) {
    case AppView::Splash:
      return "Splash";
    case AppView::Info:
      return "Info";
    case AppView::Options:
      return "Options";
    case AppView::CameraView:
      return "CameraView";
  }
  return "?";
}

}  // namespace viewer
