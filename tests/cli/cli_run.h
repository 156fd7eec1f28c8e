#pragma once
// ornak-cli run as a user runs it: a process of its own with a settings folder of its own,
// ended by force (and reported) when it runs past a generous limit.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>

namespace ornak::testing {

struct CliRun {
    int exitCode = -1;  // -2 when it crashed, -1 when it did not end
    QByteArray out;
    QByteArray err;
    qint64 ms = 0;
};

// ornak-cli with args, its XDG_CONFIG_HOME at configHome; prepare sets up the process before it
// starts (its working folder, its output files).
CliRun runCli(const QStringList& args, const QString& configHome,
              const std::function<void(QProcess&)>& prepare = {});

}  // namespace ornak::testing
