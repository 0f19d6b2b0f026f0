#pragma once
// The kit's singletons keep their state for one Player run. Each asks for the
// current session number on access and resets itself when it changed, so a
// new Player (tests create many) starts from the default state.

#include <cstdint>

namespace arkit::detail {

// The current Player's serial number. Without a current Player the last
// number seen stays.
uint64_t CurrentSession();

}  // namespace arkit::detail
