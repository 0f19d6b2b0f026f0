// The engine's static services, read from the current player.

#include <chrono>
#include <cmath>
#include <cstdio>

#include "platform/engine/core/application.h"
#include "platform/engine/core/debug.h"
#include "platform/engine/core/input.h"
#include "platform/engine/core/player.h"
#include "platform/engine/core/screen.h"
#include "platform/engine/core/time.h"
#include "platform/engine/core/trace.h"

namespace engine {

namespace {
// The function-local static is built on first use, so a call during static initialisation finds it
// ready. It starts empty, which NowTicks takes as "use the default", and it belongs to the
// process, not to a Player: a source set during one run stays in force for the next until
// SetSource replaces it.
std::function<int64_t()>& WallClockSource() {
  static std::function<int64_t()> source;
  return source;
}
// projectPath returns a reference, so its no-player answer has to be an object that outlives the
// call.
const std::string kNoProject;
}  // namespace

// --- Time ---

float Time::time() {
  Player* p = Player::CurrentOrNull();
  return p ? static_cast<float>(p->time()) : 0.0f;
}
double Time::timeAsDouble() {
  Player* p = Player::CurrentOrNull();
  return p ? p->time() : 0.0;
}
float Time::deltaTime() {
  Player* p = Player::CurrentOrNull();
  return p ? static_cast<float>(p->deltaTime()) : 0.0f;
}
float Time::fixedDeltaTime() {
  Player* p = Player::CurrentOrNull();
  return p ? p->fixedDeltaTime() : 0.02f;
}
void Time::set_fixedDeltaTime(float s) {
  // Zero, negative and NaN steps are dropped before the player is looked up, so Current() can
  // throw here only for a positive value.
  if (s > 0.0f) Player::Current().set_fixedDeltaTime(s);
}
int Time::frameCount() {
  Player* p = Player::CurrentOrNull();
  // The player's frame counter starts at -1, so the count reads 0 before the first step as well as
  // during frame 0.
  return p ? std::max(p->frame(), 0) : 0;
}
float Time::realtimeSinceStartup() {
  Player* p = Player::CurrentOrNull();
  return p ? static_cast<float>(p->realtimeSeconds()) : 0.0f;
}

// An installed source wins even when no player is current; with neither, the result is 0. The
// default adds engine time rounded to the nearest tick: at 0.5 s it adds 5,000,000 ticks, and at
// 1/60 s it adds 166,667.
int64_t WallClock::NowTicks() {
  if (WallClockSource()) return WallClockSource()();
  Player* p = Player::CurrentOrNull();
  if (!p) return 0;
  // Headless: the clock advances with engine time from a fixed start date.
  return p->options().wallClockStartTicks +
         std::llround(p->time() * static_cast<double>(TicksPerSecond));
}

void WallClock::SetSource(std::function<int64_t()> source) {
  WallClockSource() = std::move(source);
}

// --- Input ---

namespace {
// Null means no player is current, and the queries below then answer false, zero or an empty
// count. The pointer refers to the player's live state, not a copy, so each query fetches it
// afresh.
const Player::InputState* CurrentInput() {
  Player* p = Player::CurrentOrNull();
  return p ? &p->input() : nullptr;
}
bool Has(const std::vector<int>& v, int code) {
  return std::find(v.begin(), v.end(), code) != v.end();
}
// Callers test this before indexing the button arrays, and the && order matters: button -1 or 3
// answers false without touching them.
bool ValidButton(int b) {
  return b >= 0 && b < 3;
}
}  // namespace

bool Input::GetKey(int keyCode) {
  const auto* in = CurrentInput();
  return in && Has(in->keysHeld, keyCode);
}
bool Input::GetKeyDown(int keyCode) {
  const auto* in = CurrentInput();
  return in && Has(in->keysDown, keyCode);
}
bool Input::GetKeyUp(int keyCode) {
  const auto* in = CurrentInput();
  return in && Has(in->keysUp, keyCode);
}
bool Input::GetMouseButton(int button) {
  const auto* in = CurrentInput();
  return in && ValidButton(button) && in->mouseHeld[button];
}
bool Input::GetMouseButtonDown(int button) {
  const auto* in = CurrentInput();
  return in && ValidButton(button) && in->mouseDown[button];
}
bool Input::GetMouseButtonUp(int button) {
  const auto* in = CurrentInput();
  return in && ValidButton(button) && in->mouseUp[button];
}
Vector3 Input::mousePosition() {
  const auto* in = CurrentInput();
  return in ? Vector3(in->mousePosition) : Vector3::zero();
}
int Input::touchCount() {
  const auto* in = CurrentInput();
  return in ? static_cast<int>(in->touches.size()) : 0;
}
// Unlike the other queries this one has no neutral answer, so it throws without a player too. With
// two touches, indices 0 and 1 are valid and 2 throws; check touchCount first.
Touch Input::GetTouch(int index) {
  const auto* in = CurrentInput();
  if (!in || index < 0 || index >= static_cast<int>(in->touches.size()))
    throw std::out_of_range("Input::GetTouch: index " + std::to_string(index) + " out of range");
  return in->touches[static_cast<size_t>(index)];
}

// --- Screen ---

namespace {
// Throws when no player is current. The setters and the autorotate getters go through here and so
// need a player, while width, height, dpi and orientation fall back to defaults.
Player::ScreenState& CurrentScreen() {
  return Player::Current().screen();
}
// `flag` refers into the current player's screen state, and `name` becomes the key of the traced
// field. Setting the value it already has emits nothing, so the trace holds changes only. The
// write comes before the emit, so a sink that reads the flag sees the new value.
void SetFlag(bool& flag, bool v, const char* name) {
  if (flag == v) return;
  flag = v;
  Player::Current().EmitTrace("screen", {{name, v}});
}
}  // namespace

int Screen::width() {
  Player* p = Player::CurrentOrNull();
  return p ? p->screen().width : 0;
}
int Screen::height() {
  Player* p = Player::CurrentOrNull();
  return p ? p->screen().height : 0;
}
float Screen::dpi() {
  Player* p = Player::CurrentOrNull();
  return p ? p->screen().dpi : 0.0f;
}
ScreenOrientation Screen::orientation() {
  Player* p = Player::CurrentOrNull();
  return p ? p->screen().orientation : ScreenOrientation::Portrait;
}
void Screen::set_orientation(ScreenOrientation o) {
  auto& s = CurrentScreen();
  if (s.orientation == o) return;
  s.orientation = o;
  // Traced as the enum's number: LandscapeLeft is recorded as 3.
  Player::Current().EmitTrace("screen", {{"orientation", static_cast<int>(o)}});
}
bool Screen::autorotateToPortrait() {
  return CurrentScreen().autorotateToPortrait;
}
void Screen::set_autorotateToPortrait(bool v) {
  SetFlag(CurrentScreen().autorotateToPortrait, v, "autorotateToPortrait");
}
bool Screen::autorotateToPortraitUpsideDown() {
  return CurrentScreen().autorotateToPortraitUpsideDown;
}
void Screen::set_autorotateToPortraitUpsideDown(bool v) {
  SetFlag(CurrentScreen().autorotateToPortraitUpsideDown, v, "autorotateToPortraitUpsideDown");
}
bool Screen::autorotateToLandscapeLeft() {
  return CurrentScreen().autorotateToLandscapeLeft;
}
void Screen::set_autorotateToLandscapeLeft(bool v) {
  SetFlag(CurrentScreen().autorotateToLandscapeLeft, v, "autorotateToLandscapeLeft");
}
bool Screen::autorotateToLandscapeRight() {
  return CurrentScreen().autorotateToLandscapeRight;
}
void Screen::set_autorotateToLandscapeRight(bool v) {
  SetFlag(CurrentScreen().autorotateToLandscapeRight, v, "autorotateToLandscapeRight");
}

// --- Application ---

void Application::Quit() {
  Player::Current().RequestQuit();
}
bool Application::quitRequested() {
  Player* p = Player::CurrentOrNull();
  return p && p->quitRequested();
}
// Records the index and returns; the current scene lives on until step 1 of the next frame. There
// is one pending slot, so a second call before then replaces the first.
void Application::LoadLevel(int buildIndex) {
  Player::Current().RequestLevelLoad(buildIndex);
}
// -1 stands both for no player and for a player that has not loaded a level yet.
int Application::loadedLevel() {
  Player* p = Player::CurrentOrNull();
  return p ? p->loadedLevel() : -1;
}
int Application::levelCount() {
  Player* p = Player::CurrentOrNull();
  return p ? p->levelCount() : 0;
}
bool Application::isPaused() {
  Player* p = Player::CurrentOrNull();
  return p && p->paused();
}
// With a player, the reference points into its options and ends with it; copy the string to keep
// it longer.
const std::string& Application::projectPath() {
  Player* p = Player::CurrentOrNull();
  return p ? p->options().projectPath : kNoProject;
}

// --- Debug and trace ---

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  // Reached only by a value that matches no case, such as one cast from an integer.
  return "info";
}

namespace {
void Write(LogLevel level, std::string_view message) {
  if (Player* p = Player::CurrentOrNull()) {
    p->AddLog(level, message);
  } else {
    // A string_view need not end in a null character, so the length is passed as the precision,
    // which printf expects as an int.
    std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(message.size()),
                 message.data());
  }
}
}  // namespace

void Debug::Log(std::string_view message) {
  Write(LogLevel::Info, message);
}
void Debug::LogWarning(std::string_view message) {
  Write(LogLevel::Warning, message);
}
void Debug::LogError(std::string_view message) {
  Write(LogLevel::Error, message);
}

void Trace::Emit(std::string_view kind, nlohmann::json fields) {
  if (Player* p = Player::CurrentOrNull()) p->EmitTrace(kind, std::move(fields));
}
// The caller builds the fields before Emit can drop them, so code with costly fields can ask here
// first. False without a player or without a sink.
bool Trace::enabled() {
  Player* p = Player::CurrentOrNull();
  return p && p->hasTraceSink();
}

}  // namespace engine
