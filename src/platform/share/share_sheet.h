#pragma once
// The simulated system share sheet of one run (a module of the run's World).
//
// A share asked for during a frame is taken at that frame's end, after the
// GUI passes and the end-of-frame coroutines: the frame is rendered once
// (frame_renderer.h), written as a PNG file into the output folder, recorded
// in the trace (`share`: message, excluded options, popover anchor, path,
// size, pixel hash) and the sheet opens. The scenario's `share-result NAME`
// closes the sheet shown on top (the last one opened) and its completion
// runs once with that result. When no picture can be taken, the error goes
// to the debug log and the share completes at once with FAILED.
//
// Frames in which no share was asked for render nothing.

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/math/vector.h"
#include "platform/engine/render/picture.h"
#include "platform/share/share_types.h"

namespace nativeplugins {

using ShareCompletion = std::function<void(eShareResult)>;

class ShareSheet {
 public:
  ShareSheet();
  // The current run's share sheet.
  static ShareSheet& Current();

  // Where the pictures go (created when missing); "." unless set.
  void set_outputFolder(std::string folder) { outputFolder_ = std::move(folder); }
  const std::string& outputFolder() const { return outputFolder_; }

  // The popover anchor, top-left screen pixels; (0, 0) until set.
  engine::Vector2 popoverPoint() const { return popoverPoint_; }
  void set_popoverPoint(engine::Vector2 p) { popoverPoint_ = p; }

  // Asks for a share of this frame's picture.
  void RequestScreenshotShare(std::string message, std::vector<eShareOptions> excluded,
                              ShareCompletion completion);

  // Closes the sheet on top with `result` and runs its completion; false
  // (and nothing runs) when no sheet is open.
  bool Report(eShareResult result);

  // Shares waiting for their frame's end, and sheets open.
  size_t pendingCount() const { return pending_.size(); }
  size_t openCount() const { return open_.size(); }
  // The path of the last picture written ("" before the first).
  const std::string& lastPicturePath() const { return lastPath_; }

 private:
  struct Share {
    std::string message;
    std::vector<eShareOptions> excluded;
    engine::Vector2 anchor;
    ShareCompletion completion;
  };
  void EndOfFrame();
  // Writes the next picture file; false with `error` on failure.
  bool WritePicture(const engine::Picture& image, std::string& path, std::string& error);

  std::string outputFolder_ = ".";
  engine::Vector2 popoverPoint_;
  std::vector<Share> pending_;
  std::vector<Share> open_;
  int pictures_ = 0;
  std::string lastPath_;
};

}  // namespace nativeplugins
