/*
 * Sorts tracking statuses into found and lost, and turns them into text and back. Parsing compares
 * against the names that the naming function returns, so a renamed status parses under its new
 * name with no second table of strings. A status added to the enumeration needs an entry in both
 * the switch and the parser's list.
 */
#include "platform/arkit/trackable_status.h"

#include <cctype>
#include <string>

namespace arkit {

bool IsFound(TrackableStatus status) {
  return status == TrackableStatus::Detected || status == TrackableStatus::Tracked ||
         status == TrackableStatus::ExtendedTracked;
}

const char* TrackableStatusName(TrackableStatus status) {
  switch (status) {
    case TrackableStatus::NotFound:
      return "NotFound";
    case TrackableStatus::Undefined:
      return "Undefined";
    case TrackableStatus::Detected:
      return "Detected";
    case TrackableStatus::Tracked:
      return "Tracked";
    case TrackableStatus::ExtendedTracked:
      return "ExtendedTracked";
  }
  // Out-of-range values are only ever produced by a cast; name them by number.
  static thread_local std::string text;
  // The buffer is reused, so the returned pointer holds this text only until the next out-of-range
  // call on the same thread.
  text = std::to_string(static_cast<int>(status));
  return text.c_str();
}

std::optional<TrackableStatus> ParseTrackableStatus(std::string_view text) {
  // One digit maps by its distance from '0': "3" gives Tracked, while "5" goes on to the name
  // search and ends as nullopt.
  if (text.size() == 1 && text[0] >= '0' && text[0] <= '4')
    return static_cast<TrackableStatus>(text[0] - '0');
  std::string folded;
  for (char c : text) {
    if (c == '_' || c == '-') continue;
    folded.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  static constexpr TrackableStatus kAll[] = {TrackableStatus::NotFound, TrackableStatus::Undefined,
                                             TrackableStatus::Detected, TrackableStatus::Tracked,
                                             TrackableStatus::ExtendedTracked};
  for (TrackableStatus s : kAll) {
    std::string name;
    for (const char* p = TrackableStatusName(s); *p; ++p)
      name.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(*p))));
    if (name == folded) return s;
  }
  return std::nullopt;
}

}  // namespace arkit
