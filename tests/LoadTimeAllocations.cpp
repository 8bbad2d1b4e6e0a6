// Allocations the shared libraries make while they are loaded are not checked for leaks.
//
// GLib (it comes in with SDL_mixer's decoders) allocates per-thread data in its constructor
// that is reachable only from thread-local storage, which the test programs' leak scan does
// not read (GlDriverLeaks.h). A leak that has to be matched against a suppression by name is
// symbolized, and the first symbolization reads the debug information of every loaded module:
// about 0.15 s at the exit of every test process, most of which otherwise leak nothing.
// Leak checking is therefore off while the libraries' constructors run (the executable's
// pre-init functions run before them) and on again before the program's own static
// constructors, so everything the tests and the code under test allocate is still checked.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>

extern "C" void __asan_init();

namespace {

void IgnoreLibraryLoad() {
    __asan_init();  // the sanitizer would initialise itself later, in its own constructor
    __lsan_disable();
}

__attribute__((constructor(101))) void CheckFromHereOn() {
    __lsan_enable();
}

}  // namespace

__attribute__((section(".preinit_array"),
               used)) static void (*const ignoreLibraryLoad)() = IgnoreLibraryLoad;
#endif
