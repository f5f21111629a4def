// What the stock-note windows (receipt notes, challans, dispatch notes)
// share: their document frame, the extra-field grid, the refusal of a check
// before the save, the parts they hand the document controller, the
// proposed prefix of an empty window, the header boxes shown and read, the
// lines loaded from links and the stock a note may issue.
#pragma once

#include <QDateEdit>
#include <QLineEdit>
#include <QList>
#include <functional>
#include <memory>
#include <optional>

#include "inventory/challan_links.h"
#include "inventory/goods_note_lookups.h"
#include "links/link_pickers_screen.h"
#include "platform/document_frame.h"
#include "platform/entry_grid.h"
#include "trade/document_controller.h"
#include "trade/document_controller_screen.h"

#include <QWidget>

// The controls the stock-note windows hold.
class QComboBox;
class QKeyEvent;
class QLabel;
class QPushButton;

class QEvent;

namespace hal {

class PartyFields;
class Prompter;
class Session;

// The extra-field grid of a goods note's window ("Sr.", "Field Name",
// "Field Value", "Field Id", "Valid"): only the value takes keys, as the
// field's validity code allows, and Enter checks it.
void setUpExtraGrid(EntryGrid* grid, Prompter& prompter);
// The fields with their values into the grid, one row each.
void showExtraFieldRows(EntryGrid* grid, const QList<inventory::GoodsExtraField>& fields);
// The extra fields of the note `spId` of `docId` (0: those of a new note)
// in the grid, its editor closed first.
void showNoteExtraFields(Session& session, EntryGrid* grid, int docId, long long spId);
// The fields with the values typed.
QList<inventory::GoodsExtraField> extraFieldValues(const EntryGrid* grid);
// A check's refusal before the save of a stock document: its message, then
// the focus on its control and the cursor on its row, in the value column
// of the extra fields ("fgExtra") and in `lineColumn` of the lines.
void showStockRefusal(QWidget* window, Prompter& prompter, const Refusal& refusal,
                      int lineColumn = 1);
// The parts every stock note window hands the document controller: a new
// note unlocks the fields, "No" and Search put the stored number of the note
// shown back, the saved notes of `docId` picked; the window adds its own.
DocumentWindowParts stockNoteParts(Session& session, Prompter& prompter, int docId, QWidget* window,
                                   DocumentFrame* frame, QLineEdit* prefix, QLineEdit* number,
                                   QWidget* date, std::function<long long()> shown);
// What a note window (receipt, challan, dispatch) adds of its own: the note
// it shows and its mark of a new note, how it shows a note, empties its form
// (after the fields), cancels and shows its mode.
struct StockNoteWindow {
    const long long* shownId = nullptr;
    bool* newDoc = nullptr;
    std::function<void(long long id)> show;
    std::function<void()> clearForm;
    std::function<void()> cancel;
    std::function<void(DocMode)> modeShown;
};
DocumentWindowParts stockNoteParts(Session& session, Prompter& prompter, int docId, QWidget* window,
                                   DocumentFrame* frame, QLineEdit* prefix, QLineEdit* number,
                                   QWidget* date, const StockNoteWindow& own);

// The emptied window's prefix: the one proposed for a new note of `docId`;
// the prefix and number boxes open for a number.
void showProposedPrefix(Session& session, Prompter& prompter, int docId, QLineEdit* prefix,
                        QLineEdit* number);

// The header boxes of a note window: the number, date and party (the
// department's code and list where it names one), the references of the
// shipment; a window leaves out (nullptr) the boxes it has not.
struct StockNoteBoxes {
    QLineEdit *prefix = nullptr, *number = nullptr;
    QDateEdit* date = nullptr;
    QLineEdit* party = nullptr;
    QComboBox* partyList = nullptr;
    QLineEdit *orderNo = nullptr, *billNo = nullptr, *dcNo = nullptr, *lrNo = nullptr,
              *vehNo = nullptr, *transport = nullptr;
    QDateEdit *orderDate = nullptr, *billDate = nullptr, *dcDate = nullptr, *lrDate = nullptr;
};

// The shipment's references in the boxes (what a link load found of its
// source's header, or a saved note's); a reference not given leaves its box
// as it was, and so does an empty date.
void showShipment(const inventory::ChallanLinkHeader& header, const StockNoteBoxes& boxes);

// A cleared note names no party: the party box's id goes with its text,
// so that a note begun after another was shown cannot take its party.
void forgetNoteParty(const StockNoteBoxes& boxes);

// A saved note's number, date and party in the boxes: the party's code with
// its id as the box's tag, and its entry of the list (a party no longer in
// the list selects none); `storedName`, where given, is shown in the list
// instead.
void showSavedNoteHead(const StockNoteBoxes& boxes, const QString& docPref, long long docNo,
                       const QDate& docDate, const QString& partyCode, long long partyId,
                       const std::optional<QString>& storedName = std::nullopt);

// The header as typed into the boxes (a receipt note's, challan's or
// dispatch note's typed header); the fields of a box left out keep their
// defaults.
template <class Typed>
void readStockNoteBoxes(const StockNoteBoxes& b, Typed& t) {
    t.docPref = b.prefix->text();
    t.docNo = b.number->text();
    t.docDate = b.date->date();
    t.partyId = b.party->property("tag").toLongLong();
    t.orderNo = b.orderNo->text();
    t.orderDate = b.orderDate->date();
    if (b.billNo) t.billNo = b.billNo->text();
    if (b.billDate) t.billDate = b.billDate->date();
    if constexpr (requires { t.dcNo; }) {
        if (b.dcNo) t.dcNo = b.dcNo->text();
        if (b.dcDate) t.dcDate = b.dcDate->date();
    }
    t.lrNo = b.lrNo->text();
    t.lrDate = b.lrDate->date();
    t.vehNo = b.vehNo->text();
    t.transport = b.transport->text();
}

// A key pressed in a box of a note window's header: the number box takes
// only what `keys` allow (the digits, or the figures of a number such as
// "12/3", looked up as 12), the other boxes the header's keys. Nothing when
// the key is not theirs to answer.
enum class NumberKeys { Digits, Figures };
std::optional<bool> noteHeaderKey(QObject* watched, QEvent* event, const QLineEdit* number,
                                  NumberKeys keys);

// How the lines of the note in a window came: made from links (status "2")
// or typed ("1"), the link definition they came through, and whether the
// link picker's last run brought lines in.
struct NoteLink {
    QString status = QStringLiteral("1");
    long long defId = 0;
    bool loaded = false;
};

// "Load From Lin&k" of a note window: the link picker for the party whose
// code `party` holds, for a note of `date`; the window's ShowGrid takes the
// picker's lines (takeLinkedLines). When lines came in, the note is made from
// links (and its line model's `linesLinked` set), the window takes
// `linkedCaption`, the boxes of `locked` (the date and the party) stay locked
// and `focusLoaded` (where given) takes the focus; then, unless no party was
// named or `focusAfterLoaded` is false and lines came in, `focusAfter`. A run
// that loads no line keeps the definition of an earlier one.
struct NoteLinkLoad {
    QLineEdit* party = nullptr;
    QDate date;
    QList<QWidget*> locked;
    QString linkedCaption;
    QWidget* focusLoaded = nullptr;
    QWidget* focusAfter = nullptr;
    bool focusAfterLoaded = true;  // false: loaded lines keep the focus in `focusLoaded`
};
void loadNoteFromLinks(Session& session, Prompter& prompter, QWidget* window,
                       LinkLinesReceiver* receiver, int docId, const NoteLinkLoad& load,
                       NoteLink& link, bool& linesLinked);
// The picker's lines in the line model (`count` of them) with the header of
// their source: with any, the run has loaded lines, the model's lines are
// linked and the boxes show what was found.
void takeLinkedLines(int count, const inventory::ChallanLinkHeader& header,
                     const StockNoteBoxes& boxes, NoteLink& link, bool& linesLinked);

// The stock a challan or dispatch note may issue of a product on the date
// of `date`: an edited note's own saved issue counts as stock it may issue
// (the note shown is `*shownId`, a new one when `*newDoc`). What the read did
// without is told.
std::function<double(long long prdId)> noteClosingStock(Session& session, Prompter& prompter,
                                                        const QDateEdit* date, const bool* newDoc,
                                                        const long long* shownId);

// The window named `formName` with its caption and starting size, holding
// the document frame: the shared commands, Print named `printName` and, when
// `closeName` is given, Close named so. The bar stands in `barOrder` where
// the window gives one, the commands it leaves out after them.
DocumentFrame* placeNoteFrame(QWidget* window, const QString& formName, const QString& caption,
                              int widthTwips, int heightTwips, const QString& printName,
                              const QString& closeName = {},
                              const QList<DocCommand>& barOrder = {});
// "Load From Lin&k" (CmdLink) among the frame's own commands.
QPushButton* addLinkCommand(QWidget* window, DocumentFrame* frame);

// What a note window (receipt note, challan, dispatch note) is on the
// document frame: the frame with Print, the kind's document controller, the
// header's boxes the binding shows and reads, the note shown and the mark
// of a new one, how its lines came, the keys of the number boxes, the saved
// number put back, and Edit, Print and Delete of the note shown. Each
// window adds its kind's boxes, lines and rules.
class NoteWindow : public QWidget, public LinkLinesReceiver {
    Q_OBJECT

  protected:
    // Declared first: the boxes' names below refer into it.
    StockNoteBoxes boxes_;

  public:
    ~NoteWindow() override;

    // The header's boxes every note window names alike.
    QLineEdit*& TxtDocPrefix = boxes_.prefix;
    QLineEdit*& TxtDocNo = boxes_.number;
    QDateEdit*& DTPDate = boxes_.date;
    QLineEdit*& TxtParty = boxes_.party;
    QComboBox*& CboParty = boxes_.partyList;
    QLineEdit*& TxtOrderNo = boxes_.orderNo;
    QDateEdit*& DTPOrderDate = boxes_.orderDate;
    QLineEdit*& txtLRNo = boxes_.lrNo;
    QDateEdit*& DTPLRDate = boxes_.lrDate;
    QLineEdit*& txtVehNo = boxes_.vehNo;

    DocumentFrame* frame() const { return frame_; }
    EntryGrid* Fg() const { return frame_->grid(); }
    DocumentController& controller() { return *doc_; }
    long long lngTrnId() const { return lngTrnId_; }
    bool blnNewDoc() const { return blnNewDoc_; }

  protected:
    // The window named `formName` with its caption and starting height, on
    // its frame (placeNoteFrame); its number takes `numberKeys`.
    NoteWindow(Session& session, const QString& formName, const QString& caption, int heightTwips,
               const QString& printName, const QString& closeName, NumberKeys numberKeys,
               QWidget* parent, const QList<DocCommand>& barOrder = {});
    // The frame's commands answered: first by onCommand, then Save and Save
    // and Print by `save` and the others by the controller.
    void bindCommands(std::function<void(bool print)> save);
    // The commands, the screen's keys and the close question: the last of
    // the window's making.
    void finishWindow(std::function<void(bool print)> save);

    // The kind of the note shown.
    virtual int docId() const = 0;
    // Edit of the note shown, as far as the window allows it.
    virtual void edit() = 0;
    // The commands the window answers itself: Edit, Print, and Delete after
    // the saved number is put back; false for the others.
    virtual bool onCommand(DocCommand command);
    void print();
    void showStoredNumber();
    bool eventFilter(QObject* watched, QEvent* event) override;

    Session& session_;
    Prompter& prompter_;
    DocumentFrame* frame_ = nullptr;
    std::unique_ptr<DocumentController> doc_;
    std::unique_ptr<PartyFields> partyFields_;
    long long lngTrnId_ = 0;
    bool blnNewDoc_ = false;
    NoteLink link_;

  private:
    NumberKeys numberKeys_;
};

}  // namespace hal
