/*
 * Turns FFmpeg error codes into text and lowers its process-wide log level.
 */
#include "platform/engine/media/ffmpeg_support.h"

extern "C" {
#include <libavutil/error.h>
#include <libavutil/log.h>
}

namespace engine {

std::string FfmpegErrorText(int code) {
  char buffer[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, buffer, sizeof buffer);
  return buffer;
}

void QuietFfmpegLog() {
  // A static local is initialised once, even when several threads arrive together.
  static const bool quiet = [] {
    av_log_set_level(AV_LOG_FATAL);
    return true;
  }();
  (void)quiet;
}

}  // namespace engine
