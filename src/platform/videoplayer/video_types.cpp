/*
 * Names a media kind with string literals, which callers must not free; integers cast from outside
 * 0 to 2 reach the last return.
 */
#include "platform/videoplayer/video_types.h"

namespace videoplayer {

const char* MediaKindName(MediaKind kind) {
  switch (kind) {
    case MediaKind::OnTexture:
      return "OnTexture";
    case MediaKind::Fullscreen:
      return "Fullscreen";
    case MediaKind::Both:
      return "Both";
  }
  return "Unknown";
}

}  // namespace videoplayer
