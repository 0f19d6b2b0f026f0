#pragma once
// The kit's singletons keep their state for one Player run. Each asks for the
// current session number on access and resets itself when it changed, so a
// new Player (tests create many) starts from the default state.

#include <cstdint>

namespace arkit::detail {

// The number of the current Player's session. It changes when a different
// Player becomes current or the one seen last was destroyed (even when a new
// Player reuses its address). Without a current Player the last number stays.
uint64_t CurrentSession();

}  // namespace arkit::detail
