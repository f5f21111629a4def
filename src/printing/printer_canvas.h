// The printer as the graphic prints draw on it: positions and sizes in twips
// (1440 to the inch) from the top left corner of the printable area, a
// current position that printing a text moves on, a font of face, size, bold
// and italic, lines, pages and the end of the document.
#pragma once

#include <QString>
#include <memory>

class QPaintDevice;
class QPainter;
class QPagedPaintDevice;

namespace hal {

struct WriteResult;

constexpr double kTwipsPerInch = 1440.0;

class PrinterCanvas {
  public:
    virtual ~PrinterCanvas() = default;

    double CurrentX = 0;
    double CurrentY = 0;

    QString FontName = QStringLiteral("Arial");
    double FontSize = 10;
    bool FontBold = false;
    bool FontItalic = false;

    // Width and height of the text in the current font.
    virtual double TextWidth(const QString& text) = 0;
    virtual double TextHeight(const QString& text) = 0;
    // The printable area.
    virtual double ScaleWidth() const = 0;
    virtual double ScaleHeight() const = 0;

    // Prints the text at the current position. Then, like a printer's print
    // statement, moves to the start of the next line, or with stayOnLine just
    // past the text.
    void Print(const QString& text, bool stayOnLine = false);
    // Moves to the start of the next line, as printing an empty text does.
    void NewLine() {
        CurrentX = 0;
        CurrentY += TextHeight(QStringLiteral("A"));
    }
    virtual void Line(double x1, double y1, double x2, double y2) = 0;
    virtual void NewPage() = 0;
    virtual void EndDoc() = 0;

  protected:
    virtual void drawText(double x, double y, const QString& text) = 0;
};

// A canvas over QPainter on any paint device (a printer, a PDF writer, an
// image). Pages are only available on a paged device.
class PainterCanvas : public PrinterCanvas {
  public:
    explicit PainterCanvas(QPaintDevice* device);
    ~PainterCanvas() override;

    double TextWidth(const QString& text) override;
    double TextHeight(const QString& text) override;
    double ScaleWidth() const override;
    double ScaleHeight() const override;
    void Line(double x1, double y1, double x2, double y2) override;
    void NewPage() override;
    void EndDoc() override;

    int pageCount() const { return pages_; }
    // False when the device could not be painted on (no printer to print to).
    bool isActive() const;

  protected:
    void drawText(double x, double y, const QString& text) override;

  private:
    void applyFont();
    double toDevice(double twips, bool vertical) const;
    double toTwips(double pixels, bool vertical) const;
    QPaintDevice* device_;
    std::unique_ptr<QPainter> painter_;
    int pages_ = 1;
};

// Sets the canvas position for printing the text in a column from x, width
// wide, on the line whose top is y, and returns the text to print: whole when
// it fits (placed by the alignment), else cut to the longest beginning that
// fits and placed at x. Another alignment notes the alignment message on
// `told` and gives "".
QString PositionPrinterText(PrinterCanvas& canvas, double x, double width, const QString& text,
                            int alignment, double y, WriteResult& told);

}  // namespace hal
