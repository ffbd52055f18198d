#pragma once
#include <QString>
#include <filesystem>
#include <functional>
#include <string>

class QObject;

namespace korvane {

// What differs between operating systems and neither Qt nor the standard library covers; every
// other file is portable.

// Runs `onRequest` from the message loop each time the system asks the process to end (SIGTERM:
// a session logout, a test harness); the watch lives as long as `parent`. Windows has no such
// request (it closes a program through its windows), so there nothing is watched.
void WatchTerminateRequest(QObject* parent, std::function<void()> onRequest);

// A file name as Qt holds it, and back: the system's own spelling (bytes on Unix, UTF-16 on
// Windows) goes over unchanged, so every name the system can open stays openable.
QString QtPath(const std::filesystem::path& p);
std::filesystem::path StdPath(const QString& s);

// A file name as UTF-8 text, for captions, lists and messages. Never throws: bytes that are no
// UTF-8 (Unix) or a broken UTF-16 pair (Windows) show as U+FFFD.
std::string PathText(const std::filesystem::path& p);

}  // namespace korvane
