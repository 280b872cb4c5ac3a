#pragma once

#include <QByteArray>
#include <QDirIterator>
#include <QFile>
#include <QString>

#include <functional>

#include <csignal>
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

} // namespace otheruser
