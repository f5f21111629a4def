// A company with its print settings for the printing tests: the company
// settings and print-format files with the tables the print routines read,
// and a printer port that keeps what it was sent.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QStringList>
#include <memory>

#include "core/session.h"
#include "platform/database.h"
#include "platform/write_result.h"
#include "printing/printer_port.h"
#include "test_support.h"

namespace hal::test {

// Shows what a print told on prompter, once, as its window does (the notes,
// then the failure); true when it printed.
inline bool shown(const WriteResult& st, Prompter& prompter) {
    st.show(prompter);
    return st.ok;
}

// A print run built as its dialog builds it: what the build told is shown on
// prompter before the run is carried out.
template <typename Build>
auto shownBuild(Prompter& prompter, Build build) {
    WriteResult told;
    auto run = build(told);
    told.show(prompter);
    return run;
}

class RecordingPrinterPort : public TextPrinterPort {
  public:
    struct Job {
        QString printer;
        QByteArray bytes;
    };
    QStringList printers;
    QList<Job> jobs;
    bool fail = false;
    int failNumber = kDeliveryIoError;  // what a failing send carries as its run-time error

    QStringList installedPrinters() const override { return printers; }
    WriteResult send(const QString& filePath, const QString& printerName) override {
        WriteResult st;
        if (fail) {
            st.refuse(QStringLiteral("The printer is not ready."));
            st.error.number = failNumber;
            return st;
        }
        QFile f(filePath);
        f.open(QIODevice::ReadOnly);
        jobs.append({printerName, f.readAll()});
        return st;
    }
};

class PrintingCompany {
  public:
    PrintingCompany() : session(data.newSession()) {
        session->intSelNewId = 1;
        session->cnSet = openDatabase(session->connectionName(QStringLiteral("set")),
                                      data.file(QStringLiteral("X1.sdb")), OpenMode::Create);
        session->cnFrmt = openDatabase(session->connectionName(QStringLiteral("frmt")),
                                       data.file(QStringLiteral("F1.sdb")), OpenMode::Create);
        execSql(session->cnSet,
                QStringLiteral(
                    "CREATE TABLE PrintSet (PrintSetId INTEGER, NewID INTEGER, PrintName TEXT, "
                    "LocFldr TEXT, PrintExt1 TEXT, Pprsize INTEGER)"));
        execSql(
            session->cnSet,
            QStringLiteral("CREATE TABLE PrnFrmt (PrnFrmtId INTEGER, NewID INTEGER, OldId INTEGER, "
                           "DocId INTEGER, FrmtName TEXT, FrmtListId INTEGER, FormListId INTEGER, "
                           "RptHdng TEXT, ERPDocType TEXT)"));
        execSql(session->cnFrmt,
                QStringLiteral("CREATE TABLE Frmt1 (FrmtId INTEGER, DocId INTEGER, FrmtName TEXT, "
                               "TopMargin REAL, BotMargin REAL)"));
        session->strCompName = QStringLiteral("Shree Ganesh Engineering Works");
        session->strCompAdd1 = QStringLiteral("Plot 14, MIDC");
        session->strCompAdd2 = QStringLiteral("Bhosari");
        session->strCompCity = QStringLiteral("Pune");
        session->strCompPin = QStringLiteral("411026");
        session->strCompState = QStringLiteral("Maharashtra");
        session->strCompCountry = QStringLiteral("India");
        session->strCompPhone = QStringLiteral("020-27120000");
        session->strCompPhone2 = QStringLiteral("9822000000");
        setTextPrinterPort(&port);
    }
    ~PrintingCompany() { setTextPrinterPort(nullptr); }

    void setPrinter(const QString& name, const QString& folder = QString()) {
        execSql(session->cnSet, QStringLiteral("DELETE FROM PrintSet"));
        execSql(
            session->cnSet,
            QStringLiteral(
                "INSERT INTO PrintSet (PrintSetId, NewID, PrintName, LocFldr) VALUES (1, 1, ?, ?)"),
            {name, folder});
    }
    void setMargins(int docId, int top, int bottom) {
        execSql(session->cnFrmt,
                QStringLiteral("INSERT INTO Frmt1 VALUES ((SELECT IFNULL(MAX(FrmtId), 0) + 1 FROM "
                               "Frmt1), ?, 'Std', ?, ?)"),
                {docId, top, bottom});
    }
    QByteArray fileBytes(const QString& name) const {
        QFile f(data.file(name));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

    TempData data;
    std::unique_ptr<Session> session;
    RecordingPrinterPort port;
};

}  // namespace hal::test
