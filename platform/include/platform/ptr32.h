// 32-bit references for byte-exact records.
//
// A record that is laid out byte for byte (work RAM images, saved images,
// packets) holds pointers as 32-bit values, as on the console. Module code and
// data live below 4 GB at fixed addresses, so a native pointer fits exactly;
// debug builds check that it does.
#pragma once

#include <cassert>
#include <cstdint>
#include <type_traits>

namespace pf {

inline uint32_t Addr32(const void* p) {
  uintptr_t a = reinterpret_cast<uintptr_t>(p);
  assert(a <= 0xFFFFFFFFu && "address does not fit a 32-bit field");
  return static_cast<uint32_t>(a);
}

template <typename T>
inline T* FromAddr32(uint32_t a) {
  return reinterpret_cast<T*>(static_cast<uintptr_t>(a));
}

// A data pointer stored in 32 bits.
template <typename T>
class Ptr32 {
 public:
  Ptr32() = default;
  Ptr32(std::nullptr_t) : v_(0) {}
  Ptr32(T* p) : v_(Addr32(p)) {}  // NOLINT: converts like a pointer
  static Ptr32 FromRaw(uint32_t raw) {
    Ptr32 r;
    r.v_ = raw;
    return r;
  }

  T* get() const { return FromAddr32<T>(v_); }
  operator T*() const { return get(); }  // NOLINT
  T* operator->() const { return get(); }
  template <typename U = T, typename = std::enable_if_t<!std::is_void_v<U>>>
  U& operator*() const { return *get(); }
  uint32_t raw() const { return v_; }
  explicit operator bool() const { return v_ != 0; }

 private:
  uint32_t v_ = 0;
};
static_assert(sizeof(Ptr32<int>) == 4);
static_assert(std::is_trivially_copyable_v<Ptr32<int>>);

// A routine address stored in 32 bits. Module routines are linked below 4 GB.
// A reference read back from saved or received data must be checked against
// the module's known routines before it is called (see the callers).
template <typename F>
class RoutineRef;

template <typename R, typename... A>
class RoutineRef<R(A...)> {
 public:
  using Fn = R (*)(A...);
  RoutineRef() = default;
  RoutineRef(std::nullptr_t) : v_(0) {}
  RoutineRef(Fn f) : v_(Addr32(reinterpret_cast<const void*>(f))) {}  // NOLINT
  static RoutineRef FromRaw(uint32_t raw) {
    RoutineRef r;
    r.v_ = raw;
    return r;
  }

  Fn get() const { return reinterpret_cast<Fn>(static_cast<uintptr_t>(v_)); }
  R operator()(A... a) const { return get()(static_cast<A>(a)...); }
  uint32_t raw() const { return v_; }
  explicit operator bool() const { return v_ != 0; }
  bool operator==(const RoutineRef& o) const { return v_ == o.v_; }
  bool operator==(Fn f) const { return v_ == RoutineRef(f).v_; }

 private:
  uint32_t v_ = 0;
};
static_assert(sizeof(RoutineRef<void()>) == 4);

}  // namespace pf
