#include "printing/list_print.h"

#include <QDir>
#include <QLocale>
#include <QVector>
#include <cmath>

#include "core/session.h"
#include "core/values.h"
#include "platform/prompter.h"
#include "printing/print_settings.h"
#include "printing/printer_canvas.h"
#include "printing/printer_port.h"
#include "printing/text_print_file.h"
#include "printing/text_print_job.h"

namespace hal {
namespace {

// Error number of a file that cannot be made, written or sent.
constexpr int kFileAccessError = 75;
constexpr double kTwipsPerChar = 144.0;  // ten characters an inch
constexpr int kRuleWidth = 80;
constexpr double kLeft = 360;
constexpr double kRight = 11520;
constexpr double kBandWidth = 11520;

const QString kInformationMessage = QStringLiteral("Information Message");

UserMessage printFailure(int number, const QString& description) {
    return {
        QStringLiteral("(Printing) ") + QString::number(number) + QLatin1Char(' ') + description,
        kInformationMessage, MsgIcon::Information};
}

int roundHalfEven(double v) {
    return int(std::nearbyint(v));
}

QString rule() {
    return kDC2 + RepeatStr(QStringLiteral("-"), kRuleWidth);
}

bool readsAsNumber(const QString& text, double* value) {
    QString t = text.trimmed();
    t.remove(QLatin1Char(','));
    if (t.isEmpty()) return false;
    bool ok = false;
    *value = QLocale::c().toDouble(t, &ok);
    return ok;
}

// A right-aligned cell that reads as a number is shown with two decimals.
QString cellText(const ListViewModel& list, const ListRow& row, int column) {
    QString text = ListViewModel::cell(row, column);
    double value = 0;
    if (list.columns.at(column).alignment == kAlignRight && readsAsNumber(text, &value))
        return FormatAmount(value, 2);
    return text;
}

QStringList headingLines(QString tag) {
    QStringList lines;
    while (tag.size() >= 2) {
        const qsizetype end = tag.indexOf(QLatin1Char('~'));
        if (end < 0) {
            lines.append(tag);
            break;
        }
        lines.append(tag.left(end));
        tag = tag.mid(end + 1);
    }
    return lines;
}

// A bold row whose further visible columns are all empty is a heading row.
bool isHeadingRow(const ListViewModel& list, const ListRow& row,
                  const std::function<bool(int)>& visible) {
    if (!row.bold) return false;
    for (int c = 1; c < list.columns.size(); ++c)
        if (visible(c) && !ListViewModel::cell(row, c).trimmed().isEmpty()) return false;
    return true;
}

class TextListPrint {
  public:
    // What the print tells on its way is a note of st; a file that cannot
    // be written fails it.
    TextListPrint(const Session& s, const ListViewModel& list, int pageLines, WriteResult& st)
        : s_(s), list_(list), pageLines_(qMax(pageLines, 1)), st_(st) {}

    bool print(const QString& path) {
        if (!file_.open(path)) {
            st_.fail(printFailure(kFileAccessError, file_.errorString()));
            return false;
        }
        head();
        for (const ListRow& row : list_.rows) {
            details(row);
            pageBreak();
        }
        foot();
        if (!file_.close()) {
            st_.fail(printFailure(kFileAccessError, file_.errorString()));
            return false;
        }
        return true;
    }

  private:
    void write(const QString& line) {
        file_.writeLine(line);
        ++lineNo_;
    }

    void layColumns() {
        double total = 0;
        colWidth_.clear();
        for (const ListColumn& c : list_.columns) {
            total = std::nearbyint(total + c.width / kTwipsPerChar);
            colWidth_.append(qMax(0, roundHalfEven(c.width / kTwipsPerChar - 1)));
        }
        condensed_ = total > 80;
    }

    QString pitchCode() const { return condensed_ ? kSI : kDC2; }

    void head() {
        lineNo_ = 0;
        write(QString());
        write(QString());
        const int indent = roundHalfEven((110.0 - 2.0 * double(s_.strCompName.size())) / 4.0);
        write(SpaceStr(indent) + kSO + s_.strCompName);
        write(kDC2 + AlignText(80, companyAddressLine(s_), kAlignCentre));
        write(kDC2 + AlignText(80, companyCityLine(s_), kAlignCentre));
        write(QString());
        for (const QString& heading : headingLines(list_.tag)) {
            if (heading.size() <= 79)
                write(kDC2 + AlignText(80, heading, kAlignLeft));
            else
                write(kSI + AlignText(130, heading, kAlignLeft));
        }
        write(kDC2 + SpaceStr(65) + QStringLiteral("Page No - ") + QString::number(pageNo_));
        write(rule());
        layColumns();
        QString titles = pitchCode();
        for (int c = 0; c < list_.columns.size(); ++c)
            titles += AlignText(colWidth_[c], list_.columns[c].caption, list_.columns[c].alignment,
                                &st_) +
                      QLatin1Char(' ');
        write(titles);
        write(rule());
    }

    void details(const ListRow& row) {
        if (isHeadingRow(list_, row, [this](int c) { return colWidth_[c] >= 1; })) {
            write(kSO + kSI + row.text);
            return;
        }
        QString line = pitchCode();
        for (int c = 0; c < list_.columns.size(); ++c)
            line +=
                AlignText(colWidth_[c], cellText(list_, row, c), list_.columns[c].alignment, &st_) +
                QLatin1Char(' ');
        write(line);
    }

    // Stationery is continuous and no form feed is sent: every page, the last
    // one too, is filled with blank lines to exactly its length, so the next
    // page and the next print start at the top of a sheet.
    void foot() {
        write(rule());
        while (lineNo_ < pageLines_) write(QString());
    }

    void pageBreak() {
        if (lineNo_ + 2 < pageLines_) return;
        foot();
        ++pageNo_;
        head();
    }

    const Session& s_;
    const ListViewModel& list_;
    const int pageLines_;
    TextPrintFile file_;
    int pageNo_ = 1;
    int lineNo_ = 0;
    bool condensed_ = false;
    QVector<int> colWidth_;
    WriteResult& st_;  // the alignment rules note on it too
};

class GraphicListPrint {
  public:
    GraphicListPrint(const Session& s, const ListViewModel& list, PrinterCanvas& canvas,
                     WriteResult& st)
        : s_(s), list_(list), c_(canvas), st_(st) {}

    void print() {
        head();
        for (const ListRow& row : list_.rows) {
            details(row);
            pageBreak();
        }
        foot();
        c_.EndDoc();
    }

  private:
    void printAt(double x, double width, const QString& text, int alignment, double y,
                 bool stayOnLine = false) {
        c_.Print(PositionPrinterText(c_, x, width, text, alignment, y, st_), stayOnLine);
    }

    void head() {
        c_.FontBold = true;
        c_.FontSize = 12;
        printAt(kLeft, kBandWidth, s_.strCompName, kAlignCentre, kLeft);
        c_.FontBold = false;
        c_.FontSize = 9;
        printAt(kLeft, kBandWidth, companyAddressLine(s_), kAlignCentre, c_.CurrentY);
        printAt(kLeft, kBandWidth, companyCityLine(s_), kAlignCentre, c_.CurrentY);
        c_.FontBold = true;
        for (const QString& heading : headingLines(list_.tag))
            printAt(kLeft, kBandWidth, heading, kAlignLeft, c_.CurrentY);
        c_.FontBold = false;
        c_.CurrentX = kLeft;
        c_.Print(QStringLiteral(" Page No:-") + QString::number(pageNo_));
        c_.FontBold = true;
        c_.Line(kLeft, c_.CurrentY, kRight, c_.CurrentY);
        double x = kLeft;
        const double y = c_.CurrentY;
        for (const ListColumn& col : list_.columns) {
            printAt(x, std::nearbyint(col.width), col.caption, col.alignment, y, true);
            x += col.width;
        }
        c_.NewLine();
        c_.Line(kLeft, c_.CurrentY, kRight, c_.CurrentY);
    }

    void details(const ListRow& row) {
        c_.FontBold = row.bold;
        double x = kLeft;
        const double y = c_.CurrentY;
        auto visible = [this](int c) { return list_.columns[c].width >= 1; };
        if (!list_.columns.isEmpty() && isHeadingRow(list_, row, visible)) {
            printAt(kLeft, std::nearbyint(list_.columns[0].width), row.text, kAlignLeft, y, true);
        } else {
            for (int c = 0; c < list_.columns.size(); ++c) {
                const ListColumn& col = list_.columns[c];
                printAt(x, std::nearbyint(col.width), cellText(list_, row, c), col.alignment, y,
                        true);
                x += col.width;
            }
        }
        c_.NewLine();
    }

    void foot() {
        c_.FontBold = true;
        const double y = c_.ScaleHeight() - 360;
        c_.Line(kLeft, y, kRight, y);
    }

    void pageBreak() {
        if (c_.CurrentY + std::nearbyint(3 * c_.TextHeight(QStringLiteral("A"))) < c_.ScaleHeight())
            return;
        foot();
        c_.NewPage();
        c_.CurrentX = kLeft;
        c_.CurrentY = kLeft;
        ++pageNo_;
        head();
    }

    const Session& s_;
    const ListViewModel& list_;
    PrinterCanvas& c_;
    WriteResult& st_;  // the alignment rules note on it
    int pageNo_ = 1;
};

}  // namespace

QString companyCityLine(const Session& s) {
    return s.strCompCity + QStringLiteral("-") + s.strCompPin + QStringLiteral(", ") +
           s.strCompState + QStringLiteral(", ") + s.strCompCountry + QStringLiteral(". Phone: ") +
           s.strCompPhone + QStringLiteral(", ") + s.strCompPhone2;
}

QString companyAddressLine(const Session& s) {
    return s.strCompAdd1 + QLatin1Char(' ') + s.strCompAdd2;
}

WriteResult PrintListView(Session& session, const ListViewModel& list, int mode, int noCopy,
                          const ListPrintDevice& device) {
    WriteResult st;
    if (mode == kListPrintGraphic) {
        if (!device.canvas) {
            st.fail(printFailure(482, QStringLiteral("Printer error")));
            return st;
        }
        GraphicListPrint(session, list, *device.canvas, st).print();
        return st;
    }
    if (mode != kListPrintText) return st;

    const QString path = QDir(session.dataFolder()).filePath(kListPrintFile);
    if (!TextListPrint(session, list, device.pageLines, st).print(path) || noCopy != 0) return st;
    TextPrinterPort& port = device.port ? *device.port : textPrinterPort();
    const WriteResult sent = SendToReportPrinter(session, port, path);
    st.notes += sent.notes;
    if (!sent) st.fail(printFailure(kFileAccessError, sent.message()));
    return st;
}

}  // namespace hal
