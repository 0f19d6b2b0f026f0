// arviewer: runs a project's scenes headless against a scenario script and
// writes what happens as a readable log and a JSON-lines trace; checks a
// project without running it.

#include <cstdio>
#include <exception>
#include <string>

#include <CLI/CLI.hpp>

#include "main/runner/run.h"

namespace {

// Declares the command line, parses it, checks what CLI11 cannot, and hands over to RunProject or
// CheckProject, whose return value becomes the exit status. The variables bound to options must
// outlive app.parse, because CLI11 keeps references to them and fills them there.
int Main(int argc, char** argv) {
  CLI::App app{
      "arviewer: runs an augmented-reality viewer project headless.\n"
      "Exit status: 0 the run reached its end or the app quit (check: no fault), 2 bad input,\n"
      "1 internal error, 3 the wall-clock timeout ended the run, 4 an output could not be\n"
      "written, 130 / 143 SIGINT / SIGTERM ended the run after its frame.",
      "arviewer"};
  app.require_subcommand(1);
  // The macro has to expand to a string literal, since it is joined to the text before it at
  // compile time.
  app.set_version_flag("--version", "arviewer " ARVIEWER_VERSION);
  app.footer(
      "Commands:\n"
      "  arviewer run PROJECT [--scene INDEX] [--scenario FILE] [--seconds S | --frames N] [--fps "
      "F]\n"
      "               [--screen WxH] [--dpi D] [--trace FILE|-] [--output DIR]\n"
      "               [--background PICTURE] [--timeout SECONDS] [--decode-threads N]\n"
      "  arviewer check PROJECT\n"
      "  arviewer run --help    (the run's options)\n"
      "Scenario scripts: docs/scenario-format.md; the trace: docs/trace-format.md.");

  // CLI11 writes to a bound variable just when its option is given, so fields bound directly keep
  // the defaults of RunOptions. The locals below serve options whose absence has to be told apart
  // from a value; they are copied over after parsing.
  runner::RunOptions run;
  std::string screen;
  double seconds = 0;
  long long frames = 0;
  float dpi = 0;
  CLI::App* runCommand =
      app.add_subcommand("run", "Run a project's scene headless, with a scenario script");
  runCommand->add_option("PROJECT", run.project, "The project folder (holding project.json)")
      ->required()
      ->type_name("");
  runCommand->add_option("--scene", run.scene, "Build index of the scene to load (default 0)")
      ->type_name("INDEX");
  runCommand->add_option("--scenario", run.scenario, "A scenario script (docs/scenario-format.md)")
      ->type_name("FILE");
  CLI::Option* secondsOption =
      runCommand
          ->add_option("--seconds", seconds,
                       "Run this much engine time (default: the scenario's end + 1 s)")
          ->type_name("S");
  CLI::Option* framesOption =
      runCommand->add_option("--frames", frames, "Run this many frames")->type_name("N");
  // Giving both is a parse error, which ends as bad input; CheckOptions tests the pair again for
  // callers that fill RunOptions themselves.
  secondsOption->excludes(framesOption);
  runCommand->add_option("--fps", run.fps, "Frames per engine second (default 60)")->type_name("F");
  CLI::Option* screenOption =
      runCommand->add_option("--screen", screen, "Screen size in pixels, WxH (default 640x1136)")
          ->type_name("WxH");
  CLI::Option* dpiOption =
      runCommand->add_option("--dpi", dpi, "Screen density (default 326)")->type_name("D");
  CLI::Option* traceOption =
      runCommand
          ->add_option(
              "--trace", run.trace,
              "Write the trace as JSON lines to FILE, or to standard output with - (the readable "
              "log then goes to standard error) (docs/trace-format.md)")
          ->type_name("FILE|-");
  runCommand
      ->add_option("--output", run.output,
                   "The folder for screenshots (default: the trace file's folder, else the "
                   "working folder)")
      ->type_name("DIR");
  runCommand
      ->add_option("--background", run.background,
                   "A PNG or JPEG picture of what the camera sees, behind the scene in "
                   "screenshots (default: the device profile's background colour)")
      ->type_name("PICTURE");
  runCommand
      ->add_option("--timeout", run.timeout,
                   "Wall-clock seconds before the run is ended (default 120)")
      ->type_name("SECONDS");
  runCommand
      ->add_option("--decode-threads", run.decodeThreads,
                   "Threads each video decoder asks for; 0: FFmpeg chooses by the processors "
                   "(default 0). All videos of a run share one budget of the machine's processors")
      ->check(CLI::Range(0, 1024))
      ->type_name("N");

  std::string checkFolder;
  CLI::App* checkCommand =
      app.add_subcommand("check",
                         "Load and validate every scene, prefab, resource reference and video of a "
                         "project, without running it");
  checkCommand->add_option("PROJECT", checkFolder, "The project folder (holding project.json)")
      ->required()
      ->type_name("");

  // A first word that is no command gets the list of commands (CLI11 would
  // only say that a subcommand is required).
  if (argc < 2) {
    std::fprintf(stderr, "arviewer: a command is required: run or check (arviewer --help)\n");
    return runner::kExitBadInput;
  }
  // argv[1] exists here, as the check above has returned otherwise. Words that start with a dash
  // pass on to CLI11, so that --help and --version work without a command; "arviewer rnu demo"
  // stops here and names "rnu".
  if (const std::string first = argv[1];
      !first.empty() && first[0] != '-' && first != "run" && first != "check") {
    std::fprintf(stderr,
                 "arviewer: unknown command \"%s\": the commands are run and check "
                 "(arviewer --help)\n",
                 first.c_str());
    return runner::kExitBadInput;
  }

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 throws for --help and --version too; exit prints the text and returns 0 for those. Its
    // other codes are folded into kExitBadInput, so that the process keeps to the statuses listed
    // in the help.
    const int code = app.exit(e);
    return code == 0 ? runner::kExitOk : runner::kExitBadInput;
  }

  // An App converts to true when it was parsed; since exactly one command is required, what
  // follows belongs to run.
  if (*checkCommand) return runner::CheckProject(checkFolder);

  // Run and OutputFolder take an empty trace name as no trace at all, so an empty value has to be
  // refused while the option object still tells that it was given.
  if (*traceOption && run.trace.empty()) {
    std::fprintf(stderr, "arviewer: --trace needs a file name (or - for standard output)\n");
    return runner::kExitBadInput;
  }
  // Copied when given, not when non-zero: --frames 0 thus reaches CheckOptions as 0 and is refused
  // instead of passing for an absent option.
  if (*secondsOption) run.seconds = seconds;
  if (*framesOption) run.frames = frames;
  if (*dpiOption) run.dpi = dpi;
  if (*screenOption) {
    // Locals take the result because a failed parse may have filled one of them: 800xabc sets
    // width to 800 before it returns false.
    int width = 0;
    int height = 0;
    if (!runner::ParseScreenSize(screen, width, height)) {
      std::fprintf(stderr,
                   "arviewer: --screen \"%s\" is not WxH in pixels (for instance 640x1136)\n",
                   screen.c_str());
      return runner::kExitBadInput;
    }
    run.screenWidth = width;
    run.screenHeight = height;
  }
  return runner::RunProject(run);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    // The commands turn their own exceptions into statuses in Guarded; what lands here comes from
    // outside them, such as a CLI11 error about how an option was declared.
    return Main(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "arviewer: internal error: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "arviewer: internal error: an unknown exception\n");
  }
  return runner::kExitInternal;
}
