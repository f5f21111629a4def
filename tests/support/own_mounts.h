// Data folders a test cannot have on the machine's own disk: one that cannot
// be written and one on a small disk. The test's body runs in a child
// process with a mount namespace of its own (as root, or as root of a user
// namespace of its own), so that nothing it mounts is seen outside it and
// nothing stays mounted when it ends.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace hal::test {

// What a body run in a child process came to.
struct ChildRun {
    QString cannot;        // why the machine could not run it; empty when it ran
    QStringList failures;  // what the body found wrong; empty when it passed
};

// Runs body in a child process made by fork. The body returns its failures
// (empty when all was as expected), or throws CannotRun when the machine
// lacks what it needs. Close the connections to the files the body uses
// first: a child must not share an open SQLite file with its parent.
struct CannotRun {
    QString why;
};
ChildRun runInChild(const std::function<QStringList()>& body);

// In the child: a mount namespace of its own, whose mounts are private.
// Throws CannotRun when the machine allows none.
void ownMountNamespace();

// In the child: the folder (empty) becomes a file system of `bytes` bytes
// (tmpfs), so that writes into it fail with "no space left" past that.
void mountSmallDisk(const QString& folder, long long bytes);

// In the child: the folder cannot be written: a read-only bind mount of
// itself where the machine allows a mount namespace; else, as root (which
// writes anywhere), the child becomes an unprivileged user and the folder
// belongs to root; else the folder and its files lose their write
// permissions. Returns how.
QString makeFolderReadOnly(const QString& folder);
// In the parent, after such a child: the folder and its files may be
// written (and removed) again.
void makeFolderWritableAgain(const QString& folder);

}  // namespace hal::test
