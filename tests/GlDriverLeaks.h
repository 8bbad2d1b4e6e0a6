#pragma once
// Included by every test file that renders with GL. The GL driver (Mesa) keeps some
// allocations for the life of the process; the driver stays loaded until exit, and its
// modules are suppressed for the leak checker. Weak: each test program takes one copy.
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions() {
    return "leak:libgallium\nleak:swrast_dri\nleak:libLLVM\nleak:libEGL_mesa\nleak:libglapi\n";
}
