#pragma once
// A list of kit callbacks. Like engine::Event (callbacks run in the order
// added, removing an absent one changes nothing, a change during a raise takes
// effect from the next raise), but an entry may name the engine object that
// owns it: once that object is destroyed the entry is skipped and dropped, so
// a behaviour that forgot to unregister is never called after its end.

#include <utility>
#include <vector>

#include "platform/engine/core/event.h"
#include "platform/engine/core/object.h"

namespace arkit {

template <class... Args>
class CallbackList {
 public:
  using Callback = engine::Delegate<Args...>;

  void Add(Callback cb, engine::Ref<engine::Object> owner = nullptr) {
    entries_.push_back(Entry{std::move(cb), owner, owner.raw() != nullptr});
  }
  // Removes the last occurrence.
  void Remove(const Callback& cb) {
    for (size_t i = entries_.size(); i-- > 0;) {
      if (entries_[i].callback == cb) {
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
    }
  }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void Clear() { entries_.clear(); }

  void Raise(Args... args) {
    Prune();
    if (entries_.empty()) return;
    const std::vector<Entry> snapshot = entries_;
    for (const Entry& e : snapshot) {
      // An owner destroyed by an earlier callback of this raise is skipped too.
      if (e.owned && !e.owner) continue;
      e.callback(args...);
    }
  }

 private:
  struct Entry {
    Callback callback;
    engine::Ref<engine::Object> owner;
    bool owned = false;
  };
  void Prune() {
    std::erase_if(entries_, [](const Entry& e) { return e.owned && !e.owner; });
  }
  std::vector<Entry> entries_;
};

}  // namespace arkit
