// "Document Setting for WT Averate Rate": one box per family of document
// kinds that takes part in the weighted-average rate.
#pragma once

#include <QList>
#include <QWidget>

class QCheckBox;

namespace hal {
class Session;
}

namespace hal::settings {

class frmWTDocSet : public QWidget {
    Q_OBJECT
  public:
    explicit frmWTDocSet(Session& session, QWidget* parent = nullptr);

    void ShowWTDocSettings();
    void SaveWTDocSettings();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    Session& session_;
    QList<QCheckBox*> chkDoc_;
    bool loaded_ = false;
};

}  // namespace hal::settings
