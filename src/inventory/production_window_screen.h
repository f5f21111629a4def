// What the two production windows (issue to and receipt from production,
// by lines or by a bill of material) share on the document frame: the
// header's number, date, party and remark, the extra fields and the net
// under the lines, the kind's document controller, the save's course and
// the showing of a saved document.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "platform/document_frame.h"
#include "platform/entry_grid.h"
#include "platform/placed_fields.h"
#include "production/production_document.h"
#include "production/production_save.h"
#include "trade/document_controller.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;

namespace hal {

class PartyFields;
class Prompter;
class Session;
struct TypedKey;

namespace production {

// What the production windows share: the header's number, date, party and
// remark, the extra-field grid and the net under the lines, the kind's
// document controller with its guards (an automatic document refuses Edit
// and Delete; then the password; a delete also asks the link definitions),
// New after the add question, the saved number back after No, search,
// series, Cancel, Edit, Print, the save's course and the showing of a
// saved document. Each window adds its lines and its own fields.
class PdnWindow : public QWidget {
    Q_OBJECT
  public:
    ~PdnWindow() override;

    QLineEdit* TxtDocPrefix = nullptr;
    QLineEdit* TxtDocNo = nullptr;
    QDateEdit* DTPDate = nullptr;
    QLineEdit* TxtParty = nullptr;
    QComboBox* CboParty = nullptr;
    QLineEdit* txtRmk = nullptr;
    QLabel* LblNet = nullptr;
    EntryGrid* fgExtra = nullptr;

    DocumentFrame* frame() const { return frame_; }
    EntryGrid* Fg() const { return frame_->grid(); }
    DocumentController& controller() { return *doc_; }
    long long lngTrnId() const { return lngTrnId_; }
    bool blnSaved() const { return blnSaved_; }

    // The saved document in the window, viewing.
    virtual void showDocument(long long spId) = 0;
    // Save and Save and Print.
    void save(bool print);

  protected:
    // The window of the kind `docId` with the frame's commands and Print.
    PdnWindow(Session& session, int docId, const QString& formName, const QString& caption,
              int widthTwips, int heightTwips, QWidget* parent);
    // The controller bound, the commands answered, the keys and the close
    // question: the last of the window's making.
    void finishWindow(std::function<WriteResult(long long spId)> erase);
    // The header's first two rows: the prefix (at most 20 characters), the
    // number and the date; the party's code and list.
    QList<kit::FieldPlace> headFields();
    // The header's shared fields after they are placed: the keys of the
    // `boxes`, the party's lists of `partyGroups`, the date kept in the year,
    // the extra-field grid and the net under the lines. Only the boxes of
    // `refusingApostrophe` (the party list's line box among them where the
    // window's list refuses it) drop the apostrophe; the others take it.
    void setUpHeader(const QList<QLineEdit*>& boxes, const QStringList& partyGroups,
                     const QList<const QLineEdit*>& refusingApostrophe);

    // The kind's check and save of what the window holds; nothing when a
    // check refused (and said so).
    virtual std::optional<PdnSaved> checkAndSave(long long spId) = 0;
    // After a save that failed.
    virtual void saveFailed() {}
    // The window's own fields and lines emptied for the next entry.
    virtual void clearOwn() = 0;
    // The window's own controls of the mode.
    virtual void modeShown(DocMode mode) = 0;
    // What Edit does of the window's own once the document may be edited.
    virtual void editBegun() {}
    // The window's own keys of a box; nothing for the header's.
    virtual std::optional<bool> ownKey(QLineEdit*, const TypedKey&) { return std::nullopt; }

    // Showing a saved document: the window emptied, the document's number
    // and date; its party; then its extra fields and the mode.
    void beginShowing(long long spId, const QString& docPref, long long docNo, const QDate& date);
    void showParty(const QString& code, long long partyId);
    void endShowing(const QList<PdnExtraField>& extras);

    // "Please select the product first." and "Quantity can not be zero." of
    // a line's cell; whether the clerk said yes to deleting the product.
    void sayOfLine(const QString& text);
    bool deleteProductAsked();
    // The company's product names and the units' short names, for the
    // grid's lists.
    QStringList productNames() const;
    QStringList unitNames() const;

    void resetScreen();
    void cancel();
    void showStoredNumber();
    bool eventFilter(QObject* watched, QEvent* event) override;

    Session& session_;
    Prompter& prompter_;
    PdnSettings settings_;
    DocumentFrame* frame_ = nullptr;
    std::unique_ptr<DocumentController> doc_;
    std::unique_ptr<PartyFields> partyFields_;
    QList<const QLineEdit*> refusingApostrophe_;
    long long lngTrnId_ = 0;
    bool blnNewDoc_ = false;
    bool blnSaved_ = false;

  private:
    void buildController(std::function<WriteResult(long long spId)> erase);
    bool onCommand(DocCommand command);
    void edit();
    void print();

    int docId_ = 0;
};

// Shows what a line rule told on its way, then its refusal (nothing for a
// silent one); whether it accepted.
bool tellPdnRefusal(const WriteResult& told, const std::optional<Refusal>& refusal,
                    Prompter& prompter);

// The extra fields as the grid holds them.
QList<PdnExtraField> pdnExtraGridValues(const EntryGrid* grid);

// Edit, Print and Delete (after the saved number is put back) of a stock
// document window; false for the other commands.
bool answerPdnCommand(DocCommand command, DocumentController& controller,
                      const std::function<void()>& edit, const std::function<void()>& print,
                      const std::function<void()>& showNumber);
// The print dialog of the saved document.
void printPdnDocument(Session& session, Prompter& prompter, int docId, long long spId,
                      QWidget* parent);

}  // namespace production
}  // namespace hal
