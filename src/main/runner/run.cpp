/*
 * Carries out the two commands: a headless run of one scene, and a check of a project. A run goes
 * from options to project, scenario and background, then opens the output, loads the scene and
 * steps the player, while records flow from the player through a sink into RunOutput. The frame
 * loop and a watchdog share two atomic values, and whichever ends the run writes the end record
 * and the summary. Faults travel as exceptions up to Guarded, which turns them into a message and
 * an exit status; once the loop has begun, Run handles them itself so that the output is still
 * finished.
 */
#include "main/runner/run.h"

#include <signal.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include <unistd.h>

#include "main/runner/register_all.h"
#include "main/runner/run_log.h"
#include "main/runner/run_output.h"
#include "main/runner/scenario.h"
#include "main/runner/scenario_player.h"
#include "main/runner/trace_writer.h"
#include "main/runner/watchdog.h"
#include "platform/engine/core/player.h"
#include "platform/engine/core/world.h"
#include "platform/engine/render/frame_renderer.h"
#include "platform/engine/render/texture.h"
#include "platform/engine/resources/image_decoder.h"
#include "platform/engine/scene/project.h"
#include "platform/engine/scene/scene_error.h"
#include "platform/engine/scene/scene_loader.h"
#include "platform/share/share_sheet.h"
#include "platform/videoplayer/decode_threads.h"
#include "platform/videoplayer/video_decoder.h"

namespace runner {

namespace {

// How long the watchdog waits, after its deadline, for the frame loop to end
// the run itself before it decides a frame hangs.
constexpr double kHangGraceSeconds = 2.0;
constexpr long long kMaxFrames = 1000000000;

// Carries a fault of the options or input files up to Guarded. It is no std::exception, so without
// its own handler it would be reported as an internal error.
struct BadInput {
  std::string message;
};

// The signal (SIGINT, SIGTERM) that asked the run to end, 0 while none did.
volatile std::sig_atomic_t gStopSignal = 0;

// Just stores the number, which a signal handler may do with a volatile sig_atomic_t; the frame
// loop reads it through received().
void OnStopSignal(int signal) {
  gStopSignal = signal;
}

// While a run goes on, SIGINT and SIGTERM end it after the current frame, so
// that the trace is whole and the summary printed. The handler is taken back
// after the first signal: a second one ends the process at once.
class StopSignals {
 public:
  StopSignals() {
    // A signal left over from an earlier run in this process would otherwise stop the new one
    // before its first frame.
    gStopSignal = 0;
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGINT, &action, &previousInt_);
    sigaction(SIGTERM, &action, &previousTerm_);
  }
  ~StopSignals() {
    sigaction(SIGINT, &previousInt_, nullptr);
    sigaction(SIGTERM, &previousTerm_, nullptr);
  }
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  int received() const { return gStopSignal; }

 private:
  struct sigaction previousInt_ {};
  struct sigaction previousTerm_ {};
};

std::string Number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

void Message(std::FILE* err, const std::string& text) {
  std::fprintf(err, "arviewer: %s\n", text.c_str());
  std::fflush(err);
}

// Throws BadInput at the first value out of range, before the project is read. Floating-point
// options are tested with isfinite first, because NaN compares false with both bounds and would
// slip through.
void CheckOptions(const RunOptions& o) {
  if (!std::isfinite(o.fps) || o.fps < 1 || o.fps > 1000) {
    throw BadInput{"--fps must be a number of frames per second from 1 to 1000"};
  }
  if (o.seconds && o.frames) throw BadInput{"--seconds and --frames cannot both be given"};
  if (o.seconds && (!std::isfinite(*o.seconds) || *o.seconds <= 0 || *o.seconds > 1e7)) {
    throw BadInput{"--seconds must be above 0 and at most 10000000"};
  }
  if (o.frames && (*o.frames < 1 || *o.frames > kMaxFrames)) {
    throw BadInput{"--frames must be from 1 to " + std::to_string(kMaxFrames)};
  }
  if (o.screenWidth && (*o.screenWidth < 1 || *o.screenWidth > 16384)) {
    throw BadInput{"the screen width must be from 1 to 16384 pixels"};
  }
  if (o.screenHeight && (*o.screenHeight < 1 || *o.screenHeight > 16384)) {
    throw BadInput{"the screen height must be from 1 to 16384 pixels"};
  }
  if (o.dpi && (!std::isfinite(*o.dpi) || *o.dpi <= 0 || *o.dpi > 10000)) {
    throw BadInput{"--dpi must be above 0 and at most 10000"};
  }
  if (!std::isfinite(o.timeout) || o.timeout <= 0)
    throw BadInput{"--timeout must be a number of seconds above 0"};
  if (o.scene < 0) throw BadInput{"--scene must be a build index from 0"};
  if (o.project.empty()) throw BadInput{"no project folder given"};
  std::error_code ec;
  // A folder that does not exist yet passes, as it is made later. The error_code overloads keep a
  // failed lookup from throwing; it then counts as not existing.
  if (!o.output.empty() && std::filesystem::exists(o.output, ec) &&
      !std::filesystem::is_directory(o.output, ec)) {
    throw BadInput{"--output " + o.output + ": not a folder"};
  }
}

// The picture given as the camera's view, decoded before anything is written
// so that a bad file ends the run with no output.
engine::Picture LoadBackground(const std::string& path) {
  engine::Picture picture;
  if (path.empty()) return picture;
  std::ifstream in(path, std::ios::binary);
  std::error_code ec;
  if (!in || std::filesystem::is_directory(path, ec))
    throw BadInput{"--background " + path + ": cannot be read"};
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw BadInput{"--background " + path + ": cannot be read"};
  const std::string failed = engine::DecodeImage(bytes, picture);
  if (!failed.empty()) throw BadInput{"--background " + path + ": " + failed};
  return picture;
}

// Where the run's pictures go: the folder given, else the trace file's folder,
// else the working folder. Made when the first picture is written.
std::string OutputFolder(const RunOptions& o) {
  if (!o.output.empty()) return o.output;
  if (!o.trace.empty() && o.trace != "-") {
    // out/t.jsonl gives out; a bare t.jsonl has an empty parent and falls through to the working
    // folder.
    const std::filesystem::path parent = std::filesystem::path(o.trace).parent_path();
    if (!parent.empty()) return parent.string();
  }
  return ".";
}

// The number of frames of the run.
long long FrameCount(const RunOptions& o, const Scenario* scenario) {
  // An explicit frame count wins, then --seconds, then the scenario's last event plus the settle
  // time, then the default length.
  if (o.frames) return *o.frames;
  const double frameTime = 1.0 / o.fps;
  double seconds = o.defaultSeconds;
  if (o.seconds) {
    seconds = *o.seconds;
  } else if (scenario) {
    seconds = scenario->LastEventTime(frameTime) + o.settle;
  }
  // Frames at 0, 1/fps, ... covering `seconds` of engine time.
  const double frames = std::ceil(seconds * o.fps - 1e-6);
  // Taking off 1e-6 first keeps rounding noise from adding a frame: 60.0000000001 gives 60, while
  // 60.6 gives 61. The clamp gives an empty span one frame, and cuts 10000000 s at 1000 fps from
  // 1e10 frames to kMaxFrames.
  return std::clamp<long long>(static_cast<long long>(frames), 1, kMaxFrames);
}

engine::TraceRecord EndRecord(long long frames, int lastFrame, double lastTime, double fps,
                              const std::string& reason, const std::string& message) {
  engine::TraceRecord end;
  // The number of frames and the index of the last one differ: after 90 frames at 60 fps, frames
  // is 90 and seconds 1.5, while frame is 89. The max keeps out a negative index from before the
  // first frame.
  end.frame = std::max(lastFrame, 0);
  end.time = lastTime;
  end.kind = "end";
  end.fields = {
      {"reason", reason}, {"frames", frames}, {"seconds", static_cast<double>(frames) / fps}};
  if (!message.empty()) end.fields["message"] = message;
  return end;
}

int Run(const RunOptions& o, RunStreams streams) {
  CheckOptions(o);
  RegisterAllComponents();

  engine::Project project = engine::Project::Load(o.project);
  if (o.scene >= project.sceneCount()) {
    throw BadInput{project.DisplayName("project.json") + ": --scene " + std::to_string(o.scene) +
                   " is not in the build list (it holds " + std::to_string(project.sceneCount()) +
                   (project.sceneCount() == 1 ? " scene)" : " scenes)")};
  }
  const double frameTime = 1.0 / o.fps;
  Scenario scenario;
  if (!o.scenario.empty()) scenario = LoadScenario(o.scenario, frameTime);
  const long long frameCount = FrameCount(o, o.scenario.empty() ? nullptr : &scenario);
  const engine::Picture background = LoadBackground(o.background);

  // From here on a signal is just noted: one that comes while the scene loads ends the run at the
  // loop's first pass, with no frame run.
  const StopSignals stopSignals;
  // Opened after the scenario and background are read, so a fault in those ends the run before a
  // trace is started.
  std::unique_ptr<TraceWriter> writer;
  if (!o.trace.empty()) writer = std::make_unique<TraceWriter>(o.trace);
  std::FILE* logFile = o.trace == "-" ? streams.err : streams.out;
  RunOutput output(logFile, std::move(writer));

  engine::PlayerOptions playerOptions;
  playerOptions.frameTime = frameTime;
  if (o.screenWidth) playerOptions.screenWidth = *o.screenWidth;
  if (o.screenHeight) playerOptions.screenHeight = *o.screenHeight;
  if (o.dpi) playerOptions.dpi = *o.dpi;
  playerOptions.projectPath = project.root();
  engine::Player player(playerOptions);
  engine::World::Current().module<videoplayer::DecodeThreads>().perPlayer = o.decodeThreads;
  engine::SceneLoader loader(project);
  loader.Install(player);
  nativeplugins::ShareSheet::Current().set_outputFolder(OutputFolder(o));
  if (!background.empty()) {
    // Size and format must match the decoded picture: the copy below writes the whole of
    // background.rgba into pixels() without a bounds check.
    engine::Texture2D* picture = engine::Texture2D::Create(background.width, background.height,
                                                           engine::TextureFormat::RGBA32, false);
    picture->set_name("background");
    picture->set_wrapMode(engine::TextureWrapMode::Clamp);  // its edges do not wrap around
    std::copy(background.rgba.begin(), background.rgba.end(), picture->pixels().begin());
    engine::FrameRenderer::Current().settings().backgroundPicture = picture;
  }

  // Adds the scene's path to scene-load records, next to their index: index 1 gains the second
  // entry of the build list. Records with no integer index, or one outside the list, stay as they
  // are.
  output.SetDecorator([&project](engine::TraceRecord& r) {
    if (r.kind != "scene-load" || !r.fields.is_object()) return;
    auto it = r.fields.find("index");
    if (it == r.fields.end() || !it->is_number_integer()) return;
    const int index = it->get<int>();
    if (index >= 0 && index < project.sceneCount()) r.fields["scene"] = project.scenes()[index];
  });
  player.SetTraceSink([&](const engine::TraceRecord& r) { output.Record(r); });
  // The sink refers to objects of this scope: it goes before they do (the
  // player's tear-down still sends OnDestroy, which may log).
  struct SinkGuard {
    engine::Player& player;
    ~SinkGuard() { player.SetTraceSink(nullptr); }
  } sinkGuard{player};

  const std::string& scenePath = project.scenes()[o.scene];
  const std::string sceneName = project.DisplayName(scenePath);
  output.Note(0.0, "run " + project.root() + ": scene " + std::to_string(o.scene) + " (" +
                       scenePath + "), " + std::to_string(frameCount) + " frames at " +
                       Number(o.fps) + " fps" +
                       (o.scenario.empty() ? std::string() : ", scenario " + o.scenario));

  ScenarioPlayer scenarioPlayer(std::move(scenario), player);
  std::vector<std::string> otherScenes;
  for (int i = 0; i < project.sceneCount(); ++i)
    if (i != o.scene)
      otherScenes.push_back(project.FilePath(project.scenes()[static_cast<size_t>(i)]));
  scenarioPlayer.AllowPathsOf(std::move(otherScenes));
  try {
    player.LoadLevelNow(o.scene);
    scenarioPlayer.Validate(sceneName);
  } catch (...) {
    // The run has not begun, so there is no end record to write: the output is given up and the
    // fault goes on to Guarded.
    output.Abandon();
    throw;
  }

  // The run starts: from here on it ends with an `end` record.
  output.Begin();
  // The watchdog's callback reads these two while the loop is stuck inside a frame, hence atomics;
  // it cannot ask the player, which that frame is still using.
  std::atomic<long long> framesDone{0};
  std::atomic<double> lastTime{0.0};
  const auto wallStart = std::chrono::steady_clock::now();
  auto wallSeconds = [&wallStart] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  };
  const std::string timeoutMessage =
      "the run passed its " + Number(o.timeout) + " s wall-clock timeout (--timeout)";

  // Works in two stages: after o.timeout, expired() turns true and the loop ends the run between
  // frames; if Stop has not come by the end of the grace time, this callback takes over.
  Watchdog watchdog(o.timeout, kHangGraceSeconds, [&] {
    // A frame did not return: end the run from here.
    const long long frames = framesDone.load();
    // Frames count from 0, so the count done is also the index of the hanging one: with 120 done
    // at 60 fps, lastTime is 119/60 and the record is stamped frame 120 at 2 s.
    const std::string message =
        timeoutMessage + "; frame " + std::to_string(frames) + " did not return";
    // Stamped with the frame that hangs.
    engine::TraceRecord end =
        EndRecord(frames, static_cast<int>(frames), frames == 0 ? 0.0 : lastTime.load() + frameTime,
                  o.fps, "timeout", message);
    std::string error;
    const bool written = output.FinishFromWatchdog(
        end, SummaryLine("timeout", frames, static_cast<double>(frames) / o.fps, wallSeconds()),
        &error, 2.0);
    Message(streams.err, message);
    if (!written) Message(streams.err, error);
    std::fflush(streams.out);
    std::fflush(streams.err);
    // _Exit skips destructors and exit handlers, which would touch objects the hanging frame still
    // uses. It need not flush stdio either, hence the two flushes before it.
    std::_Exit(kExitTimeout);
  });

  const bool progress = o.progress.value_or(isatty(fileno(streams.err)) == 1);
  double nextProgress = o.progressInterval;
  auto showProgress = [&] {
    const double wall = wallSeconds();
    if (wall < nextProgress) return;
    // Counted from now, not from the last due time: with a 1 s interval, a frame that ends at 5.3
    // s sets the next line to 6.3 s instead of causing a burst.
    nextProgress = wall + o.progressInterval;
    char line[160];
    std::snprintf(line, sizeof line, "[%7.3f] frame %lld of %lld, %.1fx real time", player.time(),
                  framesDone.load(), frameCount, wall > 0 ? player.time() / wall : 0.0);
    output.Progress(streams.err, line);
  };

  std::string reason = "reached-end";
  std::string message;
  int status = kExitOk;
  try {
    while (framesDone.load(std::memory_order_relaxed) < frameCount) {
      // Both checks stand between frames, so a frame is not cut short; a timeout wins when a
      // signal came as well.
      if (watchdog.expired()) {
        reason = "timeout";
        message = timeoutMessage;
        status = kExitTimeout;
        break;
      }
      // Read once into a local, so that message and status speak of the same signal.
      if (const int signal = stopSignals.received()) {
        reason = "interrupted";
        message = std::string("the run was interrupted by ") +
                  (signal == SIGINT ? "SIGINT" : "SIGTERM") + " and ended after its frame";
        status = signal == SIGINT ? kExitInterrupted : kExitTerminated;
        break;
      }
      player.Step();
      // The runner reads no log; the trace has every line.
      player.ClearLog();
      // Counted after Step returns, so a frame that throws is left out of the total.
      framesDone.fetch_add(1, std::memory_order_relaxed);
      lastTime.store(player.time(), std::memory_order_relaxed);
      std::string outputError;
      if (!output.EndFrame(&outputError)) {
        reason = "output-error";
        message = outputError;
        status = kExitOutput;
        break;
      }
      if (progress) showProgress();
      // Asked after EndFrame, so the frame that quits is still written out; the status stays
      // kExitOk.
      if (player.quitRequested()) {
        reason = "quit";
        break;
      }
    }
  } catch (const engine::SceneError& e) {
    // Caught here and not left to Guarded, so that a scene fault in mid-run still gets its end
    // record and summary.
    reason = "error";
    message = e.what();
    status = kExitBadInput;
  } catch (const std::exception& e) {
    reason = "error";
    message = std::string("internal error: ") + e.what();
    status = kExitInternal;
  } catch (...) {
    reason = "error";
    message = "internal error: an unknown exception";
    status = kExitInternal;
  }
  // Must come before the output is finished; otherwise the callback could fire meanwhile and end
  // the process with a second end record.
  watchdog.Stop();
  const double wall = wallSeconds();

  const long long frames = framesDone.load();
  if (reason == "reached-end" && scenarioPlayer.remaining() > 0) {
    output.Note(player.time(),
                "note: " + std::to_string(scenarioPlayer.remaining()) +
                    " scenario events come after the end of the run and were not applied");
  }
  // Stamped with the last frame run, or the one that failed.
  engine::TraceRecord end =
      EndRecord(frames, player.frame(), std::max(player.time(), 0.0), o.fps, reason, message);
  std::string error;
  const bool written = output.Finish(
      end, SummaryLine(reason, frames, static_cast<double>(frames) / o.fps, wall), &error);
  if (!message.empty()) Message(streams.err, message);
  if (!written) {
    // Said once: a trace that failed mid-run gives the same reason again.
    if (error != message) Message(streams.err, error);
    // A failed write replaces success or a signal's status; a timeout, bad input or internal error
    // keeps its own, as the earlier cause.
    if (status == kExitOk || status == kExitInterrupted || status == kExitTerminated)
      status = kExitOutput;
  }
  std::fflush(streams.out);
  return status;
}

// Runs a command, turning what it throws into a message and an exit status:
// faults of the input are bad input, anything else is an internal error.
template <class Command>
int Guarded(RunStreams streams, Command&& command) {
  try {
    // Handlers are tried in order, so the input faults stand above std::exception: placed below
    // it, a type derived from it would come out as an internal error.
    return command();
  } catch (const BadInput& e) {
    Message(streams.err, e.message);
    return kExitBadInput;
  } catch (const engine::SceneError& e) {
    Message(streams.err, e.what());
    return kExitBadInput;
  } catch (const ScenarioError& e) {
    Message(streams.err, e.what());
    return kExitBadInput;
  } catch (const TraceFileError& e) {
    Message(streams.err, e.what());
    return kExitBadInput;
  } catch (const std::exception& e) {
    Message(streams.err, std::string("internal error: ") + e.what());
    return kExitInternal;
  } catch (...) {
    Message(streams.err, "internal error: an unknown exception");
    return kExitInternal;
  }
}

}  // namespace

int RunProject(const RunOptions& options, RunStreams streams) {
  return Guarded(streams, [&] { return Run(options, streams); });
}

int CheckProject(const std::string& folder, RunStreams streams) {
  return Guarded(streams, [&] {
    RegisterAllComponents();
    // Each video is opened as a run would open it: a file that is no video
    // container (a playlist, a concat script) is a fault of the project.
    const engine::ProjectCheck report =
        engine::SceneLoader::CheckProject(folder, [](const std::string& file, std::string& reason) {
          videoplayer::VideoDecoder decoder;
          return decoder.Open(file, reason);
        });
    for (const std::string& e : report.errors) Message(streams.err, e);
    for (const std::string& w : report.warnings) Message(streams.err, "warning: " + w);
    // This suffix ends both closing lines, since warnings alone do not fail the check: one gives
    // ", 1 warning", none gives nothing.
    const size_t warnings = report.warnings.size();
    const std::string warningCount = warnings == 0 ? std::string()
                                                   : ", " + std::to_string(warnings) +
                                                         (warnings == 1 ? " warning" : " warnings");
    if (!report.ok()) {
      Message(streams.err, folder + ": " + std::to_string(report.errors.size()) +
                               (report.errors.size() == 1 ? " fault" : " faults") + warningCount);
      return kExitBadInput;
    }
    std::fprintf(streams.out, "%s: ok: %d scenes, %d prefabs, %d resources, %d videos%s\n",
                 folder.c_str(), report.scenes, report.prefabs, report.resources, report.videos,
                 warningCount.c_str());
    std::fflush(streams.out);
    return kExitOk;
  });
}

// Splits at the first x: 640x1136 gives 640 and 1136. On false the outputs mean nothing, as width
// may already be set when the height fails.
bool ParseScreenSize(const std::string& text, int& width, int& height) {
  const size_t x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  auto number = [](std::string_view s, int& out) {
    if (s.empty()) return false;
    // from_chars takes no leading space or plus sign and reports overflow through ec; the test of
    // ptr refuses leftovers, as in 640x1136px or 640x11x36.
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && ptr == s.data() + s.size() && out > 0 && out <= 16384;
  };
  const std::string_view all(text);
  return number(all.substr(0, x), width) && number(all.substr(x + 1), height);
}

}  // namespace runner
