// The page writer of the final accounts' dot-matrix prints: lines counted on
// fixed stationery ("A4 Size" 65 lines, "12 inch" 69), a first-page header
// and a later-page header given by the caller, and after each page an
// uncounted footer of three lines (DC2 rule, page number, blank). Pages
// before the chosen first page are counted exactly as in a full print but
// not written.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace hal {

class TextPrintFile;

constexpr int kFinalA4Lines = 65;
constexpr int kFinalTwelveInchLines = 69;

// DC2 followed by 80 dashes.
QString FinalDc2Rule();

class FinalTextPages {
  public:
    // `startPage`: 1 prints every page; a higher page writes from that
    // page's header on.
    FinalTextPages(TextPrintFile& file, int pageLength, int startPage,
                   std::function<QStringList()> laterHeader);

    // The first page's header; its lines are the page's first lines.
    void begin(const QStringList& firstHeader);
    // One counted line; the page breaks when the count reaches the page length.
    void line(const QString& text);
    // The last line of a print: counted without a break, then blank lines to
    // the page length and the page footer.
    void finish(const QString& lastLine);

    int page() const { return page_; }

  private:
    void out(const QString& text);
    void header(const QStringList& lines);
    void footer();

    TextPrintFile& file_;
    int pageLength_;
    int startPage_;
    std::function<QStringList()> laterHeader_;
    int page_ = 1;
    int count_ = 0;
    bool writing_ = true;
};

}  // namespace hal
