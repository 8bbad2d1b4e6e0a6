#pragma once
// Included by every test file that renders with GL.
//
// The GL driver (Mesa) keeps some allocations for the life of the process; the driver stays
// loaded until exit, and its modules are suppressed for the leak checker.
//
// The leak checker's exit scan of thread-local storage is not safe with this toolchain once
// the driver's dlopen'd modules have set up dynamic TLS: depending on the process's layout
// (its path, arguments and environment) the scan reads a bogus range and the process dies
// in the checker after every test passed. Test programs that render therefore scan without
// TLS. What is then reachable only from TLS is allocated by the dynamic loader (its module
// lists), by SDL (its per-thread error state) and by GLib (per-thread data; it comes in
// with SDL_mixer's decoders), and is suppressed by name.
//
// Weak: each test program takes one copy.
extern "C" __attribute__((weak)) const char* __lsan_default_options() {
    return "use_tls=0";
}
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions() {
    return "leak:libgallium\nleak:swrast_dri\nleak:libLLVM\nleak:libEGL_mesa\nleak:libglapi\n"
           "leak:_dl_map_object_deps\nleak:add_to_global_resize\nleak:libSDL2\n"
           "leak:libglib-2.0\n";
}
