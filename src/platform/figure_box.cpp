#include "platform/figure_box.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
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
        return isFigureText(input, negative_, grouped_) ? Acceptable : Invalid;
    }

  private:
    bool negative_;
    bool grouped_;
};

// Paste checked before the box takes it, so that a text that is no figure
// is refused with a word, not silently.
class FigurePaste : public QObject {
  public:
    FigurePaste(QLineEdit* box, bool mayBeNegative, bool grouped)
        : QObject(box), box_(box), negative_(mayBeNegative), grouped_(grouped) {}

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
            paste();
            return true;
        }
        if (event->type() == QEvent::ContextMenu) {
            QMenu* menu = box_->createStandardContextMenu();
            // The menu's Paste is the entry that shows the paste key.
            const QString pasteKey =
                QLatin1Char('\t') +
                QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
            for (QAction* p : menu->actions())
                if (p->text().endsWith(pasteKey)) {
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
    void paste() {
        if (box_->isReadOnly()) return;
        const QString pasted = QApplication::clipboard()->text().trimmed();
        QString text = box_->text();
        const int from = box_->hasSelectedText() ? box_->selectionStart() : box_->cursorPosition();
        text.replace(from, box_->selectedText().size(), pasted);
        if (!isFigureText(text, negative_, grouped_)) {
            appPrompter().message(QStringLiteral("The pasted text is not a number."),
                                  kTitleValidation, MsgIcon::Exclamation, MsgButtons::Ok);
            box_->setFocus();
            return;
        }
        box_->insert(pasted);
    }

    QLineEdit* box_;
    bool negative_;
    bool grouped_;
};

}  // namespace

void figureBox(QLineEdit* box, bool mayBeNegative) {
    figureBox(box, mayBeNegative, mayBeNegative);
}

void figureBox(QLineEdit* box, bool mayBeNegative, bool pastedMayBeNegative, bool grouped) {
    box->setValidator(new FigureValidator(mayBeNegative, grouped, box));
    box->installEventFilter(new FigurePaste(box, pastedMayBeNegative, grouped));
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
