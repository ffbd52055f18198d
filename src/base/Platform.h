#pragma once
#include <functional>

class QObject;

namespace korvane {

// What differs between operating systems and neither Qt nor the standard library covers; every
// other file is portable.

// Runs `onRequest` from the message loop each time the system asks the process to end (SIGTERM:
// a session logout, a test harness); the watch lives as long as `parent`. Windows has no such
// request (it closes a program through its windows), so there nothing is watched.
void WatchTerminateRequest(QObject* parent, std::function<void()> onRequest);

}  // namespace korvane
