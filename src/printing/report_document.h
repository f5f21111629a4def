// The file and document forms of a laid-out report: a text file, a
// word-processor document (ODT) and the rich-text document that the preview
// window shows and the printer prints.
#pragma once

#include <QString>
#include <memory>

#include "platform/write_result.h"
#include "printing/report_render.h"

class QTextDocument;

namespace hal {

// UTF-8 text with CR LF line ends, pages parted by an empty line. The file is
// replaced only when it is written whole.
WriteResult writeReportText(const RenderedReport& report, const QString& path);

// One paragraph per line in a fixed-pitch font, so that columns stay aligned;
// each page after the first begins on a new sheet. Needs a graphical
// application object (fonts).
std::unique_ptr<QTextDocument> reportDocument(const RenderedReport& report);

// A rich-text (RTF) file for a word processor or a mail attachment: the
// report lines in a fixed-width font, bold lines bold, each page after the
// first on a new sheet. Needs no graphical application object.
QByteArray reportRtf(const RenderedReport& report);
WriteResult writeReportRtf(const RenderedReport& report, const QString& path);

// The document of reportDocument() as an OpenDocument text file.
WriteResult writeReportOdt(const RenderedReport& report, const QString& path);

}  // namespace hal
