#pragma once
// A list of kit callbacks. Like engine::Event (callbacks run in the order
// added, removing an absent one changes nothing, a change during a raise takes
// effect from the next raise), but an entry may name the engine object that
// owns it: once that object is destroyed the entry is skipped and dropped, so
// a behaviour that forgot to unregister is never called after its end.

#include <memory>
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
    entries_.push_back(
        std::make_shared<Entry>(Entry{std::move(cb), owner, owner.raw() != nullptr}));
  }
  // Removes the last occurrence.
  void Remove(const Callback& cb) {
    for (size_t i = entries_.size(); i-- > 0;) {
      if (entries_[i]->callback == cb) {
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
    // The snapshot shares the entries (no callback is copied) and, outside a
    // nested raise, reuses its storage: a raise every frame allocates nothing.
    std::vector<std::shared_ptr<Entry>> nested;
    const bool outer = !raising_;
    std::vector<std::shared_ptr<Entry>>& snapshot = outer ? snapshot_ : nested;
    snapshot.assign(entries_.begin(), entries_.end());
    raising_ = true;
    struct Done {
      CallbackList& list;
      bool outer;
      ~Done() {
        if (!outer) return;
        list.raising_ = false;
        list.snapshot_.clear();
      }
    } done{*this, outer};
    for (const std::shared_ptr<Entry>& e : snapshot) {
      // An owner destroyed by an earlier callback of this raise is skipped too.
      if (e->owned && !e->owner) continue;
      e->callback(args...);
    }
  }

 private:
  struct Entry {
    Callback callback;
    engine::Ref<engine::Object> owner;
    bool owned = false;
  };
  void Prune() {
    std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) { return e->owned && !e->owner; });
  }
  std::vector<std::shared_ptr<Entry>> entries_;
  std::vector<std::shared_ptr<Entry>> snapshot_;  // the outermost raise's
  bool raising_ = false;
};

}  // namespace arkit
