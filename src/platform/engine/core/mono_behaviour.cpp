/*
 * Drives a behaviour's lifecycle through three flags that make the transitions safe to repeat.
 * EngineAwake leads into EngineEnable, which EngineDisable balances, and a change of the enabled
 * flag enters the same pair. Coroutines are handed to the current player, which runs them.
 */
#include "platform/engine/core/mono_behaviour.h"

#include "platform/engine/core/debug.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/core/player.h"

namespace engine {

Coroutine MonoBehaviour::StartCoroutine(std::unique_ptr<IEnumerator> routine) {
  if (!routine) return {};
  return Player::Current().StartRoutine(this, std::move(routine));
}

Coroutine MonoBehaviour::StartCoroutine(std::string_view methodName) {
  for (auto& [name, factory] : namedRoutines_) {
    if (name == methodName) return StartCoroutine(factory());
  }
  Debug::LogWarning("Coroutine '" + std::string(methodName) +
                    "' couldn't be started: " + typeName() + " has no routine of that name");
  return {};
}

void MonoBehaviour::StopAllCoroutines() {
  if (Player* p = Player::CurrentOrNull()) p->StopRoutinesOf(this);
}

void MonoBehaviour::RegisterCoroutine(std::string name,
                                      std::function<std::unique_ptr<IEnumerator>()> factory) {
  namedRoutines_.emplace_back(std::move(name), std::move(factory));
}

void MonoBehaviour::EngineAwake() {
  if (awoken_) return;
  // Set before the call, so a nested EngineAwake from inside Awake returns at once.
  awoken_ = true;
  const ObjectHandle self = handle();
  Awake();
  // Awake may destroy this behaviour, so its members are read only after the handle taken
  // beforehand proves it still lives.
  if (!IsAlive(self)) return;
  if (isActiveAndEnabled()) EngineEnable();
}

void MonoBehaviour::EngineEnable() {
  if (!awoken_ || enableSent_ || !isActiveAndEnabled()) return;
  enableSent_ = true;
  OnEnable();
}

void MonoBehaviour::EngineDisable() {
  if (!enableSent_) return;
  enableSent_ = false;
  OnDisable();
}

void MonoBehaviour::EngineStart() {
  if (started_) return;
  started_ = true;
  // Starting changes which messages are due, so the frame loop must reread its kept flags.
  ObjectRegistry::NoteStateChange();
  Start();
}

void MonoBehaviour::OnEnabledChanged() {
  if (enabled())
    EngineEnable();
  else
    EngineDisable();
}

void MonoBehaviour::OnEngineDestroy() {}

}  // namespace engine
