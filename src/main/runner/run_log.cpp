/*
 * Turns trace records and run totals into the single lines of text that the readable log shows.
 * DescribeRecord picks a wording by the record's kind and falls back to listing the fields, with
 * ValueText and DescribeGui rendering the JSON parts; StampLine then puts the engine time in
 * front. Nothing here writes to a stream or keeps state.
 */
#include "main/runner/run_log.h"

#include <algorithm>
#include <cstdio>

namespace runner {

namespace {

std::string ValueText(const nlohmann::json& v) {
  if (v.is_string()) {
    const std::string& s = v.get_ref<const std::string&>();
    // A string goes out bare only when a reader can still see where it ends: Info stays Info,
    // while an empty string or one holding a blank, a quote or = is dumped as quoted JSON.
    if (!s.empty() && s.find_first_of(" \t\n\"=") == std::string::npos) return s;
  }
  // The replace handler substitutes invalid UTF-8, where the default one would throw in the middle
  // of logging.
  return v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// A gui record in short: each command's kind and the start of its text.
std::string DescribeGui(const nlohmann::json& commands) {
  constexpr size_t kTextShown = 24;
  std::string out =
      "gui " + std::to_string(commands.size()) + (commands.size() == 1 ? " command" : " commands");
  const char* sep = ": ";
  for (const nlohmann::json& c : commands) {
    out += sep;
    sep = ", ";
    out += c.value("kind", std::string("?"));
    std::string text = c.value("text", std::string());
    if (!text.empty()) {
      std::replace(text.begin(), text.end(), '\n', ' ');
      // The cut counts bytes and may split a multi-byte character, which the replacing dump below
      // tolerates.
      if (text.size() > kTextShown) text = text.substr(0, kTextShown) + "...";
      out += ' ';
      out += nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    if (c.value("on", false)) out += " on";
    if (c.value("pressed", false)) out += " pressed";
  }
  return out;
}

}  // namespace

std::string StampLine(double engineTime, std::string_view text) {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "[%7.3f] ", engineTime);
  std::string line = stamp;
  line += text;
  return line;
}

std::string DescribeRecord(const engine::TraceRecord& record) {
  const nlohmann::json& f = record.fields;
  if (record.kind == "log" && f.is_object()) {
    const std::string level = f.value("level", std::string("info"));
    const std::string text = f.value("text", std::string());
    if (level == "warning") return "warning: " + text;
    if (level == "error") return "error: " + text;
    return text;
  }
  // A known kind that lacks its expected field falls through to the general "kind key=value" form.
  if (record.kind == "view" && f.is_object() && f.contains("view"))
    return "view " + ValueText(f["view"]);
  if (record.kind == "gui" && f.is_object() && f.contains("commands") && f["commands"].is_array())
    return DescribeGui(f["commands"]);
  if (record.kind == "scenario" && f.is_object() && f.contains("event")) {
    std::string text = "> " + f.value("event", std::string());
    if (f.contains("line")) text += " (line " + ValueText(f["line"]) + ")";
    return text;
  }
  std::string out = record.kind;
  if (f.is_object()) {
    for (auto it = f.begin(); it != f.end(); ++it)
      out += " " + it.key() + "=" + ValueText(it.value());
  } else if (!f.is_null()) {
    out += ' ';
    out += ValueText(f);
  }
  return out;
}

std::string SummaryLine(std::string_view reason, long long frames, double engineSeconds,
                        double wallSeconds) {
  char buf[200];
  // Without a positive wall time the speed factor cannot be computed, so it is left out.
  if (wallSeconds > 0) {
    std::snprintf(buf, sizeof buf,
                  ": %lld frames, %.3f s engine time, %.3f s wall time, %.1fx real time", frames,
                  engineSeconds, wallSeconds, engineSeconds / wallSeconds);
  } else {
    std::snprintf(buf, sizeof buf, ": %lld frames, %.3f s engine time, %.3f s wall time", frames,
                  engineSeconds, wallSeconds);
  }
  return "end " + std::string(reason) + buf;
}

}  // namespace runner
