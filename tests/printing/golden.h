// Golden files: the expected bytes of a printed or exported file, kept in
// tests/printing/golden. Run a test with HALCYRA_UPDATE_GOLDEN=1 to write the
// files afresh (then read every changed file before committing it).
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>

namespace hal::test {

inline QByteArray readFileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void expectGolden(const QString& name, const QByteArray& actual) {
    const QString path = QStringLiteral(PRINTING_GOLDEN_DIR "/") + name;
    if (qEnvironmentVariableIsSet("HALCYRA_UPDATE_GOLDEN")) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
        f.write(actual);
        return;
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "missing golden file " << path.toStdString();
    const QByteArray expected = f.readAll();
    EXPECT_TRUE(actual == expected) << "differs from " << path.toStdString() << "\n--- actual ---\n"
                                    << actual.toStdString();
}

}  // namespace hal::test
