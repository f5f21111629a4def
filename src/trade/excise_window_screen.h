// The entry window of an excise trading document (the purchase voucher, the
// sales invoice) on the document frame and controller, its lines an
// ExciseGridLines model: what the two windows are alike.
//
// Adding such a window:
// - It supplies its header and footer tables (into the fields kept here and
//   its own), its grid's design and lists, its kind's guards and delete, its
//   save and show, and its model and footer: the model's lines, the footer's
//   text of a field and its typing and leaving, the footer shown.
// - It gets: the frame with its commands wired to the controller, the load
//   (starting size, grid, lists, fields cleared and locked, no document),
//   the controller's window side (Cancel always at hand, New, the series,
//   find and the clearing), the header's keys, the footer's figure boxes,
//   the fields every such header reads and shows alike, a new document and
//   the way back to none, and the products and units typed into the lines.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "masters/product_lookup.h"
#include "platform/database.h"
#include "platform/document_frame.h"
#include "platform/entry_grid.h"
#include "platform/placed_fields.h"
#include "store/save_recipe.h"
#include "trade/document_controller.h"
#include "trade/excise_document.h"
#include "trade/excise_grid_screen.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;

namespace hal {

class ExciseGridLines;
class PartyFields;
class Prompter;
class Session;

class ExciseTradeWindow : public QWidget {
    Q_OBJECT
  public:
    // A field that loses the focus while the window goes checks nothing:
    // the model it would read is gone before the fields are.
    ~ExciseTradeWindow() override;

    DocumentFrame* frame() const { return frame_; }
    EntryGrid* grid() const { return frame_->grid(); }
    // The lines as the model holds them, into the grid.
    void refreshGrid();

    long long lngTrnId = 0;  // SPId of the document on screen; 0 = none
    bool blnNewDocument = false;
    DocumentIds ids_;  // of the document on screen; all 0 for a new one

    // The stored prefix and number of the document on screen back in the
    // boxes; nothing when there is none.
    void showStoredNumber();

  protected:
    ExciseTradeWindow(Session& session, const QString& formName, const QString& caption,
                      QWidget* parent);

    // The frame with `commands`, the header and footer, the commands answered
    // (the window's own first, then Save and the controller's); then the
    // load at the starting size: the grid, its lists, the fields cleared and
    // locked, no document.
    void build(const QList<DocCommandButton>& commands, int widthTwips, int heightTwips);
    virtual void buildHeader() = 0;
    virtual void buildFooter() = 0;
    virtual void SetProp() = 0;
    virtual void PopCombo() = 0;
    virtual void save() = 0;
    virtual bool onCommand(DocCommand command) = 0;
    virtual ExciseGridLines& lines() = 0;

    // The grid set up by the document's design (excise_grid_screen.h): a key
    // goes to `gridKey`, Enter in an editor to `commitCell`, leaving a row
    // to `lineValid`.
    void setUpLines(const ExciseGridDesign& design);
    virtual bool gridKey(int gridRow, int column) = 0;
    virtual CommitAnswer commitCell(int gridRow, int column, QString& text) = 0;
    virtual bool lineValid(int row) = 0;

    // The header placed: the number fields, their prefix captioned
    // `prefixCaption`, then the window's `fields`. The fields by name.
    QHash<QString, QWidget*> placeHeader(const char* prefixCaption,
                                         const QList<kit::FieldPlace>& fields);

    // The controller of the kind `k` (its guards and delete the window's)
    // with the window's side; No to a new document goes back by
    // `addDeclined`, the number then taking the focus. With
    // `numberLeftForNew` the number box left for New is not looked up.
    void makeController(DocumentKind k, std::function<void()> addDeclined,
                        bool numberLeftForNew = false);
    virtual void showDocument(long long spId) = 0;
    // The kind the search picker lists, at the time of asking.
    virtual int docKind() const = 0;

    // A saved document read: it is the one on screen, its header's common
    // fields shown; after the window's own fields, its lines and footer and
    // the mode Showing.
    void shownHeader(long long spId, const DocumentIds& ids, const TypedDocument& h);
    void shownLines();
    // What a save writes over: nothing for a new document, else the one
    // shown. After a save: the number it took told, no document, the
    // prefix taking the focus.
    DocumentIds savingIds() const { return blnNewDocument ? DocumentIds{} : ids_; }
    void saved(const SaveOutcome& outcome);

    // Edit: the controller's guards, then the document shown is edited, the
    // grid's editor closed and the date taking the focus. False when it is
    // not edited.
    bool editDocument();

    // No document: the window cleared, locked and set to its defaults, the
    // mode Idle.
    void backToIdle();
    // The defaults: no party, today's dates, no lines, the footer empty
    // (`resetFooter`, then the window's `clearOwn`), the prefix proposed.
    void SetFormDefault();
    virtual void resetFooter() = 0;
    virtual void clearOwn() {}

    // The tax types of the lines in `column`, the sales tax types and the
    // party lists (`parties`); what stopped the party lists' read, if
    // anything.
    std::optional<DbError> fillTaxLists(int column, std::initializer_list<QComboBox*> parties);

    // The footer's figure boxes of the kind's fields; typed and left through
    // the footer's rules (`footerChanged`, `footerLeftAt`).
    void connectFooterBoxes(const QHash<QString, QWidget*>& placed,
                            const QList<ExciseFooterField>& fields);
    virtual QString& footerText(int field) = 0;
    virtual bool footerChanged(int field) = 0;
    virtual void footerLeftAt(int field) = 0;
    // The footer's figures into its boxes and labels, but `keep`, the box
    // being typed into.
    virtual void showFooter(const QLineEdit* keep = nullptr) = 0;
    void showFooterFigures(const QLineEdit* keep, const QString& gross, const QString& exAmt,
                           const QString& net);

    // The header's prefix, number, date, due days and party, read and shown.
    void readTypedHeader(TypedDocument& h) const;
    void showTypedHeader(const TypedDocument& h);

    // A product named in a line: found by its name (trimmed, any case) in
    // the masters, else offered to them; 0 when none. Its code.
    long long offeredProduct(const QString& name);
    QString productCode(long long prdId);
    // A unit named in a line by its short name; 0 after its refusal, the
    // typed text after the break, is said.
    long long unitNamed(const QString& text, TypedBreak brk);

    bool eventFilter(QObject* watched, QEvent* event) override;

    Session& session_;
    Prompter& prompter_;
    DocumentFrame* frame_ = nullptr;
    std::unique_ptr<PartyFields> partyFields_;
    std::unique_ptr<DocumentController> doc_;
    QHash<QLineEdit*, int> footerBoxes_;

    QLineEdit *TxtDocPrefix = nullptr, *TxtDocNo = nullptr, *TxtDueDays = nullptr,
              *TxtParty = nullptr, *txtRmk = nullptr;
    QComboBox *CmbParty = nullptr, *CmbSalesTaxType = nullptr;
    QDateEdit *DTPDate = nullptr, *DTPDueDate = nullptr;
    QLabel *LblGross = nullptr, *LblExAmt = nullptr, *LblNet = nullptr;

  private:
    void footerTyped(QLineEdit* box);
    void footerLeft(QLineEdit* box);
};

}  // namespace hal
