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

#include "inventory/production_window_screen.h"
#include "production/production_document.h"

class QKeyEvent;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace hal {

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

class frmIsuRecPdn : public PdnWindow {
    Q_OBJECT
  public:
    frmIsuRecPdn(Session& session, int prdnDocId, QWidget* parent = nullptr);

    QPushButton* CmdPrintBarCode = nullptr;

    const PdnKind& kind() const { return kind_; }
    const PdnLines& lines() const { return lines_; }

    // ShowPdnDocument: the saved document in the window, viewing.
    void showDocument(long long spId) override;

    // The reel picker, replaceable by tests.
    std::function<std::optional<PdnReel>(long long prdId)> pickReel;

  protected:
    std::optional<PdnSaved> checkAndSave(long long spId) override;
    void saveFailed() override { showLines(); }
    void clearOwn() override;
    void modeShown(DocMode mode) override;
    void editBegun() override;

  private:
    void buildHeader();
    void buildGrid();
    void printBarCode();
    void showLines();
    bool cellKey(int row, int column, const QKeyEvent& key);
    CommitAnswer commitCell(int row, int column, QString& text);
    void deleteLine(int row);
    bool tell(const WriteResult& told, const std::optional<Refusal>& refusal);

    const PdnKind& kind_;
    PdnLines lines_;
    std::unique_ptr<PdnLineEntry> entry_;
};

}  // namespace production
}  // namespace hal
