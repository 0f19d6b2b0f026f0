#pragma once
// The debug log. Lines go to the player's log, which tests and the runner read,
// and to the trace.

#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
  int frame = 0;
  double time = 0.0;
  LogLevel level = LogLevel::Info;
  std::string text;
};

struct Debug {
  static void Log(std::string_view message);
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);
};

const char* LogLevelName(LogLevel level);

}  // namespace engine
