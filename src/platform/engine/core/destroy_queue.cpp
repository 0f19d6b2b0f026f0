/*
 * Defers destruction: Queue marks an object and stores its handle, and Flush resolves each handle
 * just before destroying, so an object already gone is skipped.
 */
#include "platform/engine/core/destroy_queue.h"

namespace engine {

void DestroyQueue::Queue(Object* obj) {
  if (obj->destroyRequested()) return;
  ObjectRegistry::MarkDestroyRequested(obj);
  pending_.push_back(obj->handle());
}

void DestroyQueue::Flush(const ObjectRegistry& objects,
                         const std::function<void(Object*)>& destroy) {
  if (pending_.empty()) return;
  // Swapping first lets `destroy` queue more objects without changing the list being walked.
  flushing_.swap(pending_);
  pending_.clear();
  for (ObjectHandle h : flushing_)
    if (Object* o = objects.Resolve(h)) destroy(o);
  flushing_.clear();
}

}  // namespace engine
