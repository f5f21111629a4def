// A printer with fixed measures that writes down what is drawn, for tests of
// the graphic prints.
#pragma once

#include <QByteArray>
#include <QString>

#include "printing/printer_canvas.h"

namespace hal::test {

// Measures depend on nothing but the text length and FontSize, so a layout can be worked out by
// hand. Each drawing call appends one line to log, in call order.
class RecordingCanvas : public PrinterCanvas {
  public:
    QByteArray log;
    // Counts UTF-16 units and ignores the font: "Total" is 500 wide at any size.
    double TextWidth(const QString& text) override { return 100.0 * double(text.size()); }
    double TextHeight(const QString&) override { return 20.0 * FontSize; }
    double ScaleWidth() const override { return 11906; }
    double ScaleHeight() const override { return 3600; }
    void Line(double x1, double y1, double x2, double y2) override {
        log += QStringLiteral("line %1,%2 %3,%4%5\n")
                   .arg(x1)
                   .arg(y1)
                   .arg(x2)
                   .arg(y2)
                   .arg(FontBold ? " bold" : "")
                   .toUtf8();
    }
    void NewPage() override {
        // Text drawn at the current position after this starts again at the top left.
        log += "new page\n";
        CurrentX = CurrentY = 0;
    }
    void EndDoc() override { log += "end\n"; }

  protected:
    void drawText(double x, double y, const QString& text) override {
        // An empty text leaves no line in log.
        if (text.isEmpty()) return;
        // The text goes in last, so a "%1" inside it is not taken for a placeholder.
        log += QStringLiteral("text %1,%2 %3%4 [%5]\n")
                   .arg(x)
                   .arg(y)
                   .arg(FontSize)
                   .arg(FontBold ? " bold" : "")
                   .arg(text)
                   .toUtf8();
    }
};

}  // namespace hal::test
