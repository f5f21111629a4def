// The entry window of a trade document (the sales invoice, the purchase
// bill) on the document frame and controller: what the two windows are
// alike.
//
// Adding a trade window:
// - It supplies its cells in the field catalogue (trade_fields_screen.h),
//   the names of its number fields, its load, its controller's kind, its
//   save, the commands it answers itself, its line grid's rules
//   (trade_line_rules_screen.h, a part of its own as trade_window_part_screen.h
//   makes one), and its model's side: the lines (count, one line shown), the
//   footer boxes' typing and the footer shown.
// - It gets: the frame with its commands wired to the controller, the end of
//   the load (screen keys, the close question, the idle mode), the grid's
//   checks and list editors, its header and footer placed, the keys of the
//   header and of the figure boxes, the fields a header of either kind
//   reads and shows alike, and the grid and footer refreshed from its model.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHash>
#include <QLineEdit>
#include <QList>
#include <QSet>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "links/link_sources.h"
#include "platform/document_frame.h"
#include "platform/entry_grid.h"
#include "platform/placed_fields.h"
#include "trade/document_controller.h"
#include "trade/trade_document_screen.h"
#include "trade/trade_fields_screen.h"
#include "trade/trade_line_rules_screen.h"

class QLabel;
class QRadioButton;

namespace hal {

class PartyFields;
class Prompter;
class Session;

class TradeWindow : public QWidget, protected TradeFields {
    Q_OBJECT
  public:
    ~TradeWindow() override;

    DocumentFrame* frame() const { return frame_; }
    EntryGrid* grid() const;
    // The saved document `spId` read and shown; false when it is not read.
    virtual bool showSaved(long long spId) = 0;

    long long lngTrnId = 0;  // SPId of the document on screen; 0 when none
    long long lngTemp = 0;   // the document shown last
    bool blnNewBill = false;

    // What the window's parts (its lines, its loaders of linked documents)
    // show through it.

    // The lines and the footer shown from the model.
    void refreshGrid();
    virtual int lineCount() const = 0;
    virtual void refreshLine(int row) = 0;
    virtual void refreshFooter(QWidget* keep = nullptr) = 0;

    void showAccount(QLineEdit* code, QComboBox* name, long long id);
    // The references drawn from linked documents that both kinds show in
    // the same boxes: the order, the LR, the vehicle, the job and the
    // colour; one not given leaves its box as it is.
    void showLinkedReferences(const LinkedReferences& h);
    // After lines were drawn from links: the stock box ticked and held when
    // the linked document moved the stock already (released otherwise), and
    // the model's tax choice.
    void showLinkedStock(bool stockMoved, bool vat);
    // The model's duty rate, lines and footer shown, an empty row last.
    void showDrawnLines(double dutyRate);

  protected:
    TradeWindow(Session& session, TradeForm form, QWidget* parent);

    // The frame with the window's command buttons.
    void makeFrame(const QList<DocCommandButton>& commands = DocumentFrame::defaultCommands());
    // The header, the footer and what else the window has, the frame's
    // commands answered (the window's own first, then Save and the
    // controller's), then the load.
    void build();
    virtual void buildHeader() = 0;
    virtual void buildFooter() = 0;
    virtual void buildMore() {}
    virtual void load() = 0;
    virtual void saveBill(bool print) = 0;
    virtual bool onCommand(DocCommand command) = 0;
    // The end of the load: the screen's keys, the kind's close question when
    // it holds unsaved work, no document.
    void finishLoad();

    // The header placed: the number fields (trade_document_screen.h) by the
    // window's names, then the window's fields of the catalogue. The footer
    // placed likewise; its fields by name.
    void placeHeader(const NumberFieldNames& names);
    QHash<QString, QWidget*> placeFooter();

    // The grid's checks go to the window's line `rules`, rows counted from
    // 1. Delete on a line the rules say is deletable (its code or name
    // cell), while a document is entered, asks first and removes it.
    void connectGridChecks(TradeLineRules& rules);
    // The footer's tax rates and the duty rate at 0.00, as a cleared
    // document shows them.
    void showNoRates();

    // The footer's figure boxes of the model: figures only, their keys
    // through the window's filter, each typed and left through
    // `footerTyped` and `footerLeft`.
    void connectFigureBox(QLineEdit* box);
    virtual void footerTyped(QLineEdit* box) = 0;
    virtual void footerLeft(QLineEdit* box) = 0;

    // The parts of the standard binding (document_controller_screen.h) that
    // every trade window gives alike: the document shown and its showing,
    // the clearing (the fields, then the window's `clearDocument`), Cancel
    // (the fields cleared and locked, then `clearDocument`, no document) and
    // the fields unlocked for a new document. `next` takes the focus after
    // the number.
    DocumentWindowParts documentParts(QWidget* next);
    virtual long long shownId() const = 0;
    // The window's own clearing: its model, its state and its defaults.
    virtual void clearDocument() = 0;
    // After a save: the series closed, the number the save took told, the
    // fields cleared and locked, the saved document `spId` shown and the
    // prefix taking the focus.
    void showSavedDocument(const QString& prefix, long long number, long long spId);

    // A saved document just read into the model shown: the one shown last,
    // not new; its header by `showHeader`, then its lines and footer.
    void showLoaded(long long spId, const std::function<void()>& showHeader);

    // The header's keys (trade_document_screen.h's headerKey), then those of
    // a figure box (the model's, the charges, the rounding and the duty
    // rate): `footerKey` answers a model box's key by the model's rules
    // (nothing: read on). Enter on the grid outside an editor goes to
    // `gridEnter`.
    bool eventFilter(QObject* watched, QEvent* event) override;
    virtual std::optional<bool> footerKey(QLineEdit* box, const TypedKey& key) = 0;
    virtual bool gridEnter() { return false; }

    // The fields the headers of both kinds keep alike, read into and shown
    // from a document's header.
    template <class Header>
    void readCommonHeader(Header& h) const;
    template <class Header>
    void showCommonHeader(const Header& h);
    long long tagOf(const QWidget* w) const;
    // A reference (a number and its date) from and into its pair of boxes.
    static void readReference(QString& number, QDate& date, const QLineEdit* box,
                              const QDateEdit* dateBox);
    static void showReference(const QString& number, const QDate& date, QLineEdit* box,
                              QDateEdit* dateBox);

    // C.S.T. chosen in place of VAT: the clerk told that TOT and surcharge
    // go to zero; the C.S.T. rate of `prdId` (the first line's product) on
    // `base` at the document's date, a failed read said.
    double cstChosen(long long prdId, double base);

    Session& session_;
    Prompter& prompter_;
    DocumentFrame* frame_ = nullptr;
    std::unique_ptr<PartyFields> partyFields_;
    std::unique_ptr<DocumentController> doc_;  // numbering, series, guards, modes

    const TradeForm form_;
    QSet<QLineEdit*> modelBoxes_;  // the footer's figure boxes of the model

  private:
    TradeLineRules* lineRules_ = nullptr;
    bool figureBox(QLineEdit* box) const;
    void deleteLine(int gridRow);
    void showCommonFields(const QString& prefix, const QString& number, long long partyId,
                          long long exGoodId, const QString& job, const QString& colour,
                          const QString& chapterHead, const QString& destination,
                          const QString& vehNo, int sTaxType, bool noStock);
};

template <class Header>
void TradeWindow::readCommonHeader(Header& h) const {
    h.docPref = TxtDocPrefix->text();
    h.docNo = TxtDocNo->text();
    h.docDate = DTPDate->date();
    h.dueDate = DTPDueDate->date();
    h.dueDays = TxtDueDays->text();
    h.partyId = tagOf(TxtParty);
    h.exGoodId = tagOf(CboExGood);
    h.jobName = TxtJW->text();
    h.colour = TxtColor->text();
    h.chapterHead = cmbChptNo->currentText();
    h.destination = TxtDestination->text();
    h.vehNo = txtVehNo->text();
    h.sTaxType = CmbSTaxType->currentData().toInt();
    h.noStock = ChkUpStk->isChecked();
}

// The dates and due days are the window's own: each has its own rules on
// them.
template <class Header>
void TradeWindow::showCommonHeader(const Header& h) {
    showCommonFields(h.docPref, h.docNo, h.partyId, h.exGoodId, h.jobName, h.colour, h.chapterHead,
                     h.destination, h.vehNo, h.sTaxType, h.noStock);
}

// The figure boxes of the footer that both kinds name alike, each with its
// model's box of the same name; `more` the window's own.
template <class Box>
QHash<QLineEdit*, Box> namedFooterBoxes(const QHash<QString, QWidget*>& placed,
                                        const QList<std::pair<const char*, Box>>& more = {}) {
    QList<std::pair<const char*, Box>> names = {
        {"TxtDiscRate", Box::DiscRate},       {"TxtDiscVal", Box::DiscVal},
        {"txtPackRate", Box::PackRate},       {"txtPackVal", Box::PackVal},
        {"TxtETRate", Box::ETRate},           {"TxtETVal", Box::ETVal},
        {"TxtSTaxRate", Box::STaxRate},       {"TxtSTaxVal", Box::STaxVal},
        {"TxtAORate", Box::AORate},           {"TxtAOVal", Box::AOVal},
        {"txtSurRate", Box::SurRate},         {"txtSurVal", Box::SurVal},
        {"txtTOTRate", Box::TOTRate},         {"txtTOTVal", Box::TOTVal},
        {"txtLessOthRate", Box::LessOthRate}, {"txtLessOthVal", Box::LessOthVal},
    };
    names += more;
    QHash<QLineEdit*, Box> boxes;
    for (const auto& [name, box] : names)
        boxes.insert(qobject_cast<QLineEdit*>(placed.value(QString::fromLatin1(name))), box);
    return boxes;
}

}  // namespace hal
