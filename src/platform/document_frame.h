// The frame of every document entry screen: a header of fields, the one
// entry grid of the lines, a footer of charges and totals, and the command
// bar (New, Edit, Save, Save and Print, Delete, Search, Cancel, Close and
// the previous and next documents of the series). The screen declares its
// own fields in the header and footer layouts and answers the commands; the
// frame keeps the mode and what each mode enables.
#pragma once

#include <initializer_list>

#include <QHash>
#include <QWidget>

#include "platform/doc_mode.h"

class QGridLayout;
class QHBoxLayout;
class QPushButton;

namespace hal {

class CommandBarArea;
class EntryGrid;

enum class DocCommand {
    New,
    Edit,
    Save,
    SaveAndPrint,
    Delete,
    Search,
    Cancel,
    Close,
    Next,
    Previous,
    Print
};

// A command button's name (its objectName) and caption.
struct DocCommandButton {
    DocCommand command;
    QString name;
    QString caption;
};

class DocumentFrame : public QWidget {
    Q_OBJECT
  public:
    // The command buttons, in the bar's order; by default the sales
    // invoice's names, which most document screens share.
    explicit DocumentFrame(QWidget* parent = nullptr,
                           const QList<DocCommandButton>& commands = defaultCommands());
    static QList<DocCommandButton> defaultCommands();
    // The same, then "&Print" (cmdPrint) at the bar's end.
    static QList<DocCommandButton> commandsWithPrint();
    // True when the focus has just gone to Cancel or Close of the frame on
    // the control's screen: those leave a field without its own check, so
    // that they work while the field holds what its check would refuse or
    // ask about.
    static bool leftForCancelOrClose(QWidget* control);
    // True when the focus left `control` for one of the frame's `commands`
    // (its access key moves the focus to the button before it runs).
    static bool leftFor(QWidget* control, std::initializer_list<DocCommand> commands);

    // Where the screen puts its fields.
    QGridLayout* headerLayout() const { return header_; }
    QGridLayout* footerLayout() const { return footer_; }
    // For a window whose fields only just fit its given height: the header,
    // lines and footer stand without gaps between them and the command bar
    // right below them, and the bar takes only the height of its rows of
    // buttons and of its sideways scroll bar (a scroll area would ask for
    // the room of its upright one as well).
    void closeUpAreas();

    // Buttons of the screen's own beside the commands (print, links, ...).
    QHBoxLayout* extraButtons() const { return extra_; }
    EntryGrid* grid() const { return grid_; }
    QWidget* headerArea() const { return headerArea_; }
    QWidget* footerArea() const { return footerArea_; }

    QPushButton* button(DocCommand command) const { return buttons_.value(command); }
    // The command buttons stand at the bar's right end instead of its left;
    // set before the window is first shown.
    void placeCommandsAtRight();

    DocMode mode() const { return mode_; }
    // True while a new or saved document is being entered.
    bool isEditing() const { return mode_ == DocMode::New || mode_ == DocMode::Edit; }
    // Enables the commands of the mode and locks or unlocks the fields of the
    // header and footer (a field the screen marked with keepLocked stays
    // locked). Then modeChanged.
    void setMode(DocMode mode);
    // A field the user never types into (a total, a derived value).
    static void keepLocked(QWidget* field);
    // A field the window enables itself (the prefix and number boxes, which
    // the document's mode enables apart): the frame's modes leave it as it
    // is, so that a box that has the focus keeps it while the mode changes.
    static void enabledByWindow(QWidget* field);
    // Ends keepLocked: the field follows the mode again.
    void releaseLocked(QWidget* field);

  Q_SIGNALS:
    void commandRequested(hal::DocCommand command);
    void modeChanged(hal::DocMode mode);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void lockFields(QWidget* area, bool locked);
    void placeGridInFocusChain();
    void fitCommandsToWidth();

    QWidget* headerArea_;
    QWidget* footerArea_;
    QGridLayout* header_;
    QGridLayout* footer_;
    QHBoxLayout* extra_;
    QHBoxLayout* firstRow_;
    QHBoxLayout* secondRow_;
    CommandBarArea* barArea_;
    EntryGrid* grid_;
    QHash<DocCommand, QPushButton*> buttons_;
    DocMode mode_ = DocMode::Idle;
    bool chainPlaced_ = false;
    bool commandsAtRight_ = false;
};

}  // namespace hal
