/*
 * Holds a line edit to a figure with two guards that share isFigureText. The validator silently
 * turns down an edit whose result is no figure; an event filter sees key presses and the context
 * menu before the box does, tries the change on a copy of the text and tells the clerk when it
 * fails. figureBox installs both and marks the box with properties, by which figureText later
 * decides whether commas must come out.
 */
#include "platform/figure_box.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpressionValidator>
#include <QValidator>

#include "platform/figures.h"
#include "platform/prompter.h"

namespace hal::kit {

namespace {

const char* const kFigureBox = "halFigureBox";
const char* const kGroupedFigureBox = "halGroupedFigureBox";

class FigureValidator : public QValidator {
  public:
    FigureValidator(bool mayBeNegative, bool grouped, QObject* parent)
        : QValidator(parent), negative_(mayBeNegative), grouped_(grouped) {}
    State validate(QString& input, int&) const override {
        // No Intermediate state is needed: isFigureText passes the beginnings of a figure, such as
        // a lone "-", so a figure can be typed key by key.
        return isFigureText(input, negative_, grouped_) ? Acceptable : Invalid;
    }

  private:
    bool negative_;
    bool grouped_;
};

// Paste checked before the box takes it, so that a text that is no figure
// is refused with a word, not silently; so is a typed point or slash (keys
// every figure box's keys take), or a minus or comma where the box takes
// them, that would make the text no figure.
class FigurePaste : public QObject {
  public:
    FigurePaste(QLineEdit* box, bool typedMayBeNegative, bool mayBeNegative, bool grouped)
        : QObject(box),
          box_(box),
          typedNegative_(typedMayBeNegative),
          negative_(mayBeNegative),
          grouped_(grouped) {}

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ContextMenu) return false;
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->matches(QKeySequence::Paste)) {
                paste();
                return true;
            }
            // A refused key is eaten here, so the box never handles it; other keys go on to the
            // box and its validator.
            return refusedKey(key);
        }
        if (event->type() == QEvent::ContextMenu) {
            QMenu* menu = box_->createStandardContextMenu();
            // The menu's Paste is the entry that shows the paste key.
            const QString pasteKey =
                QLatin1Char('\t') +
                QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
            for (QAction* p : menu->actions())
                if (p->text().endsWith(pasteKey)) {
                    // Qt's own connection must go first, or the entry would also paste straight
                    // into the box, past the check and its message.
                    p->disconnect();
                    connect(p, &QAction::triggered, this, &FigurePaste::paste);
                }
            menu->exec(static_cast<QContextMenuEvent*>(event)->globalPos());
            delete menu;
            return true;
        }
        return false;
    }

  private:
    // True, after telling the clerk, for a typed key that would make the
    // text no figure.
    bool refusedKey(const QKeyEvent* key) {
        const QString typed = key->text();
        if (typed.size() != 1 || box_->isReadOnly() ||
            (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            return false;
        const QChar c = typed.at(0);
        const bool told = c == QLatin1Char('.') || c == QLatin1Char('/') ||
                          (c == QLatin1Char('-') && typedNegative_) ||
                          (c == QLatin1Char(',') && grouped_);
        if (!told) return false;
        QString text = box_->text();
        const int from = box_->hasSelectedText() ? box_->selectionStart() : box_->cursorPosition();
        // Builds the text the key would give: a selection is replaced; with none the size is 0 and
        // the key goes in at the cursor. A point after "1.5" gives "1.5." and is refused; with
        // ".5" selected it gives "1." and passes.
        text.replace(from, box_->selectedText().size(), typed);
        if (isFigureText(text, typedNegative_, grouped_)) return false;
        appPrompter().message(QStringLiteral("\"") + text + QStringLiteral("\" is not a number."),
                              kTitleValidation, MsgIcon::Exclamation, MsgButtons::Ok);
        box_->setFocus();
        return true;
    }

    void paste() {
        if (box_->isReadOnly()) return;
        const QString pasted = QApplication::clipboard()->text().trimmed();
        QString text = box_->text();
        const int from = box_->hasSelectedText() ? box_->selectionStart() : box_->cursorPosition();
        text.replace(from, box_->selectedText().size(), pasted);
        // The whole result is checked, not the pasted part alone: "2.5" is a figure, yet pasted at
        // the end of "1.0" it makes "1.02.5".
        if (!isFigureText(text, negative_, grouped_)) {
            appPrompter().message(QStringLiteral("The pasted text is not a number."),
                                  kTitleValidation, MsgIcon::Exclamation, MsgButtons::Ok);
            box_->setFocus();
            return;
        }
        box_->insert(pasted);
    }

    QLineEdit* box_;
    bool typedNegative_;
    bool negative_;
    bool grouped_;
};

}  // namespace

void leadingNumberKeys(QLineEdit* box) {
    // The star lets the box be emptied. No property is set here, so this call does not make the
    // box count as a figure box.
    box->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[./0-9]*")), box));
}

void figureBox(QLineEdit* box, bool mayBeNegative) {
    figureBox(box, mayBeNegative, mayBeNegative);
}

void figureBox(QLineEdit* box, bool mayBeNegative, bool pastedMayBeNegative, bool grouped) {
    // Both objects are children of the box and go with it. Qt runs the filter installed last
    // first, so one added to the box after this call sees keys before FigurePaste does.
    box->setValidator(new FigureValidator(mayBeNegative, grouped, box));
    box->installEventFilter(new FigurePaste(box, mayBeNegative, pastedMayBeNegative, grouped));
    box->setProperty(kFigureBox, true);
    box->setProperty(kGroupedFigureBox, grouped);
}

void groupedFigureBox(QLineEdit* box, bool mayBeNegative) {
    figureBox(box, mayBeNegative, mayBeNegative, true);
}

bool isFigureBox(const QLineEdit* box) {
    return box && box->property(kFigureBox).toBool();
}

QString figureText(const QLineEdit* box) {
    if (!box) return {};
    return box->property(kGroupedFigureBox).toBool() ? ungroupedFigure(box->text()) : box->text();
}

double figureIn(const QLineEdit* box) {
    return figureText(box).toDouble();
}

}  // namespace hal::kit
