#pragma once
// Parsing JSON text with the place of a fault: a syntax error, or a number
// beyond the range of a double (5e511), which the parser refuses too.

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

struct JsonTextFault {
  size_t byte = 0;  // offset of the offending byte, from 0
  int line = 1;     // from 1
  int column = 1;   // from 1, in bytes
  std::string reason;
};

// Parses `text` into `out`. False when it is not JSON, with `fault` telling
// where and why; a text of blanks only is "the file holds no JSON value".
bool ParseJson(std::string_view text, nlohmann::json& out, JsonTextFault& fault);

}  // namespace engine
