#pragma once
// One run of a tool that a test needs (lpadmin, pdftotext, ...), by the path found for it
// (test::FindProgram). A run that fails says which tool it was and how it failed, so that the
// test's failure names a tool that could not be started and the reason.

#include <QString>
#include <QStringList>

#include <string>

namespace tav::test {

struct ToolRun {
    bool ok = false;  // started, finished in time and exited with 0
    QString output;   // standard output and error, as they came
    std::string problem;  // "" when ok; else the tool's path and what went wrong

    // For a failure message: the problem, then what the tool printed.
    std::string Told() const;
};

ToolRun RunTool(const QString& path, const QStringList& arguments, int timeoutMs = 20000);

}  // namespace tav::test
