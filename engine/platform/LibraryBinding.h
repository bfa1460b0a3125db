#pragma once

#include <atomic>
#include <mutex>
#include <span>
#include <string>
#include <type_traits>

// The libraries that the game binds rather than links as usual (libcurl, SDL_mixer, SDL_ttf,
// fontconfig, SDL_image) are bound here, one way for all, so that a build can choose how:
// - by default each is opened with dlopen when it is first needed, which keeps their many
//   libraries off every start of the game;
// - with CASTLE_LINKED_LIBRARIES the build links them instead and their functions are the
//   linked ones (a web page has no dlopen). A library that such a build leaves out fails to
//   bind, as a library missing from the machine would.

namespace engine {

// A row of a library's table: the name a function is exported under, the pointer that receives
// it, and its address in a build that links the library (nullptr where it does not).
class LibraryFunction {
 public:
  template <class F>
  requires std::is_pointer_v<F> && std::is_function_v<std::remove_pointer_t<F>> LibraryFunction(
      const char* name, F& slot, std::type_identity_t<F> linked)
      : name_(name),
        slot_(&slot),
        linked_(reinterpret_cast<void*>(linked)),
        assign_([](void* slot, void* address) {
          *static_cast<F*>(slot) = reinterpret_cast<F>(address);
        }) {}

  const char* name() const { return name_; }
  void* linked() const { return linked_; }
  // Points the slot at `address` (nullptr clears it).
  void Assign(void* address) const { assign_(slot_, address); }

 private:
  const char* name_;
  void* slot_;
  void* linked_;
  void (*assign_)(void* slot, void* address);
};

// Points every slot of `functions` at its function of the library `soname` ("libcurl.so.4"),
// opened for the life of the process as a linked library would stay, or at the linked function
// where the build links the library. False with the reason in `failure` (the file, or the
// function missing, or the library left out of the build); the slots are then all cleared.
bool BindLibrary(const char* soname, std::span<const LibraryFunction> functions,
                 std::string& failure);

// A table of a library's functions, bound by the first Load; a Load meanwhile, on another
// thread, waits for it. The windowed game loads some beside its start on threads of their own.
template <class Functions>
class LazyLibrary {
 public:
  // Fills the table, or returns false with the reason in `failure`.
  using Bind = bool (*)(Functions& functions, std::string& failure);

  explicit LazyLibrary(Bind bind) : bind_(bind) {}
  LazyLibrary(const LazyLibrary&) = delete;
  LazyLibrary& operator=(const LazyLibrary&) = delete;

  // The table, bound on the first call; nullptr when it cannot be, with the reason in `why`
  // when given.
  const Functions* Load(const char** why = nullptr) {
    std::call_once(once_, [this] {
      if (bind_(functions_, failure_)) loaded_.store(&functions_);
    });
    const Functions* loaded = loaded_.load();
    if (!loaded && why) *why = failure_.c_str();
    return loaded;
  }
  // The table if an earlier Load bound it, else nullptr; never binds it.
  const Functions* Loaded() const { return loaded_.load(); }

 private:
  Bind bind_;
  std::once_flag once_;
  Functions functions_;
  std::string failure_;
  std::atomic<const Functions*> loaded_{nullptr};
};

}  // namespace engine

// The address of the function `symbol` where `linked` is 1, nullptr where it is 0, so that a
// build that does not link the library never names its functions. `linked` is the build's
// CASTLE_LINKS_<library> (see CASTLE_LIBRARY_FUNCTION).
#define CASTLE_LINKED_ADDRESS(linked, symbol) CASTLE_LINKED_ADDRESS_(linked, symbol)
#define CASTLE_LINKED_ADDRESS_(linked, symbol) CASTLE_LINKED_ADDRESS_##linked(symbol)
#define CASTLE_LINKED_ADDRESS_0(symbol) nullptr
#define CASTLE_LINKED_ADDRESS_1(symbol) (&::symbol)

// A row of the table of `library`: `slot` receives the function exported as `symbol`. The build
// defines CASTLE_LINKS_<library> (CASTLE_LINKS_CURL, say) as 1 where it links the library.
#define CASTLE_LIBRARY_FUNCTION(library, slot, symbol) \
  ::engine::LibraryFunction(#symbol, slot, CASTLE_LINKED_ADDRESS(CASTLE_LINKS_##library, symbol))
