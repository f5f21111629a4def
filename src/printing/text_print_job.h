// The job every text layout prints through: the kind's margins, the print
// file in the company's local folder, and, once every page is written, the
// delivery of the file to the company's text printer.
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <optional>

#include "platform/write_result.h"
#include "printing/text_print_file.h"

namespace hal {

class Session;
class TextPrinterPort;

// Blank lines at the top and the bottom of every page of a kind's text prints.
struct PrintMargins {
    int top = 0;
    int bottom = 0;
};

// The kind's Frmt1 row on the print-format database; nothing when it has none.
std::optional<PrintMargins> ReadPrintMargins(const QSqlDatabase& cnFrmt, int docId);

// What a text layout brings to the job.
struct TextLayout {
    QString fileName;
    // Shown when the kind has no margins; the layout then prints with margins
    // 0, or not at all when stopWithoutMargins is set.
    QString missingMarginsMessage;
    QString missingMarginsTitle;
    bool stopWithoutMargins = false;
    // False for a layout printed as one piece without margins of its own.
    bool readsMargins = true;
};

namespace layouts {
// Excise invoices, layouts 56 and 57.
TextLayout exciseInvoice();
// The tax invoice, layout 66.
TextLayout taxInvoice();
// The job-work challan (58), the dispatch note for process (62) and the
// process challan (64).
TextLayout jobWorkChallan();
TextLayout dispatchForProcess();
TextLayout processChallan();
// The standard bill on 80-column stationery (no margins), and the excise
// invoice on pre-printed stationery (stops without margins).
TextLayout standardBill();
TextLayout exciseStationery();
// Bills, quotations and challans on 6x6 and 8x6 stationery.
TextLayout bill6x6();
TextLayout bill8x6();
// Vouchers on 8x6 and 5x6 stationery, one file per voucher kind.
TextLayout voucher(const QString& fileName);
}  // namespace layouts

// Sends a finished text print file to the company's text printer, or to
// "LPT1" when none is set. A failing read of the printer settings is a note
// of the result (the file still goes to "LPT1"); a failing delivery is its
// failure.
WriteResult SendToReportPrinter(const Session& session, TextPrinterPort& port, const QString& path);

// A failed delivery in the words of the layouts that name its kind:
// "Network Error." when the port is not there, "Invalid Printer Name." when
// the print system knows no such printer (both under "Message"), else the
// error's number, a line feed and its text under "Error"; all with the
// error icon. number is a kDelivery... of the printer port.
UserMessage DeliveryFailureMessage(int number, const QString& text);

class TextPrintJob {
  public:
    // docId: the document kind whose margins the job reads. What the job
    // tells on its way (the layout's missing-margins message, a settings read
    // it did without) is added to st in order; a layout that stops without
    // margins fails st with its message. The delivery's or the file's failure
    // is left to the caller (errorString()), who tells it in its own form.
    TextPrintJob(Session& session, int docId, TextLayout layout, TextPrinterPort& port,
                 WriteResult& st);

    // Reads the margins of the kind, telling the layout's message when there
    // are none. A layout calls it before it reads its document, so that the
    // message comes first even when the document has gone. False when the
    // layout stops without margins (see errorString()).
    bool readMargins();

    // Reads the margins unless readMargins() has, finds the local folder and
    // creates the print file. False when the layout stops without margins or
    // the file cannot be made (see errorString()).
    bool begin();

    int topMargin() const { return margins_ ? margins_->top : 0; }
    int bottomMargin() const { return margins_ ? margins_->bottom : 0; }
    TextPrintFile& file() { return file_; }
    QString filePath() const { return file_.path(); }

    // Closes the file and sends it to the company's text printer, or to
    // "LPT1" when none is set. False with errorString() on failure.
    bool finish();
    QString errorString() const { return error_; }
    // After a failed finish(): what stopped it, a kDelivery... of the printer
    // port (a file that would not close counts as kDeliveryIoError).
    int errorNumber() const { return errorNumber_; }

  private:
    Session& session_;
    int docId_;
    TextLayout layout_;
    TextPrinterPort& port_;
    WriteResult& st_;
    std::optional<PrintMargins> margins_;
    TextPrintFile file_;
    QString error_;
    int errorNumber_ = 0;
};

}  // namespace hal
