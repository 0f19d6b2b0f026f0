#pragma once
// Mistakes in project, scene, prefab and material files, with file, position
// and reason:
//   "FILE:LINE:COLUMN: reason"   a JSON syntax error
//   "FILE: at POINTER: reason"   a value the file may not hold (a JSON pointer)
//   "FILE: reason"               the file as a whole (missing, unreadable)

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class SceneError : public std::runtime_error {
 public:
  // A value at a JSON pointer ("" for the file as a whole).
  SceneError(std::string file, std::string pointer, const std::string& reason);
  // A syntax error at a line and column (both from 1).
  SceneError(std::string file, int line, int column, const std::string& reason);

  const std::string& file() const { return file_; }
  // The JSON pointer of the value, or "" (syntax errors, whole-file errors).
  const std::string& pointer() const { return pointer_; }
  int line() const { return line_; }  // 0 unless a syntax error
  int column() const { return column_; }
  const std::string& reason() const { return reason_; }

 private:
  std::string file_;
  std::string pointer_;
  int line_ = 0;
  int column_ = 0;
  std::string reason_;
};

// Parses JSON text; a syntax error or a number beyond a double becomes a
// SceneError with line and column.
nlohmann::json ParseJsonText(const std::string& text, const std::string& file);
// Reads and parses a file; a missing or unreadable file is a SceneError too.
nlohmann::json ReadJsonFile(const std::string& path, const std::string& file);

// JSON pointers: the pointer of a member or an element below `base`.
std::string PointerTo(const std::string& base, std::string_view key);
std::string PointerTo(const std::string& base, size_t index);

// Reports the first member of `object` whose key is not in `allowed`.
void RejectUnknownKeys(const nlohmann::json& object, const std::string& file,
                       const std::string& pointer, std::initializer_list<std::string_view> allowed,
                       std::string_view what);

// The readable name of a JSON value's type ("a string", "a number", ...).
std::string JsonKind(const nlohmann::json& j);

}  // namespace engine
