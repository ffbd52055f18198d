/*
 * Starts a tool as a child process, blocks until it ends and hands back its output and exit
 * status.
 */
#include "ToolRuns.h"

#include <QProcess>
#include <QStringList>

namespace korvane::test {

ToolRun RunTool(const std::string& tool, const std::vector<std::string>& args, bool checkLeaks) {
  QStringList list;
  for (const std::string& a : args) list << QString::fromStdString(a);
  QProcess p;
  if (!checkLeaks) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Replaces an inherited ASAN_OPTIONS whole; the other variables stay.
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    p.setProcessEnvironment(env);
  }
  p.start(QString::fromStdString(tool), list);
  ToolRun run;
  // -1 waits without a time limit, so a hanging tool hangs the test.
  if (!p.waitForFinished(-1)) return run;
  run.out = p.readAllStandardOutput().toStdString();
  run.err = p.readAllStandardError().toStdString();
  // After a crash the exit code means nothing, so status stays -1.
  if (p.exitStatus() == QProcess::NormalExit) run.status = p.exitCode();
  return run;
}

}  // namespace korvane::test
