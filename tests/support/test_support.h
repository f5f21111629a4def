// Shared test fixtures: a temporary data folder, a scripted prompter installed
// as the program's prompter, and sessions on that folder.
#pragma once

#include <QCoreApplication>
#include <QTemporaryDir>
#include <memory>

#include "core/session.h"
#include "platform/prompter.h"

namespace hal::test {

// Makes sure a QCoreApplication exists (Qt SQL needs one for its drivers).
void ensureApplication();

// A temporary data folder with a scripted prompter installed for its lifetime.
class TempData {
  public:
    TempData();
    ~TempData();
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }
    ScriptedPrompter& prompter() { return prompter_; }
    // A new session on this folder with InitGlobals already run.
    std::unique_ptr<Session> newSession() const;

  private:
    QTemporaryDir dir_;
    ScriptedPrompter prompter_;
};

// While it lives, connections opened wait only briefly for another copy's
// lock (the program waits five seconds), so that a test that holds a lock on
// purpose sees the refusal at once.
class ShortBusyTimeout {
  public:
    explicit ShortBusyTimeout(int ms = 100);
    ~ShortBusyTimeout();
    ShortBusyTimeout(const ShortBusyTimeout&) = delete;
    ShortBusyTimeout& operator=(const ShortBusyTimeout&) = delete;

  private:
    int previous_;
};

// Lets the event loop run what is posted, deferred deletes included, so that
// a screen test sees a window's queued work done.
void settle(int rounds = 3);

}  // namespace hal::test
