/*
 * Writes a company's starting settings from constant tables into two databases.
 * WriteDefaultSettings first updates the option string on cnSys, then has writeSettingsRows go
 * through the tables on cnSet: entry-screen choices, field flags, report templates. Both runs go
 * through writeInformatively, which gives their failures one title and icon. Within a run a
 * WriteResult is handed from step to step, and the steps that follow a failure are skipped. Both
 * outcomes end up in one DefaultSettingsWrite for the caller to show.
 */
#include "shell/default_settings.h"

#include <array>

#include "company/entry_form_setting.h"
#include "core/row_writer.h"
#include "datamgmt/correction.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "printing/print_formats.h"
#include "printing/print_settings.h"

namespace hal {

namespace {

// One entry screen given to one menu key. The list ids and the names are both passed on to
// StoreFormChoice, so an id and its name have to be changed together.
struct DefaultForm {
    int menuListId;
    const char* menuName;
    int formListId;
    const char* formName;
};

constexpr std::array kDefaultForms = {
    DefaultForm{2, "mnuSales1", 22, "frmSalBilNew"},
    DefaultForm{6, "mnuDC1", 1, "frmDC"},
    DefaultForm{8, "mnuPurch1", 24, "FrmPurNew"},
};

// The flag columns of EntFrmDef and their defaults for kinds 10, 7 and 8.
constexpr std::array kEntryFormKinds = {10, 7, 8};
// The numbers in value run parallel to kEntryFormKinds, so a kind added there needs one more
// number in every row here. DcNo with {0, 1, 0} gives 0 for kind 10, 1 for kind 7 and 0 for kind
// 8.
struct EntryFlag {
    const char* column;
    std::array<int, 3> value;
};
constexpr std::array kEntryFlags = {
    EntryFlag{"DueDate", {1, 1, 1}},     EntryFlag{"DocAct", {0, 0, 0}},
    EntryFlag{"DcNo", {0, 1, 0}},        EntryFlag{"GRNNo", {0, 0, 1}},
    EntryFlag{"PONo", {0, 0, 0}},        EntryFlag{"BillNo", {0, 0, 1}},
    EntryFlag{"DispDocNo", {1, 1, 1}},   EntryFlag{"DispThrough", {1, 1, 1}},
    EntryFlag{"Destination", {1, 1, 1}}, EntryFlag{"TermsDelevary", {1, 0, 1}},
    EntryFlag{"DiscVal", {1, 1, 1}},     EntryFlag{"STaxVal", {1, 1, 1}},
    EntryFlag{"SurVal", {0, 0, 0}},      EntryFlag{"TOTVal", {0, 0, 0}},
    EntryFlag{"AddOthVal", {1, 1, 1}},   EntryFlag{"LessOthVal", {1, 1, 1}},
    EntryFlag{"IssDate", {0, 0, 0}},     EntryFlag{"RemvDate", {0, 0, 0}},
    EntryFlag{"DocRmk", {1, 1, 1}},      EntryFlag{"VehNo", {1, 0, 0}},
    EntryFlag{"LRNo", {1, 0, 0}},        EntryFlag{"FreightVal", {1, 1, 1}},
    EntryFlag{"TPTName", {1, 0, 0}},     EntryFlag{"SMan", {0, 0, 0}},
};

// Rows differ by docId, not by file: kinds 77 and 8 share one report file but carry the format ids
// 4 and 136.
struct DefaultTemplate {
    int docId;
    const char* fileName;
    int frmtListId;
    int formListId;
};
constexpr std::array kDefaultTemplates = {
    DefaultTemplate{7, "RptSALStdVatPrd.rpt", 95, 2},
    DefaultTemplate{10, "RptDCBill.rpt", 1, 1},
    DefaultTemplate{11, "RptSlsRetBill.rpt", 3, 3},
    DefaultTemplate{77, "RptQuatationSR.rpt", 4, 4},
    DefaultTemplate{8, "RptQuatationSR.rpt", 136, 24},
    DefaultTemplate{12, "RptPurBill.rpt", 37, 7},
    DefaultTemplate{67, "RptRctVchrVQ.rpt", 71, 8},
    DefaultTemplate{68, "RptPayVchrVQ.rpt", 72, 9},
    DefaultTemplate{62, "RptCashDep.rpt", 76, 10},
    DefaultTemplate{63, "RptCashWi.rpt", 100, 11},
    DefaultTemplate{70, "RptDrNoteVQ.rpt", 74, 13},
    DefaultTemplate{71, "RptCrNoteVQ.rpt", 75, 14},
    DefaultTemplate{69, "RptJVVQ.rpt", 73, 12},
    DefaultTemplate{5, "RptSLStdVatPrd8X6.rpt", 101, 23},
};

// Ext2 and the caption columns of a default entry-screen choice.
RowValues defaultCaptions() {
    RowValues row;
    row.set(QStringLiteral("Ext2"), 0);
    for (const char* column :
         {"CapQty1",   "CapQty2",  "CapQty3",      "CapQty4",     "CapQty5",      "CapUnit",
          "CapRate",   "CapAmt",   "CapDisc1Rate", "CapDisc1Val", "CapDisc2Rate", "CapDisc2Val",
          "CapEXRate", "CapEXVal", "CapECRate",    "CapECVal",    "CapTaxType",   "CapTaxRate",
          "CapTaxVal", "CapCol1",  "CapCol2",      "CapCol3"})
        row.set(QString::fromLatin1(column), QStringLiteral(""));
    // These two hold a single space where the captions above hold an empty string, which keeps
    // them out of the loop.
    row.set(QStringLiteral("CapRmk1"), QStringLiteral(" "))
        .set(QStringLiteral("CapRmk2"), QStringLiteral(" "));
    return row;
}

// Writes one kind's flags over the company's existing row, or adds a row. Should several rows
// share NewId and DocId, the one with the lowest EntFrmDefId is written, which is also the one
// readEntryFormFlags reads.
void storeEntryFormRow(RowWriter& w, int companyId, size_t kindIndex, WriteResult& st) {
    const int docId = kEntryFormKinds[kindIndex];
    const auto found = w.firstRow(
        QStringLiteral("Select EntFrmDefId from EntFrmDef where NewId = ? and DocId = ? order by "
                       "EntFrmDefId"),
        {companyId, docId}, st);
    // A failed lookup must not pass for a missing row, or the code below would try to add a second
    // row for a key that may already have one.
    if (!st) return;
    RowValues row;
    row.set(QStringLiteral("NewId"), companyId).set(QStringLiteral("DocId"), docId);
    for (const EntryFlag& flag : kEntryFlags)
        row.set(QString::fromLatin1(flag.column), flag.value[kindIndex]);
    if (found) {
        w.updateRow(QStringLiteral("EntFrmDef"), QStringLiteral("EntFrmDefId"), (*found)[0], row,
                    st);
        return;
    }
    // The id is set only for a new row; the update above names the found id as its key and leaves
    // it out of the values.
    row.set(QStringLiteral("EntFrmDefId"),
            w.nextKey(QStringLiteral("EntFrmDef"), QStringLiteral("EntFrmDefId"), st));
    // When no key could be taken there is nothing valid to insert under.
    if (st) w.insertRow(QStringLiteral("EntFrmDef"), row, st);
}

void writeSettingsRows(RowWriter& w, int companyId, int yearId, WriteResult& st) {
    const RowValues captions = defaultCaptions();
    for (const DefaultForm& f : kDefaultForms) {
        entryform::MenuChoice menu;
        menu.menuListId = f.menuListId;
        menu.menuName = QString::fromLatin1(f.menuName);
        entryform::FormChoice form;
        form.formListId = f.formListId;
        form.formName = QString::fromLatin1(f.formName);
        if (!entryform::StoreFormChoice(w, companyId, yearId, menu, form, kDefaultFormExt1,
                                        captions, st, entryform::FormRowKey::MenuAndForm))
            return;
    }
    // The condition on st ends this loop at the first kind that fails, but without leaving the
    // function, so the template loop has to test st again before its first write.
    for (size_t i = 0; i < kEntryFormKinds.size() && st; ++i)
        storeEntryFormRow(w, companyId, i, st);
    for (const DefaultTemplate& t : kDefaultTemplates) {
        FormatEntry format;
        format.frmtListId = t.frmtListId;
        format.fileName = QString::fromLatin1(t.fileName);
        if (!st || !StoreFormatRow(w, companyId, t.docId, kFormatTemplate, format, t.formListId,
                                   QStringLiteral(""), st))
            return;
    }
}

// Runs `write` in one transaction on db; a failure is rolled back.
WriteResult writeInformatively(const QSqlDatabase& db,
                               const std::function<void(RowWriter&, WriteResult&)>& write) {
    RowWriter w(db);
    datamgmt::FailureForm form;
    form.title = kTitleInformative;
    form.icon = MsgIcon::Exclamation;
    return datamgmt::runCorrection(w, form, [&](WriteResult& st) { write(w, st); });
}

}  // namespace

DefaultSettingsWrite WriteDefaultSettings(int companyId, int yearId, const QSqlDatabase& cnSys,
                                          const QSqlDatabase& cnSet) {
    DefaultSettingsWrite done;
    done.options = writeInformatively(cnSys, [&](RowWriter& w, WriteResult& st) {
        w.updateRow(QStringLiteral("NewMst"), QStringLiteral("NewId"), companyId,
                    RowValues().set(QStringLiteral("NewRes1"), kDefaultNewRes1), st);
    });
    // This run starts after the one on cnSys has ended, so a failure here leaves an option string
    // already written in place.
    done.rows = writeInformatively(
        cnSet, [&](RowWriter& w, WriteResult& st) { writeSettingsRows(w, companyId, yearId, st); });
    done.told.noteFailure(done.options);
    done.told.noteFailure(done.rows);
    if (done.ok())
        done.told.note(
            UserMessage{kDefaultSettingsDone, kDefaultSettingsTitle, MsgIcon::Information});
    return done;
}

}  // namespace hal
