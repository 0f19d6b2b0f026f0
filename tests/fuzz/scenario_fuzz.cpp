// The scenario parser: the input is a scenario script. A mistake must be a
// ScenarioError with its line.

#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "main/runner/scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    runner::ParseScenario(fuzz::AsText(data, size), "fuzz.txt", 1.0 / 60.0);
  } catch (const runner::ScenarioError&) {
  }
  return 0;
}
