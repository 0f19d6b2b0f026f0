#pragma once
// The runner's two commands: run a project headless against a scenario and
// write what happens (readable log, trace), and check a project without
// running it. Both return the process's exit status.

#include <cstdio>
#include <optional>
#include <string>

namespace runner {

enum ExitStatus : int {
  kExitOk = 0,        // the run reached its end or the application quit; a check found no fault
  kExitInternal = 1,  // a fault of the program itself
  kExitBadInput = 2,  // an argument, the project, a scene or a scenario is wrong
  kExitTimeout = 3,   // the wall-clock watchdog ended the run
  kExitOutput = 4,    // the trace or the readable log could not be written
  kExitInterrupted = 130,  // SIGINT (Ctrl-C) ended the run after its frame
  kExitTerminated = 143,   // SIGTERM ended the run after its frame
};

struct RunOptions {
  std::string project;              // the project folder
  int scene = 0;                    // build index of the scene to load first
  std::string scenario;             // a scenario file; empty for none
  std::optional<double> seconds;    // run this much engine time ...
  std::optional<long long> frames;  // ... or this many frames
  double fps = 60.0;                // frames per engine second
  std::optional<int> screenWidth;   // the player's defaults when unset
  std::optional<int> screenHeight;
  std::optional<float> dpi;
  std::string trace;             // a trace file, "-" for standard output, empty for none
  std::string output;            // the folder for pictures; empty: beside the trace file, else "."
  std::string background;        // a PNG or JPEG the camera sees, in pictures; empty: the colour
  double timeout = 120.0;        // wall-clock seconds before the watchdog ends the run
  int decodeThreads = 0;         // threads per video decoder; 0: FFmpeg's choice
  double settle = 1.0;           // engine seconds run after the scenario's last event
  double defaultSeconds = 10.0;  // the length of a run without scenario, seconds or frames
  // A progress line on the error stream: unset, when that stream is a terminal.
  std::optional<bool> progress;
  double progressInterval = 0.25;  // wall-clock seconds between its updates
};

// Where the readable log and the messages go. With a trace on standard
// output the readable log goes to `err` instead.
struct RunStreams {
  std::FILE* out = stdout;
  std::FILE* err = stderr;
};

// Runs a project. Messages about bad input name the file, the line or
// position and the reason.
int RunProject(const RunOptions& options, RunStreams streams = {});

// Loads and validates every scene, prefab, resource reference and video of
// the project, without running a frame.
int CheckProject(const std::string& folder, RunStreams streams = {});

// "640x1136" into width and height; false when it is not two positive whole numbers.
bool ParseScreenSize(const std::string& text, int& width, int& height);

}  // namespace runner
