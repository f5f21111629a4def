/*
 * Runs a test body in a forked child and brings its outcome back through a pipe and the exit code.
 * The mount and permission helpers act on the calling process, so the body calls them inside the
 * child, apart from makeFolderWritableAgain. A CannotRun they throw is caught in runInChild and
 * reaches the parent as the reason in ChildRun, not as a failure.
 */
#include "own_mounts.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace hal::test {

namespace {

// Differs from 0 (passed) and 1 (failures), so the parent knows whether the text is a reason or a
// failure list.
constexpr int kCannotRunExit = 77;

QString lastSystemError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

void writeFileOrThrow(const char* path, const QByteArray& text) {
    const int fd = ::open(path, O_WRONLY);
    // The kernel takes an id map in a single write, so a short write counts as failure and is not
    // continued.
    const bool ok = fd >= 0 && ::write(fd, text.constData(), size_t(text.size())) == text.size();
    // Read before close, which may change errno.
    const QString why = lastSystemError();
    if (fd >= 0) ::close(fd);
    if (!ok) throw CannotRun{QString::fromLatin1(path) + QStringLiteral(": ") + why};
}

void writeAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n <= 0) return;
        done += n;
    }
}

// The folder and its files (not those of its sub folders) get `add` or lose
// `drop` from their permissions.
void changePermissions(const QString& folder, QFile::Permissions add, QFile::Permissions drop) {
    QDirIterator files(folder, QDir::Files | QDir::Hidden);
    while (files.hasNext()) {
        const QString f = files.next();
        // `drop` is applied last, so a permission in both sets ends up removed.
        QFile::setPermissions(f, (QFile::permissions(f) | add) & ~drop);
    }
    QFile::setPermissions(folder, (QFile::permissions(folder) | add) & ~drop);
}

}  // namespace

ChildRun runInChild(const std::function<QStringList()>& body) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return {QStringLiteral("no pipe: ") + lastSystemError(), {}};
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        return {QStringLiteral("no child process: ") + lastSystemError(), {}};
    }
    if (pid == 0) {
        ::close(pipeFds[0]);
        int code = 0;
        QByteArray told;
        try {
            const QStringList failures = body();
            told = failures.join(QLatin1Char('\n')).toUtf8();
            code = failures.isEmpty() ? 0 : 1;
        } catch (const CannotRun& c) {
            told = c.why.toUtf8();
            code = kCannotRunExit;
        } catch (...) {
            // Nothing may unwind past this point, or the child would carry on running the parent's
            // test program.
            told = "the child ended with an exception";
            code = 1;
        }
        // Sent before _exit, which skips the exit handlers and buffered output the child inherited
        // from the parent.
        writeAll(pipeFds[1], told);
        ::_exit(code);
    }
    ::close(pipeFds[1]);
    QByteArray told;
    char buffer[4096];
    // The pipe is drained before waitpid: a child with more text than the pipe holds would block
    // in write and never exit. The read returns 0 once the child's write end is closed.
    for (;;) {
        const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
        if (n > 0) {
            told.append(buffer, n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        break;
    }
    ::close(pipeFds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    const QString text = QString::fromUtf8(told);
    if (WIFEXITED(status) && WEXITSTATUS(status) == kCannotRunExit) return {text, {}};
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {};
    if (WIFSIGNALED(status))
        return {{}, {QStringLiteral("the child ended by signal %1").arg(WTERMSIG(status))}};
    // One failure per line, so "a\nb" gives two. Empty text still splits into one empty entry, so
    // a nonzero exit never looks like a pass.
    return {{}, text.split(QLatin1Char('\n'))};
}

void ownMountNamespace() {
    if (::unshare(CLONE_NEWNS) != 0) {
        // Not allowed to mount here (no root, or root without the right to
        // mount): a user namespace of its own, where this user is root.
        const QByteArray uid = QByteArray::number(uint(::geteuid()));
        // Both ids are read before unshare; in the new user namespace they show as the overflow id
        // until the maps are written.
        const QByteArray gid = QByteArray::number(uint(::getegid()));
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            throw CannotRun{QStringLiteral("no mount namespace of its own: ") + lastSystemError()};
        // Without this an unprivileged process may not write gid_map.
        writeFileOrThrow("/proc/self/setgroups", "deny");
        // Inside id, outside id, count: user 1000 gives "0 1000 1", which makes it root in the
        // namespace.
        writeFileOrThrow("/proc/self/uid_map", "0 " + uid + " 1");
        writeFileOrThrow("/proc/self/gid_map", "0 " + gid + " 1");
    }
    // What is mounted from here on stays in this namespace.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        throw CannotRun{QStringLiteral("mounts not made private: ") + lastSystemError()};
}

void mountSmallDisk(const QString& folder, long long bytes) {
    ownMountNamespace();
    // tmpfs rounds the size up to whole pages: 100000 bytes become 102400 with 4096-byte pages.
    const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0755";
    if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options.constData()) !=
        0)
        throw CannotRun{QStringLiteral("no small file system: ") + lastSystemError()};
}

QString makeFolderReadOnly(const QString& folder) {
    const QByteArray path = QFile::encodeName(folder);
    try {
        ownMountNamespace();
        // Two steps, because a new bind mount ignores the read-only flag; only the remount applies
        // it.
        if (::mount(path.constData(), path.constData(), nullptr, MS_BIND, nullptr) != 0 ||
            ::mount(nullptr, path.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY,
                    nullptr) != 0)
            throw CannotRun{lastSystemError()};
        return QStringLiteral("a read-only bind mount");
    } catch (const CannotRun&) {
    }
    if (::geteuid() == 0) {
        // Root writes into any folder: the child becomes nobody, to whom
        // root's folder is read-only. Every folder above it must let nobody
        // through.
        for (QDir up(folder); !up.isRoot(); up.cdUp())
            QFile::setPermissions(up.path(), QFile::permissions(up.path()) | QFile::ExeOther);
        changePermissions(folder, QFile::ReadOther | QFile::ExeOther, {});
        // The group goes first: after setuid the process no longer has the right to change it.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            throw CannotRun{QStringLiteral("cannot become an unprivileged user: ") +
                            lastSystemError()};
        return QStringLiteral("an unprivileged user");
    }
    changePermissions(folder, {},
                      QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther);
    return QStringLiteral("a folder without write permission");
}

void makeFolderWritableAgain(const QString& folder) {
    // Only the owner's write permission comes back; that of group and others stays as it is.
    changePermissions(folder, QFile::WriteOwner | QFile::WriteUser, {});
}

}  // namespace hal::test
