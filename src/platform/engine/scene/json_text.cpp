#include "platform/engine/scene/json_text.h"

#include <algorithm>

namespace engine {

namespace {

using json = nlohmann::json;

// Reads nothing: run over a text that failed to parse, it only keeps where the
// parser gave up and why.
class FaultLocator {
 public:
  bool null() { return true; }
  bool boolean(bool) { return true; }
  bool number_integer(json::number_integer_t) { return true; }
  bool number_unsigned(json::number_unsigned_t) { return true; }
  bool number_float(json::number_float_t, const json::string_t&) { return true; }
  bool string(json::string_t&) { return true; }
  bool binary(json::binary_t&) { return true; }
  bool start_object(std::size_t) { return true; }
  bool key(json::string_t&) { return true; }
  bool end_object() { return true; }
  bool start_array(std::size_t) { return true; }
  bool end_array() { return true; }
  bool parse_error(std::size_t position, const std::string& lastToken,
                   const nlohmann::detail::exception& e) {
    found = true;
    if (e.id == 406) {
      // A number too large for a double: `position` is past its last digit.
      byte = position >= lastToken.size() ? position - lastToken.size() : 0;
      reason = "the number " + lastToken + " is beyond the range of a double";
    } else {
      // `position` counts the bytes read up to and including the offending one.
      byte = position > 0 ? position - 1 : 0;
      reason = Reason(e.what());
    }
    return false;
  }

  bool found = false;
  size_t byte = 0;
  std::string reason;

 private:
  // The part of the parser's message after its own position ("syntax error ...").
  static std::string Reason(const std::string& what) {
    const size_t col = what.find("column ");
    if (col != std::string::npos) {
      const size_t colon = what.find(": ", col);
      if (colon != std::string::npos) return what.substr(colon + 2);
    }
    const size_t close = what.find("] ");
    return close == std::string::npos ? what : what.substr(close + 2);
  }
};

}  // namespace

bool ParseJson(std::string_view text, nlohmann::json& out, JsonTextFault& fault) {
  out = json::parse(text, nullptr, false);
  if (!out.is_discarded()) return true;
  out = nullptr;
  // Parsed again, only to find the fault.
  FaultLocator locator;
  json::sax_parse(text, &locator);
  fault = JsonTextFault{};
  fault.byte = std::min(locator.byte, text.size());
  fault.reason = locator.found ? locator.reason : std::string("not valid JSON");
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos)
    fault.reason = "the file holds no JSON value";
  size_t lineStart = 0;
  for (size_t i = 0; i < fault.byte; ++i) {
    if (text[i] == '\n') {
      ++fault.line;
      lineStart = i + 1;
    }
  }
  fault.column = static_cast<int>(fault.byte - lineStart) + 1;
  return false;
}

}  // namespace engine
