#pragma once
// Multicast events. Callbacks run in the order added; removing one that is not
// there changes nothing; an event without callbacks is skipped; a callback
// added or removed while the event runs takes effect from the next raise.

#include <cstring>
#include <functional>
#include <utility>
#include <vector>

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

  void Add(Callback cb) { callbacks_.push_back(std::move(cb)); }
  template <class T>
  void Add(T* target, void (T::*method)(Args...)) {
    Add(Callback(target, method));
  }
  // Removes the last occurrence, as the engine's delegates do.
  void Remove(const Callback& cb) {
    for (size_t i = callbacks_.size(); i-- > 0;) {
      if (callbacks_[i] == cb) {
        callbacks_.erase(callbacks_.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
    }
  }
  template <class T>
  void Remove(T* target, void (T::*method)(Args...)) {
    Remove(Callback(target, method));
  }

  bool empty() const { return callbacks_.empty(); }
  size_t size() const { return callbacks_.size(); }
  void Clear() { callbacks_.clear(); }

  // Runs a snapshot of the callbacks, so changes during the raise wait for the next.
  void Raise(Args... args) const {
    if (callbacks_.empty()) return;
    const std::vector<Callback> snapshot = callbacks_;
    for (const Callback& cb : snapshot) cb(args...);
  }
  void operator()(Args... args) const { Raise(args...); }

 private:
  std::vector<Callback> callbacks_;
};

}  // namespace engine
