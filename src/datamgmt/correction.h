// What every data check shares: the progress it shows, the form in which it
// reports a failed statement, and the rule that one correction (a header
// with its lines and tie, an open item with what was set against it) is one
// transaction that is kept whole or rolled back whole.
#pragma once

#include <QString>
#include <functional>

#include "core/row_writer.h"
#include "platform/prompter.h"

namespace hal::datamgmt {

// The progress bar and information label of the screen that runs a check;
// the defaults show nothing.
class CheckProgress {
  public:
    virtual ~CheckProgress() = default;
    virtual void caption(const QString&) {}
    // Minimum 0, the given maximum, value 0: a step that walks rows.
    virtual void range(int) {}
    virtual void advance(int = 1) {}
};

// How a check words a failed statement.
struct FailureForm {
    QString label;  // "(Checking stock entries) "
    QString title = kTitleInformation;
    MsgIcon icon = MsgIcon::Information;
    // The bill-wise check's own form: description, CR, source, blank, number.
    bool sourceFirst = false;
    // The label and the description alone (no number, no source).
    bool descriptionOnly = false;
};
QString failureText(const FailureForm& form, const WriteResult& st);

// The failure as the check words it: its own report when it has one, else
// the check's form under the check's title and icon; `show` gives it.
WriteResult inForm(const FailureForm& form, WriteResult st);

// Runs `correct` in a transaction of its own on the store's file: committed
// when it succeeds, rolled back whole when a statement fails. The failure,
// in the check's form, is for the caller to show after the rollback (no
// message waits on an open transaction).
WriteResult runCorrection(RowWriter& store, const FailureForm& form,
                          const std::function<void(WriteResult&)>& correct);

// The ids of the rows a step examines, read before any correction; a failed
// read leaves `st` failed in the check's form.
QList<long long> idsOf(RowWriter& store, const QString& sql, const QVariantList& values,
                       const FailureForm& form, WriteResult& st);

}  // namespace hal::datamgmt
