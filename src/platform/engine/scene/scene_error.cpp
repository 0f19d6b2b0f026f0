/*
 * Reads and parses JSON files and turns what goes wrong into SceneErrors with a uniform message.
 * ReadJsonFile loads the bytes and passes them to ParseJsonText, which reports syntax errors by
 * line and column; later checks on the parsed values report a JSON pointer, built step by step
 * with PointerTo. The path to open and the name shown in messages are separate arguments, so text
 * that came from no file can be reported too.
 */
#include "platform/engine/scene/scene_error.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string_view>

#include "platform/engine/scene/json_text.h"

namespace engine {

namespace {
// With file "a.json" and pointer "/name" the text starts "a.json: at /name: "; without a pointer
// the middle part is left out.
std::string PointerMessage(const std::string& file, const std::string& pointer,
                           const std::string& reason) {
  if (pointer.empty()) return file + ": " + reason;
  return file + ": at " + pointer + ": " + reason;
}
}  // namespace

// The base class is initialised before the members, so the message is built while `file` and
// `pointer` still hold their text; only then are they moved.
SceneError::SceneError(std::string file, std::string pointer, const std::string& reason)
    : std::runtime_error(PointerMessage(file, pointer, reason)),
      file_(std::move(file)),
      pointer_(std::move(pointer)),
      reason_(reason) {}

SceneError::SceneError(std::string file, int line, int column, const std::string& reason)
    : std::runtime_error(file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " +
                         reason),
      file_(std::move(file)),
      line_(line),
      column_(column),
      reason_(reason) {}

nlohmann::json ParseJsonText(const std::string& fileText, const std::string& file) {
  // A UTF-8 byte-order mark that an editor wrote is skipped, so that columns
  // count the characters one sees.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  // rfind with position 0 can match only at the start, so it is a prefix test that does not search
  // the whole text. The view points into fileText and is used only within this call.
  const std::string_view text =
      std::string_view(fileText).substr(fileText.rfind(kByteOrderMark, 0) == 0 ? 3 : 0);
  nlohmann::json doc;
  JsonTextFault fault;
  if (!ParseJson(text, doc, fault)) throw SceneError(file, fault.line, fault.column, fault.reason);
  return doc;
}

nlohmann::json ReadJsonFile(const std::string& path, const std::string& file) {
  // Binary mode keeps line endings as they are in the file on every platform.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SceneError(file, "", "cannot read the file");
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw SceneError(file, "", "cannot read the file");
  return ParseJsonText(text.str(), file);
}

std::string PointerTo(const std::string& base, std::string_view key) {
  std::string out = base + "/";
  for (char c : key) {
    // JSON pointers reserve both characters: the key "a/b" below "/fields" gives "/fields/a~1b".
    // Escaping in a single pass keeps the "~" of an inserted "~1" from being escaped again.
    if (c == '~') {
      out += "~0";
    } else if (c == '/') {
      out += "~1";
    } else {
      out += c;
    }
  }
  return out;
}

std::string PointerTo(const std::string& base, size_t index) {
  return base + "/" + std::to_string(index);
}

void RejectUnknownKeys(const nlohmann::json& object, const std::string& file,
                       const std::string& pointer, std::initializer_list<std::string_view> allowed,
                       std::string_view what) {
  // Callers make sure that the value is an object first, since items() would walk an array too,
  // with its indices as keys.
  for (const auto& item : object.items()) {
    if (std::find(allowed.begin(), allowed.end(), item.key()) != allowed.end()) continue;
    std::string known;
    for (std::string_view k : allowed) known += (known.empty() ? "" : ", ") + std::string(k);
    throw SceneError(
        file, PointerTo(pointer, item.key()),
        "unknown key \"" + item.key() + "\" in " + std::string(what) + " (known: " + known + ")");
  }
}

std::string JsonKind(const nlohmann::json& j) {
  switch (j.type()) {
    case nlohmann::json::value_t::null:
      return "null";
    case nlohmann::json::value_t::boolean:
      return "a boolean";
    case nlohmann::json::value_t::string:
      return "a string";
    case nlohmann::json::value_t::array:
      return "an array";
    case nlohmann::json::value_t::object:
      return "an object";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
      return "an integer";
    case nlohmann::json::value_t::number_float:
      return "a number";
    default:
      return "a value";
  }
}

}  // namespace engine
