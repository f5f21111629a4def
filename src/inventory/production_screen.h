// The issue-to-production and receive-from-production window: one window
// on the shared document frame for both kinds, set up by the kind the menu
// item or toolbar button hands over as it makes the window.
// The document controller owns numbering, series, search, modes and the
// close question; the line entry and the saves are the production logic's.
#pragma once

#include <QDialog>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "platform/document_frame.h"
#include "platform/entry_grid.h"
#include "production/production_document.h"
#include "trade/document_controller.h"

class QComboBox;
class QDateEdit;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace hal {

class PartyFields;
class Prompter;
class Session;

namespace production {

// "Reel No Selection": the reels of one product; Enter takes the reel taken
// last (the first until another is clicked or stepped to), Esc none.
class frmselReelNo : public QDialog {
    Q_OBJECT
  public:
    frmselReelNo(Session& session, long long prdId, QWidget* parent = nullptr);
    // The reel taken with Enter (with empty texts and id 0 on an empty
    // list); nothing after Esc.
    const std::optional<PdnReel>& chosen() const { return chosen_; }
    QTreeWidget* lvwRNSel = nullptr;
    QLineEdit* txtPrdSel = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void takeRow(int row);
    QList<PdnReel> reels_;
    PdnReel current_;
    std::optional<PdnReel> chosen_;
};

// What the production windows share: the extra-field grid and the net
// under the lines, the kind's document controller with its guards (an
// automatic document refuses Edit and Delete; then the password; a delete
// also asks the link definitions).
EntryGrid* addPdnExtraGrid(DocumentFrame* frame, Prompter& prompter);
QLabel* addPdnNet(DocumentFrame* frame);
void fillPdnExtraGrid(EntryGrid* grid, const QList<PdnExtraField>& extras);
QList<PdnExtraField> pdnExtraGridValues(const EntryGrid* grid);
bool mayChangePdnDocument(Session& session, long long spId, int docId, bool deleting,
                          Prompter& prompter);
DocumentKind pdnDocumentKind(Session& session, Prompter& prompter, int docId,
                             const QString& formName, const QString& caption);

// What a production window hands the controller: its boxes, and what it
// does when a document is shown, the window is made ready for the next
// entry, a new document begins or ends, or the window is emptied.
struct PdnWindowParts {
    QWidget* window = nullptr;
    DocumentFrame* frame = nullptr;
    QLineEdit* prefix = nullptr;
    QLineEdit* number = nullptr;
    QDateEdit* date = nullptr;
    std::function<long long()> shown;  // the document on screen, 0 when none
    std::function<void(long long)> show;
    std::function<void()> reset;
    std::function<void(bool isNew)> setNewDoc;
    std::function<void()> cancel;
    std::function<void(DocMode)> modeShown;  // the window's own controls of the mode
};
// The controller of a production window: New after the add question, the
// saved number back after No, search, series, and the boxes bound to it.
std::unique_ptr<DocumentController> makePdnController(Session& session, Prompter& prompter,
                                                      DocumentKind kind,
                                                      const PdnWindowParts& parts);
// Edit, Print and Delete (after the saved number is put back); false for
// the other commands.
bool answerPdnCommand(DocCommand command, DocumentController& controller,
                      const std::function<void()>& edit, const std::function<void()>& print,
                      const std::function<void()>& showNumber);
// Shows what a line rule told on its way, then its refusal (nothing for a
// silent one); whether it accepted.
bool tellPdnRefusal(const WriteResult& told, const std::optional<Refusal>& refusal,
                    Prompter& prompter);
// The print dialog of the saved document.
void printPdnDocument(Session& session, Prompter& prompter, int docId, long long spId,
                      QWidget* parent);
// The keys of the prefix and number boxes: no quote, only digits in the
// number; nothing for another event or box (PageUp and PageDown in the
// prefix are the document binding's).
std::optional<bool> pdnHeaderKey(QObject* watched, QEvent* event, QLineEdit* number);

class frmIsuRecPdn : public QWidget {
    Q_OBJECT
  public:
    frmIsuRecPdn(Session& session, int prdnDocId, QWidget* parent = nullptr);
    ~frmIsuRecPdn() override;

    QLineEdit* TxtDocPrefix = nullptr;
    QLineEdit* TxtDocNo = nullptr;
    QDateEdit* DTPDate = nullptr;
    QLineEdit* TxtParty = nullptr;
    QComboBox* CboParty = nullptr;
    QLineEdit* txtRmk = nullptr;
    QLabel* LblNet = nullptr;
    QPushButton* CmdPrintBarCode = nullptr;
    EntryGrid* fgExtra = nullptr;

    const PdnKind& kind() const { return kind_; }
    DocumentFrame* frame() const { return frame_; }
    EntryGrid* Fg() const { return frame_->grid(); }
    DocumentController& controller() { return *doc_; }
    const PdnLines& lines() const { return lines_; }
    long long lngTrnId() const { return lngTrnId_; }
    bool blnSaved() const { return blnSaved_; }

    // ShowPdnDocument: the saved document in the window, viewing.
    void showDocument(long long spId);
    // Save and Save and Print.
    void save(bool print);

    // The reel picker, replaceable by tests.
    std::function<std::optional<PdnReel>(long long prdId)> pickReel;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildHeader();
    void buildGrid();
    void buildController();
    void resetScreen();
    void cancel();
    void edit();
    void print();
    void printBarCode();
    bool onCommand(DocCommand command);
    void showLines();
    bool cellKey(int row, int column, const QKeyEvent& key);
    CommitAnswer commitCell(int row, int column, QString& text);
    void deleteLine(int row);
    bool tell(const WriteResult& told, const std::optional<Refusal>& refusal);
    void showStoredNumber();

    Session& session_;
    Prompter& prompter_;
    const PdnKind& kind_;
    PdnSettings settings_;
    DocumentFrame* frame_ = nullptr;
    PdnLines lines_;
    std::unique_ptr<PdnLineEntry> entry_;
    std::unique_ptr<DocumentController> doc_;
    std::unique_ptr<PartyFields> partyFields_;
    long long lngTrnId_ = 0;
    bool blnNewDoc_ = false;
    bool blnSaved_ = false;
};

}  // namespace production
}  // namespace hal
