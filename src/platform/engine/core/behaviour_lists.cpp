#include "platform/engine/core/behaviour_lists.h"

#include <algorithm>

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/mono_behaviour.h"

namespace engine {

BehaviourLists::BehaviourLists(const ObjectRegistry& objects) : objects_(objects) {
  all_.reserve(256);
  snapshot_.reserve(256);
}

void BehaviourLists::Register(MonoBehaviour* b, unsigned messages) {
  const ObjectHandle h = b->handle();
  all_.push_back(h);
  unstarted_.push_back(h);
  if (messages & MonoBehaviour::kUpdate) {
    updaters_.push_back(h);
    updaterPtrs_.push_back(b);
  }
  if (messages & MonoBehaviour::kFixedUpdate) fixedUpdaters_.push_back(h);
  if (messages & MonoBehaviour::kOnGUI) guiDrawers_.push_back(h);
}

const std::vector<ObjectHandle>& BehaviourLists::Snapshot(const std::vector<ObjectHandle>& list) {
  snapshot_.assign(list.begin(), list.end());
  return snapshot_;
}

void BehaviourLists::RunStart() {
  if (unstarted_.empty()) return;
  for (ObjectHandle h : Snapshot(unstarted_)) {
    auto* b = static_cast<MonoBehaviour*>(objects_.Resolve(h));
    if (b && b->awakeCalled() && !b->startCalled() && b->isActiveAndEnabled()) b->EngineStart();
  }
  std::erase_if(unstarted_, [&](ObjectHandle h) {
    auto* b = static_cast<MonoBehaviour*>(objects_.Resolve(h));
    return !b || b->startCalled();
  });
}

void BehaviourLists::RunFixedUpdate() {
  for (ObjectHandle h : Snapshot(fixedUpdaters_)) {
    auto* b = static_cast<MonoBehaviour*>(objects_.Resolve(h));
    if (b && b->startCalled() && b->isActiveAndEnabled()) b->FixedUpdate();
  }
}

void BehaviourLists::RefreshRunnable() {
  runnable_.resize(updaterPtrs_.size());
  for (size_t i = 0; i < updaterPtrs_.size(); ++i) {
    const MonoBehaviour* b = updaterPtrs_[i];
    runnable_[i] = b->startCalled() && b->enabled() && b->gameObject()->activeInHierarchy();
  }
  runnableAt_ = objects_.stateChangeCount();
}

void BehaviourLists::RunUpdate() {
  // The hottest pass. It walks the list by index up to its length at the
  // start: behaviours added during the pass are appended and wait for the
  // next one. While no object has been freed since it began, the pointers
  // are known to be live and skip the lookup; while no flag has changed, the
  // kept flags say who runs. Behaviours freed since the last frame are
  // dropped from the lists first.
  Compact();
  if (runnableAt_ != objects_.stateChangeCount() || runnable_.size() != updaterPtrs_.size())
    RefreshRunnable();
  const size_t count = updaterPtrs_.size();
  const uint64_t releasesBefore = objects_.releaseCount();
  const uint64_t changesBefore = objects_.stateChangeCount();
  updating_ = true;
  try {
    for (size_t i = 0; i < count; ++i) {
      if (objects_.releaseCount() != releasesBefore && !objects_.IsAlive(updaters_[i])) continue;
      MonoBehaviour* b = updaterPtrs_[i];
      if (objects_.stateChangeCount() == changesBefore) {
        if (!runnable_[i]) continue;
      } else if (!(b->startCalled() && b->enabled() && b->gameObject()->activeInHierarchy())) {
        continue;  // an earlier Update changed flags: read them live
      }
      b->Update();
    }
  } catch (...) {
    updating_ = false;
    throw;
  }
  updating_ = false;
}

void BehaviourLists::RunOnGUI() {
  for (ObjectHandle h : Snapshot(guiDrawers_)) {
    auto* b = static_cast<MonoBehaviour*>(objects_.Resolve(h));
    if (b && b->startCalled() && b->isActiveAndEnabled()) b->OnGUI();
  }
}

void BehaviourLists::Compact() {
  if (dead_ == 0 || updating_) return;
  auto compact = [&](std::vector<ObjectHandle>& v) {
    std::erase_if(v, [&](ObjectHandle h) { return !objects_.IsAlive(h); });
  };
  compact(all_);
  compact(unstarted_);
  compact(updaters_);
  updaterPtrs_.clear();
  for (ObjectHandle h : updaters_)
    updaterPtrs_.push_back(static_cast<MonoBehaviour*>(objects_.Resolve(h)));
  runnable_.clear();  // refreshed before the next Update pass
  compact(fixedUpdaters_);
  compact(guiDrawers_);
  dead_ = 0;
}

}  // namespace engine
