#pragma once

#include "otheruser.h"
#include "skin/filenamebytes.h"

#include <QCoreApplication>
#include <QHash>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <functional>

// Runs the built program with the arguments and waits for its end (bounded, so that a
// hang fails the test instead of blocking it).
struct ProgramRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Sets the program and its arguments. QProcess writes every argument as UTF-8: where
// an argument keeps bytes of no UTF-8 (a name as lsp::DecodeFileName gives it), every
// argument goes through the shell instead, written as its bytes in octal escapes.
inline void SetProgram(QProcess &process, const QString &program, const QStringList &arguments)
{
    if (std::none_of(arguments.begin(), arguments.end(), lsp::HasOddBytes)) {
        process.setProgram(program);
        process.setArguments(arguments);
        return;
    }
    QString script = QStringLiteral("exec \"$0\"");
    QStringList escaped;
    for (const QString &argument : arguments) {
        QString octal;
        for (const char byte : lsp::EncodeFileName(argument))
            octal += QStringLiteral("\\0%1").arg(int(static_cast<unsigned char>(byte)), 3, 8, QLatin1Char('0'));
        escaped << octal;
        script += QStringLiteral(" \"$(printf '%b' \"${%1}\")\"").arg(escaped.size());
    }
    process.setProgram(QStringLiteral("/bin/sh"));
    process.setArguments(QStringList{QStringLiteral("-c"), script, program} + escaped);
}

// `child`, where given, runs in the program's process before it starts (to become
// another user, say: then the program is run where that user can reach it); `variables`
// are set in its environment.
inline ProgramRun RunProgram(const QStringList &arguments, int seconds = 300, const std::function<void()> &child = {},
                             const QHash<QString, QString> &variables = {})
{
    QProcess program;
    if (child)
        program.setChildProcessModifier(child);
    const QString built = QCoreApplication::applicationDirPath() + QStringLiteral("/lspreview");
    SetProgram(program, child ? otheruser::ReachableProgram(built) : built, arguments);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*=false"));
    for (auto variable = variables.cbegin(); variable != variables.cend(); ++variable)
        environment.insert(variable.key(), variable.value());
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
