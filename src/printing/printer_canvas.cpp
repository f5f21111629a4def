/*
 * Draws text and lines on a paint device for callers that think in twips and in a current
 * position. Print places a text through drawText and then moves the position; PainterCanvas
 * converts to device pixels only at the moment of drawing and back to twips when it measures. The
 * font fields are public and plain, so they are applied again before each measurement or text.
 * PositionPrinterText is called before Print: it sets the position and returns the text that fits
 * the column.
 */
#include "printing/printer_canvas.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <cmath>

#include "platform/write_result.h"
#include "printing/text_primitives.h"

namespace hal {

void PrinterCanvas::Print(const QString& text, bool stayOnLine) {
    drawText(CurrentX, CurrentY, text);
    if (stayOnLine) {
        CurrentX += TextWidth(text);
    } else {
        NewLine();
    }
}

PainterCanvas::PainterCanvas(QPaintDevice* device)
    : device_(device), painter_(std::make_unique<QPainter>(device)) {
    applyFont();
}

PainterCanvas::~PainterCanvas() {
    // EndDoc may have ended the painter already. The canvas does not own the device, which must
    // outlive it because painting is ended here at the latest.
    if (painter_->isActive()) painter_->end();
}

bool PainterCanvas::isActive() const {
    return painter_->isActive();
}

double PainterCanvas::toDevice(double twips, bool vertical) const {
    // The two directions are converted apart, as a device may have different resolutions. At 600
    // dots per inch 720 twips become 720 * 600 / 1440 = 300 pixels.
    return twips * (vertical ? device_->logicalDpiY() : device_->logicalDpiX()) / kTwipsPerInch;
}

double PainterCanvas::toTwips(double pixels, bool vertical) const {
    return pixels * kTwipsPerInch / (vertical ? device_->logicalDpiY() : device_->logicalDpiX());
}

void PainterCanvas::applyFont() {
    QFont font(FontName);
    // QFont takes only sizes above zero, so a size of zero or less prints at 10 points.
    font.setPointSizeF(FontSize > 0 ? FontSize : 10);
    font.setBold(FontBold);
    font.setItalic(FontItalic);
    painter_->setFont(font);
}

double PainterCanvas::TextWidth(const QString& text) {
    applyFont();
    return toTwips(QFontMetricsF(painter_->font(), device_).horizontalAdvance(text), false);
}

double PainterCanvas::TextHeight(const QString&) {
    applyFont();
    return toTwips(QFontMetricsF(painter_->font(), device_).height(), true);
}

double PainterCanvas::ScaleWidth() const {
    return toTwips(device_->width(), false);
}

double PainterCanvas::ScaleHeight() const {
    return toTwips(device_->height(), true);
}

void PainterCanvas::drawText(double x, double y, const QString& text) {
    applyFont();
    QFontMetricsF metrics(painter_->font(), device_);
    // QPainter places text by its baseline, while y is the top of the line; adding the ascent
    // moves from one to the other.
    painter_->drawText(QPointF(toDevice(x, false), toDevice(y, true) + metrics.ascent()), text);
}

void PainterCanvas::Line(double x1, double y1, double x2, double y2) {
    QPen pen = painter_->pen();
    // A line is 15 twips thick, or 30 while the font is bold: one or two pixels at 96 dots per
    // inch.
    pen.setWidthF(toDevice(FontBold ? 30 : 15, true));
    painter_->setPen(pen);
    painter_->drawLine(QPointF(toDevice(x1, false), toDevice(y1, true)),
                       QPointF(toDevice(x2, false), toDevice(y2, true)));
}

void PainterCanvas::NewPage() {
    // On a device without pages, such as an image, only the position goes back to the corner and
    // the page count stays as it is.
    if (auto* paged = dynamic_cast<QPagedPaintDevice*>(device_)) {
        paged->newPage();
        ++pages_;
    }
    CurrentX = 0;
    CurrentY = 0;
}

void PainterCanvas::EndDoc() {
    if (painter_->isActive()) painter_->end();
}

QString PositionPrinterText(PrinterCanvas& canvas, double x, double width, const QString& text,
                            int alignment, double y, WriteResult& told) {
    const double textWidth = canvas.TextWidth(text);
    // The alignment matters only for a text narrower than the column. With x 1000, width 2000 and
    // a text of 500, right alignment starts at 2500 and centring at 1750.
    if (textWidth < width) {
        switch (alignment) {
            case kAlignLeft:
                canvas.CurrentX = x;
                break;
            case kAlignRight:
                canvas.CurrentX = x + width - textWidth;
                break;
            case kAlignCentre:
                canvas.CurrentX = x + (width - textWidth) / 2;
                break;
            default:
                told.note({kAlignmentWrongMessage, QStringLiteral("Error"), MsgIcon::Critical});
                return QString();
        }
        canvas.CurrentY = y;
        return text;
    }
    // Too wide: the longest beginning that fits, always at the column's left edge.
    QString fitted = text;
    for (qsizetype i = 1; i <= text.size(); ++i) {
        const double measure = std::nearbyint(canvas.TextWidth(text.left(i)));
        if (measure >= width) {
            // An exact fit keeps the character just measured, a wider one drops it. If the first
            // character alone is too wide, the result is empty.
            fitted = measure > width ? text.left(i - 1) : text.left(i);
            break;
        }
    }
    canvas.CurrentX = x;
    canvas.CurrentY = y;
    return fitted;
}

}  // namespace hal
