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

void BehaviourLists::RunUpdate() {
  // The hottest pass: while no object has been freed since it began, the
  // snapshot's pointers are known to be live and skip the lookup. Behaviours
  // freed since the last frame (DestroyImmediate between frames, a scene torn
  // down from outside) are dropped from the cached pointers first.
  Compact();
  Snapshot(updaters_);
  updateSnapshot_.assign(updaterPtrs_.begin(), updaterPtrs_.end());
  const uint64_t releasesBefore = objects_.releaseCount();
  for (size_t i = 0; i < updateSnapshot_.size(); ++i) {
    MonoBehaviour* b = updateSnapshot_[i];
    if (objects_.releaseCount() != releasesBefore && !objects_.IsAlive(snapshot_[i])) continue;
    if (b->startCalled() && b->enabled() && b->gameObject()->activeInHierarchy()) b->Update();
  }
}

void BehaviourLists::RunOnGUI() {
  for (ObjectHandle h : Snapshot(guiDrawers_)) {
    auto* b = static_cast<MonoBehaviour*>(objects_.Resolve(h));
    if (b && b->startCalled() && b->isActiveAndEnabled()) b->OnGUI();
  }
}

void BehaviourLists::Compact() {
  if (dead_ == 0) return;
  auto compact = [&](std::vector<ObjectHandle>& v) {
    std::erase_if(v, [&](ObjectHandle h) { return !objects_.IsAlive(h); });
  };
  compact(all_);
  compact(unstarted_);
  compact(updaters_);
  updaterPtrs_.clear();
  for (ObjectHandle h : updaters_)
    updaterPtrs_.push_back(static_cast<MonoBehaviour*>(objects_.Resolve(h)));
  compact(fixedUpdaters_);
  compact(guiDrawers_);
  dead_ = 0;
}

}  // namespace engine
