// Reference-counted singletons of the shell services.
//
// Each service is one instance held in a static pair {instance, use count}.
// A user counts itself in (the instance is made on first use) and out again;
// the instance is deleted through its virtual destructor when the count drops
// to zero. The count starts at 1 and every source file that uses a service
// also holds a static user for the whole run, so once made an instance lives
// until the module ends. The counts are plain integers: the services are used
// from the main thread (and CPowerControl from the callback-watch thread).
#pragma once

#include <cstdint>
#include <new>

template <class T>
class CSingleton {
 public:
  virtual ~CSingleton() = default;

  // Counts a user in and returns the instance, making it on first use
  // (null when it could not be allocated).
  static T* Acquire() {
    ++use_count_;
    if (instance_ == nullptr) instance_ = new (std::nothrow) T();
    return instance_;
  }
  // Counts a user out; deletes the instance when no user is left.
  static void Release() {
    --use_count_;
    if (use_count_ <= 0 && instance_ != nullptr) {
      T* p = instance_;
      instance_ = nullptr;
      delete p;
    }
  }
  // Makes the instance without counting a user in.
  static T* Create() {
    if (instance_ == nullptr) instance_ = new (std::nothrow) T();
    return instance_;
  }
  static T* Existing() { return instance_; }
  static int32_t UseCount() { return use_count_; }
  // Only for the static users below.
  static void AddUse() { ++use_count_; }

 private:
  static inline T* instance_ = nullptr;
  static inline int32_t use_count_ = 1;
};

// One use of a singleton for the length of a scope.
template <class T>
class SingletonUse {
 public:
  SingletonUse() : p_(T::Acquire()) {}
  ~SingletonUse() { T::Release(); }
  SingletonUse(const SingletonUse&) = delete;
  SingletonUse& operator=(const SingletonUse&) = delete;
  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }

 private:
  T* p_;
};

// The static user a source file holds: counted in with the static
// initialisers, counted out at module end.
template <class T>
class StaticSingletonUser {
 public:
  StaticSingletonUser() { T::AddUse(); }
  ~StaticSingletonUser() { T::Release(); }
  StaticSingletonUser(const StaticSingletonUser&) = delete;
  StaticSingletonUser& operator=(const StaticSingletonUser&) = delete;
};
