// A data folder with one selected company and year, the company settings file
// (FormDef) and the catalogue (MenuList, FormList, emptied for the test's own
// rows) open on the session.
#pragma once

#include <memory>

#include "core/session.h"
#include "platform/database.h"
#include "schema/schema.h"
#include "test_support.h"

namespace hal::test {

class MenuFixture {
  public:
    // The file behind cnSet is created here, while the path of the catalogue is used as newSession
    // left it in the session.
    MenuFixture() : session(data.newSession()) {
        Session& s = *session;
        // Company 1 with year 1 is the selection that rows added by addFormDef(1, 1, ...) belong
        // to. A test sets intSelNewId to 0 to stand for no company selected.
        s.intSelNewId = 1;
        s.intSelOldId = 1;
        s.strSetDbPath = data.file(files::companySettings(1));
        s.cnSet = openDatabase(s.connectionName(QStringLiteral("cnSet")), s.strSetDbPath,
                               OpenMode::Create);
        schema::applySchema(s.cnSet, schema::Role::CompanySettings);
        s.cnDatSet = openDatabase(s.connectionName(QStringLiteral("cnDatSet")), s.strDatSetDbPath,
                                  OpenMode::Create);
        // The schema has to be in place before the deletes below, which need both tables to exist.
        schema::applySchema(s.cnDatSet, schema::Role::Catalogue);
        // The tests name their own menu keys and screens.
        execSql(s.cnDatSet, QStringLiteral("delete from MenuList"));
        execSql(s.cnDatSet, QStringLiteral("delete from FormList"));
    }

    // The catalogue rows of the three selectable menu keys and their screens.
    void seedCatalogue() {
        const QSqlDatabase& c = session->cnDatSet;
        const QString menu = QStringLiteral(
            "insert into MenuList (MenuListId, MenuName, MenuUsrName, DocType, ProdId) "
            "values (?, ?, ?, ?, ?)");
        execSql(c, menu, {1, "mnuSal1", "Sales Invoice", "SALE", 19});
        execSql(c, menu, {2, "mnuPur1", "Purchase Bill", "PURC", 19});
        execSql(c, menu, {3, "mnuPurOrd1", "Purchase Order", "PORD", 19});
        execSql(c, menu, {4, "mnuJewel1", "Jewellery Bill", "SALE", 7});
        const QString form = QStringLiteral(
            "insert into FormList (FormListId, FormName, FormUsrName, FormDesc, DocType) "
            "values (?, ?, ?, ?, ?)");
        // The blanks and small letters in " sale " are deliberate data: the row matches SALE only
        // for a reader that trims and ignores case.
        execSql(c, form, {10, "frmSales165", "Sales Invoice Excise", "Excise invoice", " sale "});
        execSql(c, form, {11, "frmSalBilNew", "Sales Bill", "GST bill", "SALE"});
        execSql(c, form, {20, "frmPur170EX", "Purchase Bill Excise", "Excise purchase", "PURC"});
        execSql(c, form, {30, "frmPO", "Purchase Order", "Order", "PORD"});
    }

    // Adds a row on each call and replaces nothing, so a key given twice for the same company and
    // year leaves two rows.
    void addFormDef(int newId, int oldId, const QString& key, const QString& formName) {
        execSql(session->cnSet,
                QStringLiteral("insert into FormDef (NewId, OldId, MenuName, FormName, Ext1) "
                               "values (?, ?, ?, ?, '')"),
                {newId, oldId, key, formName});
    }

    // An empty table gives 0, while a query that yields no row gives -1, so a failed read is not
    // mistaken for no definitions.
    int formDefRows() const {
        QSqlQuery q = runQuery(session->cnSet, QStringLiteral("select count(*) from FormDef"));
        return q.next() ? q.value(0).toInt() : -1;
    }

    // Declared before session because the constructor makes the session from it. Members are
    // destroyed in reverse order, so the session goes first and the data folder after it.
    TempData data;
    std::unique_ptr<Session> session;
};

}  // namespace hal::test
