#pragma once
// Hooks through which scenario events reach modules that the runner does not
// know by name: the result that the sharing kit reports (`share-result`). A
// module installs its handler once at start-up; without one the event is
// still traced and logged, and reaches nothing.
//
// Handlers run at the start of the frame that the event is due in, after a
// scene load of that frame and before Start, input and Update.

#include <functional>
#include <string>

namespace runner {

// Reports the share sheet's result (`share-result NAME`) to the sharing kit.
using ShareResultHandler = std::function<void(const std::string& result)>;

// Installs (or, with an empty function, removes) the handler.
void SetShareResultHandler(ShareResultHandler handler);
const ShareResultHandler& GetShareResultHandler();

}  // namespace runner
