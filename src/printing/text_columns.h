// Short names for the column fits of the text layouts: a text cut or padded
// to its column (L, R, C), a figure printed whole when it is wider than its
// column (F right, FL left), and a rule of dashes (D).
#pragma once

#include <QString>

#include "core/values.h"
#include "printing/invoice_text.h"
#include "printing/text_primitives.h"

namespace hal::textcols {

inline QString L(int width, const QString& text) {
    return AlignText(width, text, kAlignLeft);
}
inline QString R(int width, const QString& text) {
    return AlignText(width, text, kAlignRight);
}
inline QString C(int width, const QString& text) {
    return AlignText(width, text, kAlignCentre);
}
inline QString F(int width, const QString& figure) {
    return FitFigure(width, figure, kAlignRight);
}
inline QString FL(int width, const QString& figure) {
    return FitFigure(width, figure, kAlignLeft);
}
inline QString D(int count) {
    return RepeatStr(QStringLiteral("-"), count);
}

}  // namespace hal::textcols
