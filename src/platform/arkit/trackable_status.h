#pragma once
// The status that the kit reports for a trackable. Detected, Tracked and
// ExtendedTracked count as found; every other value as lost.

#include <optional>
#include <string_view>

namespace arkit {

enum class TrackableStatus {
  NotFound = 0,
  Undefined = 1,
  Detected = 2,
  Tracked = 3,
  ExtendedTracked = 4,
};

bool IsFound(TrackableStatus status);
// "NotFound", "Undefined", "Detected", "Tracked", "ExtendedTracked"; the number
// as text for a value outside the enumeration.
const char* TrackableStatusName(TrackableStatus status);
// Reads a status from a script: a name above (case and '_' / '-' ignored, so
// "TRACKED" and "extended_tracked" work) or its number 0 to 4.
std::optional<TrackableStatus> ParseTrackableStatus(std::string_view text);

}  // namespace arkit
