#pragma once
// Object::Destroy's queue: objects marked for destruction, destroyed when the
// frame loop flushes the queue (after the coroutines of the Update step, and
// again at the end of the frame for those asked for later).

#include <functional>
#include <vector>

#include "platform/engine/core/object.h"

namespace engine {

class DestroyQueue {
 public:
  // Marks the object as requested; a second request changes nothing.
  void Queue(Object* obj);
  // Destroys the queued objects that still live, in request order, with
  // `destroy`. An object queued meanwhile (from an OnDestroy) waits for the
  // next flush.
  void Flush(const ObjectRegistry& objects, const std::function<void(Object*)>& destroy);
  // Forgets every request (the objects are being destroyed anyway).
  void Clear() { pending_.clear(); }
  bool empty() const { return pending_.empty(); }

 private:
  std::vector<ObjectHandle> pending_;
  std::vector<ObjectHandle> flushing_;
};

}  // namespace engine
