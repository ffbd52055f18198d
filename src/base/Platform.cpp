#include "base/Platform.h"

#include <QFile>
#include <QObject>
#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <csignal>
#endif

namespace korvane {

#ifdef Q_OS_WIN
QString QtPath(const std::filesystem::path& p) { return QString::fromStdWString(p.native()); }
std::filesystem::path StdPath(const QString& s) { return std::filesystem::path(s.toStdWString()); }
#else
QString QtPath(const std::filesystem::path& p) {
  return QFile::decodeName(QByteArray::fromStdString(p.native()));
}
std::filesystem::path StdPath(const QString& s) {
  return std::filesystem::path(QFile::encodeName(s).toStdString());
}
#endif

std::string PathText(const std::filesystem::path& p) { return QtPath(p).toStdString(); }

#ifdef Q_OS_UNIX

namespace {
// The handler only writes a byte; the message loop, woken by it, does the rest.
int g_termPipe[2] = {-1, -1};
void OnTerm(int) {
  char b = 1;
  [[maybe_unused]] auto n = ::write(g_termPipe[1], &b, 1);
}
}  // namespace

void WatchTerminateRequest(QObject* parent, std::function<void()> onRequest) {
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_termPipe) != 0) return;
  auto* n = new QSocketNotifier(g_termPipe[0], QSocketNotifier::Read, parent);
  QObject::connect(n, &QSocketNotifier::activated, parent, [onRequest = std::move(onRequest)] {
    char b;
    // Taking the byte out matters: the notifier fires for as long as data is waiting.
    [[maybe_unused]] auto r = ::read(g_termPipe[0], &b, 1);
    onRequest();
  });
  struct sigaction sa {};
  // Installed last, so the sockets exist before the handler can run.
  sa.sa_handler = OnTerm;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &sa, nullptr);
}

#else

void WatchTerminateRequest(QObject*, std::function<void()>) {}

#endif

}  // namespace korvane
