// "Search Rate" and "Search Tax": the dates on which a product has rate or
// tax entries, earliest first, each once; Ok hands the chosen date back.
#pragma once

#include <QDate>
#include <QDialog>

#include "masters/dated_rates.h"

class QPushButton;
class QTreeWidget;

namespace hal {

class Session;

class RateDatePicker : public QDialog {
    Q_OBJECT
  public:
    RateDatePicker(Session& session, DatedEntries kind, QWidget* parent = nullptr);

    // Fills the list with the product's dates; without any, says so and
    // leaves only Cancel.
    void PopListView(long long lngPrdId);
    // The date chosen by Ok; null when the window was cancelled.
    QDate pickedDate() const { return picked_; }

    QTreeWidget* lvwDoc;
    QPushButton* cmdOk;      // cmdDoc(0)
    QPushButton* cmdCancel;  // cmdDoc(1)

  private:
    void takeSelected();

    Session& session_;
    DatedEntries kind_;
    QDate answer_;
    QDate picked_;
};

}  // namespace hal
