// The company's common numbering series of dispatch kinds (GDNSr in the
// company settings file): the kinds that may share it, which of them the
// company has put in it, and the save of a new choice.
#pragma once

#include <QList>
#include <QString>

#include "core/row_writer.h"

namespace hal {
class Prompter;
class Session;
}  // namespace hal

namespace hal::inventory {

// A kind the series settings offer: its check box, caption and kind, in
// the order the screen shows and saves them.
struct SeriesKindBox {
    QString name;
    QString caption;
    int docId = 0;
};
const QList<SeriesKindBox>& seriesKindBoxes();

// The offered kinds the company has in its series; a kind that cannot be
// read is noted in st (the library's report) and counts as not in it.
QList<int> readSeriesKinds(const Session& session, WriteResult& st);

// Puts exactly the ticked kinds of the offered ones in the company's series
// in one transaction: a row added for each newly ticked kind, the row of
// each unticked kind deleted, the rest (and other companies' rows) left as
// they are. A failure, in the row writer's report, when nothing was saved.
WriteResult saveSeriesKinds(const Session& session, const QList<int>& ticked);

}  // namespace hal::inventory
