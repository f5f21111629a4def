#include "trade/document_controller.h"

#include <utility>

#include "core/positional_text.h"
#include "platform/prompter.h"

namespace hal {

DocumentController::DocumentController(DocumentKind kind, DocumentScreen screen, Prompter& prompter)
    : kind_(std::move(kind)), screen_(std::move(screen)), prompter_(prompter) {}

DocumentController::~DocumentController() {
    for (const auto& f : gone_) f();
}

void DocumentController::setMode(DocMode mode) {
    mode_ = mode;
    screen_.applyMode(mode, numberEnabled());
}

WriteResult DocumentController::proposePrefix() {
    WriteResult told;
    screen_.setPrefix(kind_.proposedPrefix(told));
    return told;
}

WriteResult DocumentController::prefixLeft() {
    WriteResult told;
    if (entering() || asking_) return told;
    series_.clear();
    const long long no = kind_.nextNumber(screen_.prefix(), told);
    if (no > 0) screen_.setNumber(QString::number(no));
    return told;
}

void DocumentController::numberLeft() {
    if (entering() || asking_) return;
    const QString typed = screen_.number().trimmed();
    refusedNumber_.clear();
    if (typed.isEmpty()) {
        screen_.setPrefix(QString());
        screen_.numberEmptied();
        return;
    }
    // The number is read as the old Val read it ("12/3" is 12); a number
    // with a fraction names no document.
    const double value = postext::valueOf(typed);
    const long long whole = static_cast<long long>(value);
    WriteResult told;
    const long long found =
        value == static_cast<double>(whole) ? kind_.find(screen_.prefix(), whole, told) : 0;
    told.show(prompter_);
    if (found > 0) {
        if (found != screen_.shown()) show(found);
        return;
    }
    if (screen_.newRefused && screen_.newRefused()) return;
    if (kind_.numberTaken && value == static_cast<double>(whole)) {
        WriteResult taken;
        const bool held = kind_.numberTaken(screen_.prefix(), whole, taken);
        taken.show(prompter_);
        if (held) return;
    }
    if (kind_.asksToAdd) {
        // The question moves the focus, which must not look the number up
        // again.
        asking_ = true;
        const bool add = prompter_.message(kind_.addQuestion, kind_.addTitle, MsgIcon::Question,
                                           MsgButtons::YesNo) == MsgAnswer::Yes;
        asking_ = false;
        if (!add) {
            refusedNumber_ = typed;
            screen_.addDeclined();
            return;
        }
    }
    beginNew();
}

void DocumentController::beginNew() {
    series_.clear();
    screen_.beginNew(screen_.prefix(), screen_.number().trimmed());
}

void DocumentController::newDocument() {
    prefixLeft().show(prompter_);
    numberLeft();
}

// "No records" and the end messages are told here, before the fields are
// cleared or the document stepped to is shown (whose load may tell too).
void DocumentController::walk(bool next) {
    if (!kind_.series) return;  // a kind without a series
    // Its messages take the focus from the boxes too.
    const bool was = asking_;
    asking_ = true;
    walking_ = true;
    walkOn(next);
    walking_ = false;
    asking_ = was;
}

void DocumentController::walkOn(bool next) {
    const bool read = series_.isEmpty();
    if (read) {
        seriesPrefix_ = screen_.prefix();
        series_ = kind_.series(seriesPrefix_);
        standsOn_ = series_.value(0);
        if (series_.isEmpty()) {
            prompter_.message(QStringLiteral("No records"), kind_.noRecordsTitle,
                              kind_.noRecordsIcon);
            screen_.seriesEmpty();
            if (!next && screen_.seriesEmptyGoingBack) screen_.seriesEmptyGoingBack();
            return;
        }
    }
    // The step goes from the document shown; when that is none of the
    // series (the window was cleared by a delete), from where the series
    // stands.
    int at = int(series_.indexOf(screen_.shown()));
    if (at < 0 && !read) at = int(series_.indexOf(standsOn_));
    long long step = 0;
    QString end;
    const bool leaves = next ? at + 1 >= series_.size() : at <= 0;
    if (read && (at < 0 || leaves)) {
        // A series just read starts at its first document when the step
        // finds nothing to step from, or leaves it.
        step = series_.first();
    } else if (next && leaves) {
        step = series_.last();
        end = kind_.lastOfSeries;
    } else if (!next && leaves) {
        step = series_.first();
        end = kind_.firstOfSeries;
    } else {
        step = series_.value(at + (next ? 1 : -1));
    }
    if (!end.isEmpty()) prompter_.message(end, kAppTitle, MsgIcon::Information);
    // Showing a document may close the series; the walk keeps it open.
    const QList<long long> kept = series_;
    const QString keptPrefix = seriesPrefix_;
    show(step);
    series_ = kept;
    seriesPrefix_ = keptPrefix;
    standsOn_ = step;
}

void DocumentController::show(long long id) {
    // Showing moves the focus (a box emptied, fields locked): what the boxes
    // do on leaving does not run meanwhile.
    const bool was = asking_;
    asking_ = true;
    screen_.show(id);
    asking_ = was;
}

void DocumentController::readSeriesAgain() {
    if (series_.isEmpty()) return;
    series_ = kind_.series(seriesPrefix_);
    standsOn_ = series_.value(0);
}

void DocumentController::forget(long long) {
    readSeriesAgain();
}

void DocumentController::saved(const QString& prefix, long long number) {
    screen_.setNumber(QString::number(number));
    if (!screen_.tellSaved) return;
    const QString taken = prefix.trimmed().isEmpty()
                              ? QString::number(number)
                              : prefix.trimmed() + QLatin1Char(' ') + QString::number(number);
    screen_.tellSaved(kind_.caption.isEmpty()
                          ? QStringLiteral("Saved as %1.").arg(taken)
                          : QStringLiteral("%1 saved as %2.").arg(kind_.caption, taken));
}

void DocumentController::find() {
    // The picker takes the focus from the boxes: they look nothing up.
    const bool was = asking_;
    asking_ = true;
    const long long chosen = screen_.pick();
    asking_ = was;
    if (chosen > 0) {
        series_.clear();
        show(chosen);
    } else if (screen_.shown() == 0 && screen_.nonePicked) {
        screen_.nonePicked();
    }
}

bool DocumentController::edit(WriteResult& told, bool* consumed) {
    const long long id = screen_.shown();
    if (kind_.mayEdit && !kind_.mayEdit(id, told)) return false;
    series_.clear();
    setMode(DocMode::Edit);
    if (consumed) *consumed = kind_.consumed && kind_.consumed(id, told);
    return true;
}

bool DocumentController::remove() {
    if (kind_.password && !kind_.password()) return false;
    const long long id = screen_.shown();
    if (kind_.mayDelete) {
        WriteResult told;
        const bool allowed = kind_.mayDelete(id, told);
        told.show(prompter_);
        if (!allowed) return false;
    }
    if (prompter_.message(kind_.deleteQuestion, kind_.deleteTitle, MsgIcon::Question,
                          kind_.deleteDefaultsToNo ? MsgButtons::YesNoDefaultNo
                                                   : MsgButtons::YesNo) != MsgAnswer::Yes)
        return false;
    WriteResult told;
    const bool erased = kind_.erase(id, told);
    told.show(prompter_);
    if (!erased) return false;
    screen_.cleared();
    screen_.focusPrefix();
    readSeriesAgain();
    return true;
}

void DocumentController::cancel() {
    series_.clear();
    screen_.cleared();
    screen_.focusPrefix();
}

bool DocumentController::mayClose() {
    return kind_.closeQuestion.isEmpty() ||
           prompter_.message(kind_.closeQuestion, kind_.closeTitle, MsgIcon::Question,
                             kind_.closeDefaultsToNo ? MsgButtons::YesNoDefaultNo
                                                     : MsgButtons::YesNo) == MsgAnswer::Yes;
}

}  // namespace hal
