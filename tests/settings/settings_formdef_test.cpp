/*
 * Checks the customisation of entry forms, kept as headers in FormDef1 and, linked by FormDef1Id,
 * field and column rows in FormDef2. Each test stores rows with plain SQL, runs a routine that
 * lists them, saves their Required switches, resets them from a template or reads them as rules,
 * and then looks at the result, the tables and the prompter. Messages collect on the prompter
 * until it is cleared, so a test that expects an exact list must account for the earlier ones.
 */
#include "settings/settings_formdef.h"

#include <QSqlQuery>

#include "platform/database.h"
#include "schema/schema.h"
#include "settings_fixture.h"

namespace hal::settings {
namespace {

// Adds row builders and thin wrappers to the settings fixture. The builders take the database as a
// parameter because the reset tests fill a template file as well as the company's own settings.
class FormCustomisation : public test::SettingsFixture {
  protected:
    // Each header gets the same form name, frm, so the real names found after a reset can only
    // have come from the reset.
    static void addHeader(const QSqlDatabase& db, int id, int company, int docId) {
        ASSERT_TRUE(
            execSql(db,
                    QStringLiteral("Insert into FormDef1 (FormDef1Id, NewId, FormName, DocId, "
                                   "FormDef1Ext) values (?, ?, 'frm', ?, '')"),
                    {id, company, docId}));
    }
    // CtrlTop is always stored as NULL, and FontName can be too, which lets the reset test see
    // what becomes of NULLs. For a grid column, type FG, name2 holds the column number as text.
    static void addRow(const QSqlDatabase& db, int id, int header, const QString& type,
                       const QString& name, const QString& name2, const QString& label,
                       int required, const QString& caption,
                       const QVariant& fontName = QStringLiteral("Arial")) {
        ASSERT_TRUE(execSql(
            db,
            QStringLiteral("Insert into FormDef2 (FormDef2Id, FormDef1Id, CtrlType, "
                           "CtrlName, Ctrlname2, CtrlLblName, Required, FontName, "
                           "CtrlCaption, CtrlTop) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {id, header, type, name, name2, label, required, fontName, caption, QVariant()}));
    }
    // "caption=Yes/No" of a list, in its order.
    static QStringList listed(const QList<CustomisationField>& rows) {
        QStringList out;
        for (const CustomisationField& f : rows)
            out << f.caption + (f.required ? QStringLiteral("=Yes") : QStringLiteral("=No"));
        return out;
    }
    // The sales invoice of company 1 with three fields, one without a caption, and two columns.
    void salesInvoiceRows() {
        // Header id 1 is also the id that a reset gives to the sales invoice, so template rows
        // under header 1 replace these.
        addHeader(session->cnSet, 1, 1, 165);
        addRow(session->cnSet, 10, 1, "TXT", "txtLRNo", "DTPLR", "lblLR", 1, "LR number");
        addRow(session->cnSet, 11, 1, "CBO", "cboTrpt", "", "lblTrpt", 0, "Transport");
        addRow(session->cnSet, 12, 1, "TXT", "txtHidden", "", "", 0, "");
        addRow(session->cnSet, 13, 1, "FG", "Fg", "2", "", 1, "Rate");
        addRow(session->cnSet, 14, 1, "FG", "Fg", "12", "", 0, "Discount");
    }
    // The reads and the reset as the windows run them: what they told is
    // shown on the data's prompter.
    CustomisationList load(int docId) {
        WriteResult read;
        const CustomisationList list = loadCustomisation(session->cnSet, docId, read);
        read.show(data.prompter());
        return list;
    }
    QList<CustomisationRule> rulesOf(int company, int docId) {
        WriteResult read;
        const QList<CustomisationRule> rules =
            readFormCustomisation(session->cnSet, company, docId, read);
        read.show(data.prompter());
        return rules;
    }
    int required(int formDef2Id) const {
        return setValue(QStringLiteral("Select Required from FormDef2 where FormDef2Id = ?"),
                        {formDef2Id})
            .toInt();
    }
};

// The order is not that of storing: Transport was added after LR number and Discount after Rate,
// yet each comes first. The row without a caption is left out of the list.
TEST_F(FormCustomisation, ShowListsCaptionedRowsInTheirOrder) {
    salesInvoiceRows();
    const CustomisationList list = load(165);
    ASSERT_TRUE(list.ok);
    EXPECT_EQ(listed(list.fields), (QStringList{"Transport=No", "LR number=Yes"}));
    EXPECT_EQ(listed(list.columns),
              (QStringList{"Discount=No", "Rate=Yes"}));  // "12" sorts before "2"
    EXPECT_TRUE(data.prompter().shown().isEmpty());

    // Kind 2 has no header here, which gives empty lists.
    const CustomisationList none = load(2);
    EXPECT_TRUE(none.fields.isEmpty());
    EXPECT_TRUE(none.columns.isEmpty());
}

TEST_F(FormCustomisation, SaveStoresTheSwitchesAndKeepsUnlistedRows) {
    salesInvoiceRows();
    CustomisationList list = load(165);
    // Only the fields are flipped, LR number from 1 to 0 and Transport from 0 to 1. The columns
    // are saved as they were loaded, so row 14 must still be 0.
    for (CustomisationField& f : list.fields) f.required = !f.required;
    ASSERT_TRUE(shown(saveCustomisationFlags(session->cnSet, list.fields + list.columns)));
    EXPECT_EQ(data.prompter().texts(), QStringList{QStringLiteral("Saved new settings")});
    EXPECT_EQ(data.prompter().titles(), QStringList{QStringLiteral("Setting Saved")});
    EXPECT_EQ(required(10), 0);
    EXPECT_EQ(required(11), 1);
    EXPECT_EQ(required(12), 0);  // never listed, never touched
    EXPECT_EQ(required(14), 0);

    // Without this the message of the first save would still be there and the one-entry list below
    // would not match. Saving an empty list counts as a success and tells the same message.
    data.prompter().clear();
    ASSERT_TRUE(shown(saveCustomisationFlags(session->cnSet, {})));
    EXPECT_EQ(data.prompter().texts(), QStringList{QStringLiteral("Saved new settings")});
}

TEST_F(FormCustomisation, ResetCopiesTheTemplateUnderNewIds) {
    salesInvoiceRows();
    // This row has the highest id, 90, so the copied rows must start at 91. Its header 3 need not
    // exist in FormDef1 beforehand, since the reset writes the four headers itself.
    addRow(session->cnSet, 90, 3, "TXT", "txtOld", "", "", 1, "Old field of the sales order");
    {
        // The inner block ends the life of this handle before closeDatabase is called on its
        // connection.
        const QSqlDatabase tmpl = makeCompanySettingsFile(
            session->pathOf(schema::templates::kCompanySettings), QStringLiteral("tmpl"));
        // The NULL font and the NULL CtrlTop must arrive as an empty text and 0, which is the 0::0
        // at the end of the first expected row.
        addRow(tmpl, 1, 1, "TXT", "txtLRNo", "DTPLR", "lblLR", 0, "LR number", QVariant());
        addRow(tmpl, 2, 1, "FG", "Fg", "12", "", 1, "Discount");
        addRow(tmpl, 3, 3, "TXT", "txtPONo", "", "lblPONo", 1, "Customer PO");
        // Header 9 is not among the four that a reset writes, 1 to 4, so this row is not copied
        // and the ids stop at 93.
        addRow(tmpl, 4, 9, "TXT", "txtOther", "", "", 1, "Not a fixed header");
    }
    closeDatabase(session->connectionName(QStringLiteral("tmpl")));

    ASSERT_TRUE(shown(resetCustomisation(*session)));
    // Headers 2 and 4 have rows neither in the company file nor in the template, and that is not
    // reported.
    EXPECT_TRUE(data.prompter().shown().isEmpty());
    EXPECT_EQ(setValue(QStringLiteral("Select group_concat(FormDef1Id || ':' || NewId || ':' || "
                                      "FormName || ':' || DocId, ' ') from FormDef1"))
                  .toString(),
              QStringLiteral("1:1:frmSales165:165 2:1:frmPur170EX:170 3:1:frmSO:1 4:1:frmPO:2"));
    // Old ids went up to 90; every copied row has an id no old row had.
    EXPECT_EQ(setValue(QStringLiteral(
                           "Select group_concat(FormDef2Id || ':' || FormDef1Id || ':' || "
                           "CtrlCaption || ':' || Required || ':' || FontName || ':' || "
                           "CtrlTop, ' | ') from (Select * from FormDef2 order by FormDef2Id)"))
                  .toString()
                  .toStdString(),
              "91:1:LR number:0::0 | 92:1:Discount:1:Arial:0 | 93:3:Customer PO:1:Arial:0");
    const CustomisationList list = load(165);
    EXPECT_EQ(listed(list.fields), QStringList{"LR number=No"});
}

// No template file is made here, so the reset fails, and all five rows must survive it.
TEST_F(FormCustomisation, ResetWithoutATemplateKeepsTheRows) {
    salesInvoiceRows();
    EXPECT_FALSE(shown(resetCustomisation(*session)));
    ASSERT_FALSE(data.prompter().texts().isEmpty());
    EXPECT_TRUE(
        data.prompter().texts().first().startsWith(QStringLiteral("(Updating customisation) ")));
    EXPECT_EQ(setCount(QStringLiteral("FormDef2")), 5);
}

TEST_F(FormCustomisation, ResetKeepsAFormTheTemplateHasNoRowsFor) {
    salesInvoiceRows();
    {
        // Rows for the sales order only.
        const QSqlDatabase tmpl = makeCompanySettingsFile(
            session->pathOf(schema::templates::kCompanySettings), QStringLiteral("tmpl"));
        addRow(tmpl, 1, 3, "TXT", "txtPONo", "", "lblPONo", 1, "Customer PO");
    }
    closeDatabase(session->connectionName(QStringLiteral("tmpl")));

    // A false result does not mean that nothing changed. Header 1 has five rows and the template
    // has none for it, so they stay and frmSales165 is named, while header 3 still receives its
    // one template row.
    EXPECT_FALSE(shown(resetCustomisation(*session)));
    EXPECT_EQ(data.prompter().texts(), QStringList{templateLacksFormMessage("frmSales165")});
    for (auto [header, rows] : {std::pair{1, 5}, {3, 1}})
        EXPECT_EQ(
            setValue(QStringLiteral("Select Count(*) from FormDef2 where FormDef1Id = ?"), {header})
                .toInt(),
            rows)
            << header;
}

// Both headers are for kind 165, so only the company number keeps row 20 out. The five rules
// include the row without a caption, which the customisation list drops.
TEST_F(FormCustomisation, EntryScreensReadTheirCompanysRowsOnly) {
    salesInvoiceRows();
    addHeader(session->cnSet, 2, 7, 165);  // another company's header
    addRow(session->cnSet, 20, 2, "TXT", "txtOther", "", "", 0, "Other");
    const QList<CustomisationRule> rules = rulesOf(1, 165);
    ASSERT_EQ(rules.size(), 5);
    EXPECT_EQ(rules.first().ctrlName, QStringLiteral("cboTrpt"));  // CBO sorts first
    // The types sort as CBO, FG, TXT, so the second rule is one of the two grid columns.
    const CustomisationRule& column = rules.at(1);
    EXPECT_TRUE(column.gridColumn);
    EXPECT_TRUE(rulesOf(1, 170).isEmpty());
}

TEST_F(FormCustomisation, MissingTablesGiveTheNewReleaseMessage) {
    // Only the row table goes; FormDef1 stays, so one missing table is enough to cause the
    // message.
    ASSERT_TRUE(execSql(session->cnSet, QStringLiteral("Drop table FormDef2")));
    EXPECT_FALSE(load(165).ok);
    EXPECT_TRUE(rulesOf(1, 165).isEmpty());
    // One message from load and one from rulesOf: each read reports the missing table for itself.
    ASSERT_EQ(data.prompter().shown().size(), 2);
    for (const auto& shown : data.prompter().shown()) {
        // Only the start of the text is compared, so what follows the two carriage returns can
        // change without breaking the test.
        EXPECT_TRUE(shown.text.startsWith(QStringLiteral(
            "This is new release of 'Marindel'. Please make X1, X2 files for this company. For "
            "assistance please contact\r\r")));
        EXPECT_EQ(shown.title, QStringLiteral("Important message"));
        EXPECT_EQ(shown.icon, MsgIcon::Exclamation);
    }
}

}  // namespace
}  // namespace hal::settings
