#pragma once

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTest>

// Runs the built program with the arguments and waits for its end (bounded, so that a
// hang fails the test instead of blocking it).
struct ProgramRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

inline ProgramRun RunProgram(const QStringList &arguments, int seconds = 300)
{
    QProcess program;
    program.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/lspreview"));
    program.setArguments(arguments);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*=false"));
    program.setProcessEnvironment(environment);
    program.start();
    ProgramRun run;
    if (!program.waitForFinished(seconds * 1000)) {
        program.kill();
        program.waitForFinished();
        return run;
    }
    run.exitCode = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    run.out = program.readAllStandardOutput();
    run.err = program.readAllStandardError();
    return run;
}
