#pragma once
// Keeps every shared library loaded so far in the process for the rest of its life (later
// dlclose calls leave them mapped). Tests open and close many windows and audio devices:
// reloading drivers each time is slow, and a driver unloaded while its thread-local data
// or allocations are still referenced trips leak checkers at exit. No-op off Linux desktops.
namespace engine {

void PinLoadedLibraries();

}  // namespace engine
