/*
 * Runs one external tool to the end with QProcess and fills a ToolRun. Standard output and
 * standard error are merged into one text. The problem string names the tool's path and how the
 * run failed: not found, not started, timed out, crashed or a nonzero exit. Told joins that
 * problem with the printed text for a test's failure message.
 */
#include "qt_tool_run.h"

#include <QProcess>

namespace tav::test {

std::string ToolRun::Told() const {
    const std::string printed = output.toStdString();
    if (problem.empty()) return printed;
    return printed.empty() ? problem : problem + "; it printed:\n" + printed;
}

ToolRun RunTool(const QString& path, const QStringList& arguments, int timeoutMs) {
    ToolRun run;
    const std::string name = path.toStdString();
    if (path.isEmpty()) {
        run.problem = "no tool to run (it was not found)";
        return run;
    }
    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(path, arguments);
    if (!tool.waitForStarted(timeoutMs)) {
        run.problem = name + " could not be started: " + tool.errorString().toStdString();
        return run;
    }
    // On a timeout the tool is killed and given up to 5 s to end, so what it printed before the
    // kill is still read into output. The seconds in the message are truncated: 1500 ms reads as
    // "1 s".
    if (!tool.waitForFinished(timeoutMs)) {
        tool.kill();
        tool.waitForFinished(5000);
        run.output = QString::fromLocal8Bit(tool.readAll());
        run.problem = name + " did not finish within " + std::to_string(timeoutMs / 1000) + " s";
        return run;
    }
    run.output = QString::fromLocal8Bit(tool.readAll());
    if (tool.exitStatus() != QProcess::NormalExit) {
        run.problem = name + " crashed";
    } else if (tool.exitCode() != 0) {
        run.problem = name + " exited with " + std::to_string(tool.exitCode());
    }
    run.ok = run.problem.empty();
    return run;
}

}  // namespace tav::test
