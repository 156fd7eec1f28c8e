// Runs ornak-cli as a process for the tests.

#include "cli_run.h"

#include <QElapsedTimer>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace ornak::testing {

namespace {
// Far beyond the longest command (a read that times out takes four seconds).
constexpr int kRunLimitMs = 30'000;
}  // namespace

CliRun runCli(const QStringList& args, const QString& configHome,
              const std::function<void(QProcess&)>& prepare) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    process.setProcessEnvironment(env);
    if (prepare) {
        prepare(process);
    }
    QElapsedTimer clock;
    clock.start();
    process.start(QStringLiteral(ORNAK_CLI_PATH), args);
    CliRun run;
    if (!process.waitForFinished(kRunLimitMs)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << "ornak-cli did not end: " << args.join(' ').toStdString();
        return run;
    }
    run.ms = clock.elapsed();
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

}  // namespace ornak::testing
