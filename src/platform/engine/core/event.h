#pragma once
// Multicast events. Callbacks run in the order added; removing one that is not
// there changes nothing; an event without callbacks is skipped; a callback
// added or removed while the event runs takes effect from the next raise; a
// callback may name the engine object that owns it, and ends with it.

#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/core/object.h"

namespace engine {

// A callback with an identity, so that the same target and method can be
// removed again: delegates compare equal when they bind the same object and
// member function (or carry the same explicit key).
template <class... Args>
class Delegate {
 public:
  Delegate() = default;

  template <class T>
  Delegate(T* target, void (T::*method)(Args...))
      : target_(target),
        fn_([target, method](Args... a) { (target->*method)(std::forward<Args>(a)...); }) {
    static_assert(sizeof(method) <= sizeof(methodKey_));
    std::memcpy(methodKey_, &method, sizeof(method));
  }
  // A free callback; `key` gives it the identity used by Remove.
  Delegate(const void* key, std::function<void(Args...)> fn) : target_(key), fn_(std::move(fn)) {}

  void operator()(Args... a) const { fn_(std::forward<Args>(a)...); }
  friend bool operator==(const Delegate& a, const Delegate& b) {
    return a.target_ == b.target_ &&
           std::memcmp(a.methodKey_, b.methodKey_, sizeof(a.methodKey_)) == 0;
  }

 private:
  const void* target_ = nullptr;
  unsigned char methodKey_[2 * sizeof(void*)] = {};
  std::function<void(Args...)> fn_;
};

template <class... Args>
class Event {
 public:
  using Callback = Delegate<Args...>;

  Event() = default;
  // A copy takes the callbacks, not a raise in progress.
  Event(const Event& other) : entries_(other.entries_) {}
  Event& operator=(const Event& other) {
    entries_ = other.entries_;
    return *this;
  }

  // `owner`, when given, is the engine object the callback belongs to: once
  // that object is destroyed the callback is skipped and dropped, so a
  // behaviour that forgot to remove itself is never called after its end.
  void Add(Callback cb, Ref<Object> owner = nullptr) {
    entries_.push_back(
        std::make_shared<const Entry>(Entry{std::move(cb), owner, owner.raw() != nullptr}));
  }
  template <class T>
  void Add(T* target, void (T::*method)(Args...)) {
    Add(Callback(target, method));
  }
  // Removes the last occurrence, as the engine's delegates do.
  void Remove(const Callback& cb) {
    for (size_t i = entries_.size(); i-- > 0;) {
      if (entries_[i]->callback == cb) {
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
    }
  }
  template <class T>
  void Remove(T* target, void (T::*method)(Args...)) {
    Remove(Callback(target, method));
  }

  bool empty() const { return entries_.empty(); }
  size_t size() const { return entries_.size(); }
  void Clear() { entries_.clear(); }

  // Runs a snapshot of the callbacks, so changes during the raise wait for the
  // next. The snapshot shares the entries (no callback is copied) and, outside
  // a nested raise, reuses its storage: a raise every frame allocates nothing.
  void Raise(Args... args) {
    std::erase_if(entries_, [](const EntryPtr& e) { return e->Gone(); });
    if (entries_.empty()) return;
    std::vector<EntryPtr> nested;
    const bool outer = !raising_;
    std::vector<EntryPtr>& snapshot = outer ? snapshot_ : nested;
    snapshot.assign(entries_.begin(), entries_.end());
    raising_ = true;
    struct Done {
      Event& event;
      bool outer;
      ~Done() {
        if (!outer) return;
        event.raising_ = false;
        event.snapshot_.clear();
      }
    } done{*this, outer};
    for (const EntryPtr& e : snapshot) {
      // An owner destroyed by an earlier callback of this raise is skipped too.
      if (!e->Gone()) e->callback(args...);
    }
  }
  void operator()(Args... args) { Raise(args...); }

 private:
  struct Entry {
    Callback callback;
    Ref<Object> owner;
    bool owned = false;
    bool Gone() const { return owned && !owner; }
  };
  using EntryPtr = std::shared_ptr<const Entry>;
  std::vector<EntryPtr> entries_;
  std::vector<EntryPtr> snapshot_;  // the outermost raise's
  bool raising_ = false;
};

}  // namespace engine
