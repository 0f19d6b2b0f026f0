/*
 * Parses a scenario script into a list of events in time order. LoadScenario reads the file and
 * passes its text to ParseScenario, which splits each line into words, reads the "at" or "frame"
 * placement and lets ParseEvent fill in the rest through Args. The helpers reject a word by
 * throwing LineError from Fail; ParseScenario knows the file and line and rethrows it as a
 * ScenarioError, so the first bad line ends the parse.
 */
#include "main/runner/scenario.h"

#include "platform/share/share_types.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace runner {

namespace {

// Pointer positions lie on the screen or near it: the largest screen is 16384
// pixels a side, and anything far past that is a mistake in the script (and
// would not survive the engine's single-precision positions).
constexpr double kMaxCoordinate = 100000.0;

// Ties a script word to its event type. The word must be in lower case, because ParseEvent lowers
// the script's word before it compares.
struct EventWord {
  const char* word;
  EventType type;
};

// Read in both directions: ParseEvent goes from word to type, EventName from type to word. A new
// entry also needs a case in ParseEvent's switch, and the order here is the order in which the
// "unknown event" message lists the words.
constexpr EventWord kEvents[] = {
    {"screen", EventType::Screen},
    {"tap", EventType::Tap},
    {"down", EventType::Down},
    {"up", EventType::Up},
    {"move", EventType::Move},
    {"key", EventType::Key},
    {"keydown", EventType::KeyDown},
    {"keyup", EventType::KeyUp},
    {"touches", EventType::Touches},
    {"target", EventType::Target},
    {"pose", EventType::Pose},
    {"device", EventType::Device},
    {"pause", EventType::Pause},
    {"resume", EventType::Resume},
    {"init-error", EventType::InitError},
    {"fullscreen-close", EventType::FullscreenClose},
    {"ui-click", EventType::UiClick},
    {"share-result", EventType::ShareResult},
    {"probe", EventType::Probe},
    {"quit", EventType::Quit},
};

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// bytes above 127 have where char is signed.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// A reason for the line's error; thrown and turned into a ScenarioError with
// the file and line by the parser.
struct LineError {
  std::string reason;
};

// Being noreturn, it lets callers write "if (!v) Fail(...)" and use *v on the next line without an
// else.
[[noreturn]] void Fail(std::string reason) {
  throw LineError{std::move(reason)};
}

// Splits a line into words: blanks separate them, "double quotes" hold a word
// with blanks (\" and \\ inside), and # outside quotes starts a comment.
std::vector<std::string> Tokenize(std::string_view line) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    // A # also ends an unquoted word without a blank before it, so "tap 1 2#x" gives tap, 1 and 2.
    if (c == '#') break;
    std::string word;
    if (c == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char d = line[i++];
        if (d == '"') {
          closed = true;
          break;
        }
        if (d == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
          word.push_back(line[i++]);
          continue;
        }
        word.push_back(d);
      }
      if (!closed) Fail("a quoted word has no closing quote");
      // Without this check "ab"cd would quietly become the two words ab and cd.
      if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' &&
          line[i] != '#') {
        Fail("a closing quote must end its word");
      }
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' &&
             line[i] != '#') {
        if (line[i] == '"') Fail("a quote may only start a word");
        word.push_back(line[i++]);
      }
    }
    // A pair of quotes with nothing inside adds an empty word, so code that takes names has to
    // check for that itself.
    words.push_back(std::move(word));
  }
  return words;
}

// Puts quotes back where a word needs them for display: my "door" becomes "my \"door\"", and an
// empty word becomes a pair of quotes.
std::string Quote(const std::string& word) {
  const bool plain = !word.empty() && word.find_first_of(" \t\"\\#") == std::string::npos;
  if (plain) return word;
  std::string out = "\"";
  for (char c : word) {
    if (c == '"' || c == '\\') out.push_back('\\');
    out.push_back(c);
  }
  out.push_back('"');
  return out;
}

// from_chars ignores the locale, so the decimal sign is a point everywhere. The whole word must be
// used up, which refuses 1.5x, and the isfinite test refuses inf and nan, which from_chars would
// accept. A leading + is refused too, unlike in ToInteger.
std::optional<double> ToDouble(std::string_view s) {
  double v = 0.0;
  const char* end = s.data() + s.size();
  auto [ptr, ec] = std::from_chars(s.data(), end, v);
  if (ec != std::errc() || ptr != end || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<long long> ToInteger(std::string_view s) {
  long long v = 0;
  const char* begin = s.data();
  const char* end = s.data() + s.size();
  // from_chars takes a minus sign but no plus, so the plus is skipped by hand. A number too big
  // for long long comes back as nullopt through ec.
  if (begin != end && *begin == '+') ++begin;
  auto [ptr, ec] = std::from_chars(begin, end, v);
  if (ec != std::errc() || ptr != end || begin == end) return std::nullopt;
  return v;
}

// Bounds Number on both sides, inclusive. The error message there spells the limit out, so the two
// must change together.
constexpr double kMaxPoseNumber = 1e6;

// Reads the arguments of one event.
class Args {
 public:
  // Keeps a reference to the words and the bare pointers, copying nothing. They must outlive the
  // object, which is why ParseEvent holds each composed usage text in a local string instead of
  // passing a temporary's c_str().
  Args(const std::vector<std::string>& words, size_t first, const char* event, const char* usage)
      : words_(words), next_(first), event_(event), usage_(usage) {}

  bool more() const { return next_ < words_.size(); }
  // Each call uses up one word, so the order of calls in a case is the order of the arguments in
  // the script. The reference stays valid as long as the line's word list does.
  const std::string& Word(const char* what) {
    if (!more()) Fail(std::string(event_) + " needs " + what + " (usage: " + usage_ + ")");
    return words_[next_++];
  }
  float Coordinate(const char* what) {
    const std::string& w = Word(what);
    std::optional<double> v = ToDouble(w);
    if (!v) Fail(std::string(what) + " of " + event_ + " is not a number: \"" + w + "\"");
    if (*v < 0) Fail(std::string(what) + " of " + event_ + " is negative: " + w);
    // The limit itself is allowed: 100000 passes and 100000.5 fails. The check is made on the
    // double, before narrowing to float.
    if (*v > kMaxCoordinate)
      Fail(std::string(what) + " of " + event_ + " is too large (at most 100000 pixels): " + w);
    return static_cast<float>(*v);
  }
  // A world coordinate or angle: any finite number within a million.
  float Number(const char* what) {
    const std::string& w = Word(what);
    std::optional<double> v = ToDouble(w);
    if (!v) Fail(std::string(what) + " of " + event_ + " is not a number: \"" + w + "\"");
    if (std::fabs(*v) > kMaxPoseNumber) {
      Fail(std::string(what) + " of " + event_ + " is out of range (-1000000 to 1000000): " + w);
    }
    return static_cast<float>(*v);
  }
  engine::Vector3 Vector(const char* x, const char* y, const char* z) {
    // x and y are read into locals first because each Number call advances to the next word; z
    // must come last.
    const float a = Number(x);
    const float b = Number(y);
    return {a, b, Number(z)};
  }
  int Integer(const char* what, long long min, long long max) {
    const std::string& w = Word(what);
    std::optional<long long> v = ToInteger(w);
    if (!v) Fail(std::string(what) + " of " + event_ + " is not a whole number: \"" + w + "\"");
    // Compared as long long before the cast, so 4294967297 is refused and cannot wrap to 1.
    // Callers must pass limits that fit an int.
    if (*v < min || *v > max) {
      Fail(std::string(what) + " of " + event_ + " is out of range (" + std::to_string(min) +
           " to " + std::to_string(max) + "): " + w);
    }
    return static_cast<int>(*v);
  }
  // Called after the last argument, optional ones included; without it surplus words would be
  // ignored and a typing slip would go unnoticed.
  void End() {
    if (more()) {
      Fail("too many arguments for " + std::string(event_) + " from \"" + words_[next_] +
           "\" (usage: " + usage_ + ")");
    }
  }

 private:
  const std::vector<std::string>& words_;
  size_t next_;
  const char* event_;
  const char* usage_;
};

std::optional<engine::TouchPhase> ParsePhase(std::string_view text) {
  const std::string p = Lower(text);
  if (p == "began" || p == "begin") return engine::TouchPhase::Began;
  if (p == "moved" || p == "move") return engine::TouchPhase::Moved;
  if (p == "stationary") return engine::TouchPhase::Stationary;
  if (p == "ended" || p == "end") return engine::TouchPhase::Ended;
  if (p == "canceled" || p == "cancelled") return engine::TouchPhase::Canceled;
  return std::nullopt;
}

std::optional<arkit::TrackableStatus> ParseStatus(std::string_view text) {
  const std::string s = Lower(text);
  // Handles the short word here and leaves every other spelling to the library's parser, which
  // gets the text with its case unchanged.
  if (s == "extended") return arkit::TrackableStatus::ExtendedTracked;
  return arkit::ParseTrackableStatus(text);
}

ScenarioTouch ParseTouch(const std::string& word) {
  // ID:PHASE:X:Y
  std::vector<std::string_view> parts;
  std::string_view rest = word;
  for (size_t colon; (colon = rest.find(':')) != std::string_view::npos;) {
    parts.push_back(rest.substr(0, colon));
    rest.remove_prefix(colon + 1);
  }
  parts.push_back(rest);
  if (parts.size() != 4) Fail("a touch is ID:PHASE:X:Y, not \"" + word + "\"");
  ScenarioTouch t;
  std::optional<long long> id = ToInteger(parts[0]);
  if (!id || *id < 0 || *id > 1000)
    Fail("the finger id of \"" + word + "\" is not a number from 0 to 1000");
  t.fingerId = static_cast<int>(*id);
  std::optional<engine::TouchPhase> phase = ParsePhase(parts[1]);
  if (!phase) {
    Fail("unknown touch phase \"" + std::string(parts[1]) +
         "\" (began, moved, stationary, ended, canceled)");
  }
  t.phase = *phase;
  std::optional<double> x = ToDouble(parts[2]);
  std::optional<double> y = ToDouble(parts[3]);
  if (!x || !y || *x < 0 || *y < 0 || *x > kMaxCoordinate || *y > kMaxCoordinate)
    Fail("the position of \"" + word + "\" is not two numbers from 0 to 100000");
  t.x = static_cast<float>(*x);
  t.y = static_cast<float>(*y);
  return t;
}

// The event part of a line: words[first] is the event's word.
void ParseEvent(const std::vector<std::string>& words, size_t first, ScenarioEvent& e) {
  const std::string word = Lower(words[first]);
  const EventWord* found = nullptr;
  for (const EventWord& w : kEvents)
    if (word == w.word) found = &w;
  if (!found) {
    std::string known;
    for (const EventWord& w : kEvents) known += (known.empty() ? "" : ", ") + std::string(w.word);
    Fail("unknown event \"" + words[first] + "\" (events: " + known + ")");
  }
  e.type = found->type;
  // Taken from the table, so messages and the event's text show "tap" even when the script says
  // TAP.
  const char* name = found->word;
  // There is no default label, so a compiler's switch warning can point out an event type without
  // a case.
  switch (e.type) {
    case EventType::Screen: {
      Args a(words, first + 1, name, "screen W H [dpi D]");
      e.width = a.Integer("the width", 1, 16384);
      e.height = a.Integer("the height", 1, 16384);
      // The density is optional; when it is absent e.dpi keeps the value it had on entry.
      if (a.more()) {
        const std::string& d = a.Word("dpi");
        if (Lower(d) != "dpi") Fail("screen takes \"dpi D\" after its size, not \"" + d + "\"");
        const std::string& value = a.Word("the density after dpi");
        std::optional<double> dpi = ToDouble(value);
        if (!dpi || *dpi <= 0 || *dpi > 10000)
          Fail("the dpi of screen is not a positive number: \"" + value + "\"");
        e.dpi = static_cast<float>(*dpi);
      }
      a.End();
      break;
    }
    case EventType::Tap:
    case EventType::Down:
    case EventType::Up:
    case EventType::Move: {
      std::string usage = std::string(name) + " X Y";
      Args a(words, first + 1, name, usage.c_str());
      e.x = a.Coordinate("X");
      e.y = a.Coordinate("Y");
      a.End();
      break;
    }
    case EventType::Key:
    case EventType::KeyDown:
    case EventType::KeyUp: {
      std::string usage = std::string(name) + " NAME";
      Args a(words, first + 1, name, usage.c_str());
      const std::string& key = a.Word("a key name");
      std::optional<int> code = ParseKeyName(key);
      if (!code)
        Fail("unknown key \"" + key +
             "\" (escape or back, menu, space, return, tab, backspace, a-z, 0-9, or a key code)");
      e.keyCode = *code;
      a.End();
      break;
    }
    case EventType::Touches: {
      Args a(words, first + 1, name, "touches ID:PHASE:X:Y ...");
      // The first Word call reports a missing finger; the loop then takes all remaining words, so
      // this case needs no End.
      e.touches.push_back(ParseTouch(a.Word("at least one finger")));
      while (a.more()) e.touches.push_back(ParseTouch(a.Word("a finger")));
      // One event may give a finger only one phase and position, so "touches 1:began:0:0
      // 1:ended:5:5" is refused.
      for (size_t i = 0; i < e.touches.size(); ++i)
        for (size_t j = i + 1; j < e.touches.size(); ++j)
          if (e.touches[i].fingerId == e.touches[j].fingerId) {
            Fail("finger " + std::to_string(e.touches[i].fingerId) + " appears twice");
          }
      break;
    }
    case EventType::Target: {
      Args a(words, first + 1, name, "target NAME STATUS");
      e.name = a.Word("a target name");
      if (e.name.empty()) Fail("the target name is empty");
      const std::string& status = a.Word("a status");
      std::optional<arkit::TrackableStatus> s = ParseStatus(status);
      if (!s) {
        Fail("unknown trackable status \"" + status +
             "\" (notfound, undefined, detected, tracked, extended, or 0 to 4)");
      }
      e.status = *s;
      a.End();
      break;
    }
    case EventType::Pose: {
      Args a(words, first + 1, name, "pose NAME X Y Z [RX RY RZ]");
      e.name = a.Word("a target name");
      if (e.name.empty()) Fail("the target name is empty");
      e.position = a.Vector("X", "Y", "Z");
      // The rotation is all or nothing: a single extra word starts a Vector, which then fails
      // unless all three angles are there.
      if (a.more()) e.rotation = a.Vector("RX", "RY", "RZ");
      a.End();
      break;
    }
    case EventType::Device: {
      Args a(words, first + 1, name, "device X Y Z RX RY RZ");
      e.position = a.Vector("X", "Y", "Z");
      e.rotation = a.Vector("RX", "RY", "RZ");
      a.End();
      break;
    }
    case EventType::InitError: {
      Args a(words, first + 1, name, "init-error CODE");
      e.code = a.Integer("the code", -1000000, 1000000);
      a.End();
      break;
    }
    case EventType::UiClick:
    case EventType::Probe: {
      const std::string usage = std::string(name) + " PATH";
      Args a(words, first + 1, name, usage.c_str());
      e.name = a.Word("an object path");
      // Empty path parts are refused wherever they occur: "/Menu/Play", "Menu/Play/" and
      // "Menu//Play" all fail, while "Menu/Play" passes.
      if (e.name.empty() || e.name.front() == '/' || e.name.back() == '/' ||
          e.name.find("//") != std::string::npos) {
        Fail("the object path \"" + e.name + "\" is not NAME/NAME/... from a root object");
      }
      a.End();
      break;
    }
    case EventType::ShareResult: {
      Args a(words, first + 1, name, "share-result NAME");
      e.name = a.Word("a result name");
      const auto result = nativeplugins::ParseShareResult(e.name);
      if (!result) {
        Fail("unknown share result \"" + e.name + "\" (" + nativeplugins::ShareResultNames() + ")");
      }
      // Stores the name that belongs to the parsed result, not the word as typed; the typed word
      // remains in e.text.
      e.name = nativeplugins::ShareResultName(*result);
      a.End();
      break;
    }
    case EventType::Pause:
    case EventType::Resume:
    case EventType::FullscreenClose:
    case EventType::Quit: {
      Args a(words, first + 1, name, name);
      a.End();
      break;
    }
  }
  // Rebuilt from the words and not copied from the line, which drops the placement, the comment
  // and extra blanks: "at 2 TAP 320   568 # go" gives "tap 320 568".
  std::string text = name;
  for (size_t i = first + 1; i < words.size(); ++i) {
    text += ' ';
    text += Quote(words[i]);
  }
  e.text = std::move(text);
}

std::string FormatSeconds(double s) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.3f s", s);
  return buf;
}

}  // namespace

const char* EventName(EventType type) {
  for (const EventWord& w : kEvents)
    if (w.type == type) return w.word;
  return "?";
}

double Scenario::LastEventTime(double frameTime) const {
  // Looks at the last event alone, relying on ParseScenario to have kept the list in time order.
  // An empty scenario gives 0.
  return events.empty() ? 0.0 : events.back().DueTime(frameTime);
}

ScenarioError::ScenarioError(std::string file, int line, std::string reason)
    : std::runtime_error(line > 0 ? file + ":" + std::to_string(line) + ": " + reason
                                  : file + ": " + reason),
      file_(std::move(file)),
      line_(line),
      reason_(std::move(reason)) {}

std::optional<int> ParseKeyName(std::string_view name) {
  const std::string k = Lower(name);
  if (k.empty()) return std::nullopt;
  if (k == "escape" || k == "esc" || k == "back") return static_cast<int>(engine::KeyCode::Escape);
  if (k == "menu") return static_cast<int>(engine::KeyCode::Menu);
  if (k == "space") return static_cast<int>(engine::KeyCode::Space);
  if (k == "return" || k == "enter") return static_cast<int>(engine::KeyCode::Return);
  if (k == "tab") return static_cast<int>(engine::KeyCode::Tab);
  if (k == "backspace") return static_cast<int>(engine::KeyCode::Backspace);
  // Returns the character code, so "a" gives 97 and "7" gives 55. A single digit therefore never
  // reaches the numeric branch below; key code 7 has to be written as 07 or +7.
  if (k.size() == 1 && ((k[0] >= 'a' && k[0] <= 'z') || (k[0] >= '0' && k[0] <= '9'))) return k[0];
  if (std::optional<long long> code = ToInteger(k); code && *code > 0 && *code < 1000) {
    return static_cast<int>(*code);
  }
  return std::nullopt;
}

Scenario ParseScenario(std::string_view text, const std::string& file, double frameTime) {
  // Editors may start a UTF-8 file with a byte-order mark; it is no part of the script.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  // substr clamps its length, so a text shorter than three bytes is compared without going out of
  // range.
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
  Scenario scenario;
  scenario.file = file;
  int lineNumber = 0;
  double lastTime = 0.0;
  int lastLine = 0;
  size_t start = 0;
  // The <= lets an empty text, or the empty piece after a final line break, pass through once as a
  // line without words.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    ++lineNumber;
    // Advanced before any of the checks, so the continue for a blank or comment line cannot loop
    // on the same line.
    start = end + 1;
    if (line.find('\0') != std::string_view::npos) {
      throw ScenarioError(file, lineNumber, "the line holds a NUL character");
    }
    try {
      std::vector<std::string> words = Tokenize(line);
      if (words.empty()) {
        if (end == text.size()) break;
        continue;
      }
      ScenarioEvent e;
      e.line = lineNumber;
      const std::string placement = Lower(words[0]);
      if (placement == "at") {
        if (words.size() < 2) Fail("\"at\" needs a time in seconds");
        // The word must be a bare number: "at 2.5 quit" is accepted, "at 2.5s quit" is not.
        std::optional<double> t = ToDouble(words[1]);
        if (!t) Fail("the time \"" + words[1] + "\" is not a number of seconds");
        if (*t < 0) Fail("the time " + words[1] + " is negative");
        if (*t > 1e7) Fail("the time " + words[1] + " is too far away");
        e.time = *t;
      } else if (placement == "frame") {
        if (words.size() < 2) Fail("\"frame\" needs a frame number");
        std::optional<long long> n = ToInteger(words[1]);
        if (!n) Fail("the frame \"" + words[1] + "\" is not a whole number");
        if (*n < 0 || *n > 100000000)
          Fail("the frame " + words[1] + " is out of range (0 to 100000000)");
        e.byFrame = true;
        e.frame = static_cast<int>(*n);
      } else {
        Fail("a line starts with \"at SECONDS\" or \"frame N\", not \"" + words[0] + "\"");
      }
      // Guarantees that words[2] exists, which ParseEvent reads without checking.
      if (words.size() < 3) Fail("no event after \"" + words[0] + " " + words[1] + "\"");
      ParseEvent(words, 2, e);
      const double due = e.DueTime(frameTime);
      // "at" and "frame" lines may be mixed, so they are compared by due time in seconds. The
      // small tolerance keeps rounding in a frame's time from refusing two events meant for the
      // same moment; equal times are allowed and stay in script order.
      if (!scenario.events.empty() && due < lastTime - 1e-9) {
        Fail("events must come in time order: this one is due at " + FormatSeconds(due) +
             ", before the one on line " + std::to_string(lastLine) + " at " +
             FormatSeconds(lastTime));
      }
      // Never moves back, so a series of events each a hair early cannot add up to more than the
      // tolerance.
      lastTime = std::max(lastTime, due);
      lastLine = lineNumber;
      scenario.events.push_back(std::move(e));
    } catch (const LineError& err) {
      throw ScenarioError(file, lineNumber, err.reason);
    }
    if (end == text.size()) break;
  }
  return scenario;
}

Scenario LoadScenario(const std::string& path, double frameTime) {
  std::error_code ec;
  // With an error_code the check does not throw; a path that cannot be examined counts as absent
  // here.
  if (!std::filesystem::exists(path, ec)) throw ScenarioError(path, 0, "no scenario file here");
  // Opening a folder as a stream can succeed on some systems and fail only on reading, so it is
  // ruled out first.
  if (!std::filesystem::is_regular_file(path, ec)) throw ScenarioError(path, 0, "not a file");
  // Binary mode passes the bytes on unchanged. Carriage returns from Windows line ends are then
  // skipped as blanks by Tokenize.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ScenarioError(path, 0, "cannot read the scenario file");
  std::ostringstream text;
  // An empty file sets the fail bit on text, which is not checked, so it yields a scenario without
  // events and no error.
  text << in.rdbuf();
  if (in.bad()) throw ScenarioError(path, 0, "cannot read the scenario file");
  return ParseScenario(text.str(), path, frameTime);
}

}  // namespace runner
