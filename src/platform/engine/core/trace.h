#pragma once
// The trace: one record per observable event. Platform modules emit records;
// the player stamps them with the frame and engine time and hands them to the
// sink that the runner or a test installed (none: records are dropped).

#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

struct TraceRecord {
  int frame = 0;
  double time = 0.0;
  std::string kind;
  nlohmann::json fields;  // an object
};

struct Trace {
  using Sink = std::function<void(const TraceRecord&)>;
  static void Emit(std::string_view kind, nlohmann::json fields = nlohmann::json::object());
  static bool enabled();
};

}  // namespace engine
