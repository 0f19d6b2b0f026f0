#pragma once
// What a scenario's `probe PATH` event writes to the trace: the state a user
// would see of one scene object, read at the start of a frame, before the
// frame's updates.

#include <nlohmann/json.hpp>

namespace engine {
class GameObject;
}

namespace runner {

// The object's world pose, its component types and the visible state of its
// components: a camera's
// field of view, a renderer's materials and their render queues, a line
// renderer's points, a particle system's playing flag, an animator's
// parameters, an audio source's playing flag. Numbers are rounded to 4
// decimals, so the record reads as the values were meant.
nlohmann::json ProbeRecord(const engine::GameObject& object);

}  // namespace runner
