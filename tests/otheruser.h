#pragma once

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <functional>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Permissions do not hold the super-user back, so a test that needs a read-only file or
// folder runs its work as an ordinary user: in a child process that becomes "nobody"
// when the tests run as the super-user, in the test process itself otherwise.
namespace otheruser {

constexpr uid_t kNobody = 65534;

// Hands `folder` and everything in it to the user that runs the work.
inline void HandOver(const QString &folder)
{
    if (::geteuid() != 0)
        return;
    const auto give = [](const QString &path) {
        if (::lchown(QFile::encodeName(path).constData(), kNobody, kNobody) != 0)
            qWarning("cannot hand %s over", qPrintable(path));
    };
    give(folder);
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        give(it.next());
}

// Runs `work` as the ordinary user and returns the text it returned. A child that does
// not end within 30 s is stopped, so that a hang fails the test instead of blocking it.
inline QString Run(const std::function<QString()> &work)
{
    if (::geteuid() != 0)
        return work();
    int channel[2];
    if (::pipe(channel) != 0)
        return QStringLiteral("<no pipe>");
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        ::alarm(30);
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
            ::_exit(3);
        const QByteArray text = work().toUtf8();
        qsizetype done = 0;
        while (done < text.size()) {
            const ssize_t n = ::write(channel[1], text.constData() + done, static_cast<size_t>(text.size() - done));
            if (n <= 0)
                break;
            done += n;
        }
        ::_exit(0);
    }
    ::close(channel[1]);
    QByteArray text;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = ::read(channel[0], buffer, sizeof buffer)) > 0)
        text.append(buffer, n);
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return QStringLiteral("<the work as another user did not end normally: status %1>").arg(status);
    return QString::fromUtf8(text);
}

// Whether every folder above `path` lets others pass through it.
inline bool ReachableByOthers(const QString &path)
{
    for (QString folder = QFileInfo(path).absolutePath();; folder = QFileInfo(folder).path()) {
        struct stat info {};
        if (::stat(QFile::encodeName(folder).constData(), &info) != 0 || !(info.st_mode & S_IXOTH))
            return false;
        if (QFileInfo(folder).isRoot())
            return true;
    }
}

// The program at `program` where the ordinary user can start it. A clone in a folder
// that only the super-user may enter (root's home, 0700) keeps the built program out of
// that user's reach: then the program and its `default` folder are copied, once, into a
// temporary folder that anyone may enter, and the copy's path is returned.
inline QString ReachableProgram(const QString &program)
{
    if (::geteuid() != 0 || ReachableByOthers(program))
        return program;
    static QTemporaryDir copy;
    static const QString copied = [&] {
        const QString folder = copy.path();
        const QString target = folder + QStringLiteral("/") + QFileInfo(program).fileName();
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                          QFileDevice::ReadOther | QFileDevice::ExeOther);
        QFile::copy(program, target);
        const QString defaults = QFileInfo(program).absolutePath() + QStringLiteral("/default");
        QDirIterator it(defaults, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString to = folder + QStringLiteral("/default/") + QDir(defaults).relativeFilePath(file);
            QDir().mkpath(QFileInfo(to).absolutePath());
            QFile::copy(file, to);
        }
        // what another user reads and runs
        QDirIterator all(folder, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (all.hasNext()) {
            const QString path = all.next();
            ::chmod(QFile::encodeName(path).constData(), QFileInfo(path).isDir() || path == target ? 0755 : 0644);
        }
        return target;
    }();
    return copied;
}

} // namespace otheruser
