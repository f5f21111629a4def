// Printing of a report list window: the company's name and address, the
// report's heading lines, the column titles and the rows, page by page,
// either as a text file for the dot-matrix printer or drawn on a printer.
#pragma once

#include <QString>

#include "platform/write_result.h"
#include "printing/list_view_model.h"

namespace hal {

class PrinterCanvas;
class Session;
class TextPrinterPort;

constexpr int kListPrintText = 0;
constexpr int kListPrintGraphic = 1;

// The text print file of list prints, in the program folder.
inline const QString kListPrintFile = QStringLiteral("LvwPrint.txt");

struct ListPrintDevice {
    // Text mode: the printer port (the program's when null) and the length of
    // the stationery in lines (11-inch continuous paper at six lines an inch).
    TextPrinterPort* port = nullptr;
    int pageLines = 66;
    // Graphic mode: the printer to draw on; nothing is printed without one.
    PrinterCanvas* canvas = nullptr;
};

// The company's two address lines under its name in printed headings: the
// address, and the city, PIN, state, country and telephones.
QString companyAddressLine(const Session& session);
QString companyCityLine(const Session& session);

// Prints the list in mode 0 (text) or 1 (graphic); any other mode does
// nothing. In text mode the file is sent to the company's report printer
// ("LPT1" when none is set) unless noCopy is set. What it tells on its way
// (a printer setting it did without) is a note; a file that cannot be
// written, a missing printer or a failed copy is the failure, after which
// nothing more is done. The window shows the result once.
WriteResult PrintListView(Session& session, const ListViewModel& list, int mode, int noCopy,
                          const ListPrintDevice& device = {});

}  // namespace hal
