#include "printing/list_print_settings.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "core/query.h"
#include "core/row_writer.h"
#include "platform/database.h"

namespace hal {
namespace {

// Column prefixes of the five font sets, in table order.
const char* const kFontPrefixes[5] = {"Comp", "CompAdd", "Rpt", "ColHdng", "ColBody"};

QString fontColumn(int set, const char* part) {
    return QString::fromLatin1(kFontPrefixes[set]) + QString::fromLatin1(part);
}

}  // namespace

double boxNumber(const QString& text) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? v : 0.0;
}

ListPrintSettings LoadListPrintSettings(const QSqlDatabase& cnSet, long long reportId,
                                        WriteResult& st) {
    ListPrintSettings s;
    s.reportId = reportId;
    QSqlQuery q =
        runQuery(cnSet, QStringLiteral("Select * from RptPrnSet where ReportId = ?"), {reportId});
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), cnSet));
        return s;
    }
    if (!q.next()) return s;
    const QSqlRecord r = q.record();
    auto value = [&](const QString& column) { return r.value(column); };
    const QString printer = ZTISNullStr(value(QStringLiteral("PrnName")));
    if (!printer.isEmpty()) s.printerName = printer;
    s.orientation = ZTISNullNum(value(QStringLiteral("Orientaion"))) == 1 ? kPortrait : kLandscape;
    s.topMargin = ZTISNullNum(value(QStringLiteral("TopMargin")));
    s.leftMargin = ZTISNullNum(value(QStringLiteral("LeftMargin")));
    s.fromPage = static_cast<long long>(ZTISNullNum(value(QStringLiteral("FrPage"))));
    s.toPage = static_cast<long long>(ZTISNullNum(value(QStringLiteral("ToPage"))));
    for (int set = 0; set < 5; ++set) {
        PrintFontSet& f = s.fonts[set];
        const QString name = ZTISNullStr(value(fontColumn(set, "FntName")));
        if (!name.isEmpty()) f.name = name;
        const double size = ZTISNullNum(value(fontColumn(set, "FntSize")));
        if (size != 0) f.size = size;
        if (ZTISNullNum(value(fontColumn(set, "FntBold"))) == 1) f.bold = true;
        if (ZTISNullNum(value(fontColumn(set, "FntItlc"))) == 1) f.italic = true;
    }
    return s;
}

WriteResult StoreListPrintSettings(const QSqlDatabase& cnSet, const ListPrintSettings& s) {
    QStringList columns = {QStringLiteral("ReportId"), QStringLiteral("PrnName"),
                           QStringLiteral("Orientaion"), QStringLiteral("TopMargin"),
                           QStringLiteral("LeftMargin")};
    QVariantList values = {s.reportId, s.printerName.trimmed(), s.orientation,
                           s.topMargin.value_or(0), s.leftMargin.value_or(0)};
    for (int set = 0; set < 5; ++set) {
        const PrintFontSet& f = s.fonts[set];
        columns << fontColumn(set, "FntName") << fontColumn(set, "FntSize")
                << fontColumn(set, "FntBold") << fontColumn(set, "FntItlc");
        values << f.name << f.size << (f.bold ? 1 : 0) << (f.italic ? 1 : 0);
    }
    columns << QStringLiteral("FrPage") << QStringLiteral("ToPage");
    values << s.fromPage.value_or(0) << s.toPage.value_or(0);

    WriteResult st;
    Transaction t(cnSet);
    if (!t.active()) {
        st.fail(t.error());
        return st;
    }
    {
        RowWriter w(cnSet);
        if (w.exec(QStringLiteral("Delete from RptPrnSet where ReportId = ?"), {s.reportId}, st))
            w.insertRow(QStringLiteral("RptPrnSet"), columns, values, st);
    }
    if (st && !t.commit()) st.fail(t.error());
    return st;
}

QString listSettingsError(const WriteResult& st) {
    return QString::number(st.error.number) + QStringLiteral(" - ") + st.error.description;
}

}  // namespace hal
