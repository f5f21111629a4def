/*
 * Unpacks a workbook by hand so that tests can check its contents. The whole file is read into
 * memory, zipPart finds a named part through the zip's central directory and inflates it, and a
 * stream reader picks names or cell texts from that XML. An unreadable file or missing part passes
 * along as empty bytes and ends as an empty result.
 */
#include "xlsx_fixture.h"

#include <zlib.h>

#include <QFile>
#include <QStringList>
#include <QXmlStreamReader>

namespace hal::test {
namespace {

// Zip integers are little-endian, so the highest byte is taken first: 50 4b 01 02 gives
// 0x02014b50.
quint32 le(const QByteArray& b, qsizetype at, int bytes) {
    quint32 v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | quint8(b.at(at + i));
    return v;
}

// The uncompressed bytes of one part of the zip file; empty when missing.
QByteArray zipPart(const QByteArray& zip, const QString& name) {
    // The end record is 22 bytes plus an optional trailing comment, so the search runs backwards
    // from the last place it could start. Shorter input starts below zero and returns empty.
    qsizetype eocd = zip.size() - 22;
    while (eocd >= 0 && le(zip, eocd, 4) != 0x06054b50) --eocd;
    if (eocd < 0) return {};
    const int entries = int(le(zip, eocd + 10, 2));
    qsizetype at = le(zip, eocd + 16, 4);
    for (int i = 0; i < entries && le(zip, at, 4) == 0x02014b50; ++i) {
        const int method = int(le(zip, at + 10, 2));
        const quint32 packed = le(zip, at + 20, 4), size = le(zip, at + 24, 4);
        const int n = int(le(zip, at + 28, 2)), e = int(le(zip, at + 30, 2)),
                  c = int(le(zip, at + 32, 2));
        const qsizetype local = le(zip, at + 42, 4);
        if (QString::fromUtf8(zip.mid(at + 46, n)) == name) {
            // The local header has its own name and extra lengths, which may differ from the
            // directory's.
            const qsizetype data = local + 30 + le(zip, local + 26, 2) + le(zip, local + 28, 2);
            const QByteArray raw = zip.mid(data, packed);
            if (method == 0) return raw;
            QByteArray out(qsizetype(size), '\0');
            z_stream s{};
            // Negative window bits select raw deflate, since zip entries carry no zlib header.
            inflateInit2(&s, -15);
            s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.data()));
            s.avail_in = uInt(raw.size());
            s.next_out = reinterpret_cast<Bytef*>(out.data());
            s.avail_out = uInt(out.size());
            inflate(&s, Z_FINISH);
            inflateEnd(&s);
            return out;
        }
        at += 46 + n + e + c;
    }
    return {};
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

QStringList xlsxSheetNames(const QString& path) {
    QXmlStreamReader x(zipPart(readAll(path), QStringLiteral("xl/workbook.xml")));
    QStringList names;
    while (!x.atEnd())
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == QLatin1String("sheet"))
            names << x.attributes().value(QLatin1String("name")).toString();
    return names;
}

QMap<QString, QString> xlsxSheetCells(const QString& path, int position) {
    const QByteArray zip = readAll(path);
    QStringList shared;
    QXmlStreamReader s(zipPart(zip, QStringLiteral("xl/sharedStrings.xml")));
    while (!s.atEnd())
        if (s.readNext() == QXmlStreamReader::StartElement && s.name() == QLatin1String("t"))
            shared << s.readElementText();
    QMap<QString, QString> cells;
    QXmlStreamReader x(zipPart(zip, QStringLiteral("xl/worksheets/sheet%1.xml").arg(position)));
    QString ref, type;
    while (!x.atEnd()) {
        if (x.readNext() != QXmlStreamReader::StartElement) continue;
        if (x.name() == QLatin1String("c")) {
            // Kept until the value element nested in this cell arrives.
            ref = x.attributes().value(QLatin1String("r")).toString();
            type = x.attributes().value(QLatin1String("t")).toString();
        } else if (x.name() == QLatin1String("v")) {
            const QString v = x.readElementText();
            // For type "s" the value is a zero-based index into the shared texts: 3 means the
            // fourth.
            cells.insert(ref, type == QLatin1String("s") ? shared.value(v.toInt()) : v);
        } else if (x.name() == QLatin1String("t")) {
            cells.insert(ref, x.readElementText());
        }
    }
    return cells;
}

QStringList xlsxRow(const QMap<QString, QString>& cells, int row, int columns) {
    QStringList out;
    // Columns are single letters, so 26 is the limit; absent cells give empty strings, keeping
    // positions aligned.
    for (int c = 0; c < columns; ++c)
        out << cells.value(QString(QChar('A' + c)) + QString::number(row));
    return out;
}

}  // namespace hal::test
