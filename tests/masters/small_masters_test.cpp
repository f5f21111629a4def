/*
 * Exercises saving, listing and deleting the entries of the small masters: units, packing methods,
 * terms and extra product fields. A save returns an id, or 0 with a refusal that names the box to
 * go back to, and saveEntry shows the outcome so that a test can check the returned values and the
 * messages together. A delete asks for a password where the master needs one, then looks for uses
 * in the master tables and the year files, and asks for confirmation last. Its answers are queued
 * on the prompter before the call, and the prompter is cleared between steps so that messages can
 * be counted for one step alone.
 */
#include "masters/small_masters.h"
#include "core/shown.h"

#include <gtest/gtest.h>

#include <QFile>

#include "core/result_notes.h"
#include "core/row_writer.h"
#include "masters/master_messages.h"
#include "masters_fixture.h"
#include "security/passwords.h"

namespace hal {
namespace {

class SmallMastersTest : public test::MastersTest {
  protected:
    // The save as the window runs it: its result shown once.
    EntrySave saveEntry(SmallMaster m, const MasterEntry& e) {
        EntrySave r = SaveMasterEntry(*session, m, e);
        r.result.show(prompter());
        // A refusal carries its own message beside the result, so both are shown for the prompter
        // to hold all that the user would see.
        if (r.refusal) r.refusal->message.showOn(prompter());
        return r;
    }
    // A unit without a UQC is refused, so a valid one is filled in by default. The id returned is
    // 0 when the save is refused.
    long long saveUnit(const QString& name, const QString& shortName,
                       const QString& uqc = QStringLiteral("NOS-NUMBERS")) {
        MasterEntry e;
        e.name = name;
        e.shortName = shortName;
        e.uqc = uqc;
        return saveEntry(SmallMaster::Unit, e).id;
    }
    // For masters where a name is enough, such as packs and terms.
    long long saveNamed(SmallMaster m, const QString& name) {
        MasterEntry e;
        e.name = name;
        return saveEntry(m, e).id;
    }
};

TEST_F(SmallMastersTest, UnitNeedsAUniqueNameAndAGstUqc) {
    EXPECT_EQ(saveUnit(QStringLiteral("NUMBERS"), QStringLiteral("Nos")), 1);
    EXPECT_EQ(prompter().texts(), QStringList{QStringLiteral("Unit Entry Saved.")});

    prompter().clear();
    MasterEntry e;
    // Blanks around the name and small letters do not make it a new one: it still clashes with
    // NUMBERS.
    e.name = QStringLiteral("  numbers ");
    const WriteResult leave =
        CheckNameOnLeave(*session, SmallMaster::Unit, EntryBox::Name, e.name, 0);
    leave.show(prompter(), masters::kTitleValidationCapital);
    EXPECT_FALSE(leave.ok);
    EXPECT_TRUE(LeaveClearsDuplicate(SmallMaster::Unit));
    e.shortName = QStringLiteral("Pc");
    // This entry has two faults, a name in use and no UQC. The name is checked first, so the
    // refusal sends the user to the name box.
    const EntrySave dup = saveEntry(SmallMaster::Unit, e);
    EXPECT_EQ(dup.id, 0);
    ASSERT_TRUE(dup.refusal);
    EXPECT_EQ(dup.refusal->focus, QStringLiteral("txtUnit_0"));
    EXPECT_TRUE(dup.clearRefusedBox);
    EXPECT_EQ(prompter().texts(), (QStringList{QStringLiteral("Unit Name already exist"),
                                               QStringLiteral("Unit Name already exist")}));

    prompter().clear();
    // With a free name, the missing UQC is the one reason left to refuse.
    e.name = QStringLiteral("Pieces");
    const EntrySave noUqc = saveEntry(SmallMaster::Unit, e);
    EXPECT_EQ(noUqc.id, 0);
    ASSERT_TRUE(noUqc.refusal);
    EXPECT_EQ(noUqc.refusal->focus, QStringLiteral("cmbUQC"));
    ASSERT_EQ(prompter().shown().size(), 1);
    EXPECT_EQ(prompter().shown()[0].text, QStringLiteral("Please select GST UQC."));
    EXPECT_EQ(prompter().shown()[0].title, QStringLiteral("Validation message"));
    // Neither refused save has left a row behind.
    EXPECT_EQ(count(mst(), QStringLiteral("UnitMst")), 1);

    // Editing a unit and saving it unchanged is no duplicate of itself.
    MasterEntry same = *ReadMasterEntry(*session, SmallMaster::Unit, 1);
    EXPECT_EQ(same.uqc, QStringLiteral("NOS-NUMBERS"));
    // The same id comes back, so the entry is rewritten and not added a second time.
    EXPECT_EQ(saveEntry(SmallMaster::Unit, same).id, 1);
}

TEST_F(SmallMastersTest, AKeyThatCannotBeReadIsReportedOnceAndNothingIsWritten) {
    // The key read fails inside the save: one message, in the library's form.
    exec(mst(), QStringLiteral("CREATE TABLE KeyProbe (Name TEXT)"));
    // KeyProbe has no ProbeId column, so the next key cannot be worked out. The insert itself is
    // not reached, which is why the table is still empty at the end.
    EXPECT_EQ(shownRead(prompter(),
                        [&](WriteResult& st) {
                            long long id = 0;
                            // The outcome of the save is taken over into st, the result that
                            // shownRead puts on the prompter; without this the failure would go
                            // unseen.
                            st.take(saveKeyedRow(
                                mst(), QStringLiteral("KeyProbe"), QStringLiteral("ProbeId"), 0,
                                RowValues({QStringLiteral("Name")}, {QStringLiteral("A")}), &id));
                            return id;
                        }),
              0);
    ASSERT_EQ(prompter().texts().size(), 1);
    EXPECT_EQ(prompter().titles().first(),
              QStringLiteral("Korvane internal error(LibFun01/03) []"));
    EXPECT_EQ(count(mst(), QStringLiteral("KeyProbe")), 0);
}

TEST_F(SmallMastersTest, UnitUsedByADocumentOfAnyYearOrAProductStays) {
    // Six units are saved and five of them get one use each, in five different places. A lookup
    // that no longer works therefore shows up as one particular unit that can be deleted.
    const long long kg = saveUnit(QStringLiteral("KILOGRAMS"), QStringLiteral("Kg"),
                                  QStringLiteral("KGS-KILOGRAMS"));
    const long long mtr =
        saveUnit(QStringLiteral("METERS"), QStringLiteral("Mtr"), QStringLiteral("MTR-METERS"));
    const long long box =
        saveUnit(QStringLiteral("BOXES"), QStringLiteral("Box"), QStringLiteral("BOX-BOX"));
    // No row below refers to this unit, so its delete is the one that must go through.
    const long long spare =
        saveUnit(QStringLiteral("SETS"), QStringLiteral("Set"), QStringLiteral("SET-SETS"));
    const long long pair =
        saveUnit(QStringLiteral("PAIRS"), QStringLiteral("Pr"), QStringLiteral("PRS-PAIRS"));
    const long long roll =
        saveUnit(QStringLiteral("ROLLS"), QStringLiteral("Roll"), QStringLiteral("ROL-ROLLS"));
    // An input line of a bill of material, and opening stock in its second unit.
    exec(mst(),
         QStringLiteral("INSERT INTO BOM2 (BOM2Id, BOM1Id, IPPrdId, IPUnitId) VALUES "
                        "(1, 1, 1, ?)"),
         {pair});
    exec(session->cnDat,
         QStringLiteral("INSERT INTO OpStk (OpStkId, NewId, OldId, PrdId, UnitId1) VALUES "
                        "(1, ?, ?, 1, ?)"),
         {companyId, yearId, roll});
    exec(session->cnDat,
         QStringLiteral("INSERT INTO SF2 (SF2Id, SF1Id, PrdId, UnitId) VALUES (1, 1, 1, ?)"), {kg});
    // A second year with a file of its own: the use of the metre unit is recorded there and not in
    // the current year's data.
    addYear(QStringLiteral("T1old.sdb"));
    exec(yearFile(QStringLiteral("T1old.sdb")),
         QStringLiteral("INSERT INTO SPDet (SPDetId, SPId, PrdId, UnitId) VALUES (1, 1, 1, ?)"),
         {mtr});
    const long long main = addMainGroup(QStringLiteral("Fasteners"), QStringLiteral("01"));
    // The box unit is used by a product alone; no document mentions it.
    addProduct(addSubGroup(main, QStringLiteral("Bolts"), QStringLiteral("0101")),
               QStringLiteral("Bolt"), QStringLiteral("0101001"), 0, int(box));

    for (long long used : {kg, mtr, box, pair, roll}) {
        prompter().clear();
        EXPECT_EQ(shownOutcome(DeleteMasterEntry(*session, SmallMaster::Unit, used, prompter())),
                  DeleteOutcome::Refused);
        // A single message means that the refusal came before any question: the user is not asked
        // to confirm a delete that cannot happen.
        ASSERT_EQ(prompter().shown().size(), 1);
        EXPECT_EQ(prompter().shown()[0].text,
                  QStringLiteral("Can't Delete. Some Tranactions are using this entry."));
        EXPECT_EQ(prompter().shown()[0].title, QStringLiteral("Validation Message"));
    }
    prompter().clear();
    // The confirmation is the one question asked for a unit, so one queued answer is enough.
    prompter().answer(MsgAnswer::Yes);
    EXPECT_EQ(shownOutcome(DeleteMasterEntry(*session, SmallMaster::Unit, spare, prompter())),
              DeleteOutcome::Deleted);
    EXPECT_EQ(prompter().texts(), QStringList{QStringLiteral("Are you sure to delete the entry?")});
    // Six units saved, one deleted.
    EXPECT_EQ(count(mst(), QStringLiteral("UnitMst")), 5);
}

TEST_F(SmallMastersTest, AUsageCheckThatCannotBeReadSaysSoAndKeepsTheEntry) {
    const long long spare =
        saveUnit(QStringLiteral("SETS"), QStringLiteral("Set"), QStringLiteral("SET-SETS"));
    // A year file that is there but is no database.
    addYear(QStringLiteral("T1bad.sdb"), false);
    {
        // The inner block closes the file, so its bytes are written out before the delete tries to
        // read it.
        QFile bad(session->pathOf(QStringLiteral("T1bad.sdb")));
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
        // An SQLite database starts with a fixed header, which these bytes lack, so reading fails.
        // A file of no length would not do, since SQLite takes it for an empty database.
        bad.write(QByteArray(4096, 'x'));
    }
    prompter().clear();
    // The outcome is Failed and not Refused, because a use was neither found nor ruled out. The
    // entry is kept, as deleting it could leave a transaction pointing to a unit that is gone.
    EXPECT_EQ(shownOutcome(DeleteMasterEntry(*session, SmallMaster::Unit, spare, prompter())),
              DeleteOutcome::Failed);
    ASSERT_EQ(prompter().shown().size(), 1);
    // The message names the year file at fault; the reason after it is not compared.
    EXPECT_TRUE(prompter().shown()[0].text.startsWith(
        QStringLiteral("Can't Delete. Whether some transactions use this entry could not be "
                       "checked: T1bad.sdb: ")));
    EXPECT_EQ(prompter().shown()[0].title, QStringLiteral("Validation Message"));
    EXPECT_EQ(count(mst(), QStringLiteral("UnitMst"), QStringLiteral("UnitId = ?"), {spare}), 1);
}

TEST_F(SmallMastersTest, PackDeleteAsksThePasswordAndIsRefusedWhileInUse) {
    ASSERT_TRUE(SetEditDeletePassword(session->cnSys, companyId, QStringLiteral("open sesame")));
    // The bag is used by a product's packing and the drum by a document line of the current year;
    // the third pack is used nowhere.
    const long long bag = saveNamed(SmallMaster::Pack, QStringLiteral("Bag"));
    const long long drum = saveNamed(SmallMaster::Pack, QStringLiteral("Drum"));
    const long long loose = saveNamed(SmallMaster::Pack, QStringLiteral("Loose"));
    exec(mst(),
         QStringLiteral("INSERT INTO PrdPack (PrdPackId, NewId, PrdId, TypeId, PackQty) VALUES (1, "
                        "?, 5, ?, 25)"),
         {companyId, bag});
    exec(session->cnDat,
         QStringLiteral("INSERT INTO SPDet (SPDetId, SPId, PrdId, PackId) VALUES (1, 1, 5, ?)"),
         {drum});

    prompter().clear();
    // The unused pack is chosen here, so the wrong password is the one possible reason for the
    // refusal.
    prompter().answerText(QStringLiteral("wrong"));
    EXPECT_EQ(shownOutcome(DeleteMasterEntry(*session, SmallMaster::Pack, loose, prompter())),
              DeleteOutcome::Refused);
    EXPECT_EQ(prompter().shown()[0].kind, QStringLiteral("input"));
    EXPECT_EQ(prompter().texts().last(),
              QStringLiteral("Sorry your passward for Edit / Delete is not correct!"));

    for (long long used : {bag, drum}) {
        prompter().clear();
        // Each delete asks for the password again, so it is queued in each round. The right
        // password does not override the check for uses.
        prompter().answerText(QStringLiteral("open sesame"));
        EXPECT_EQ(shownOutcome(DeleteMasterEntry(*session, SmallMaster::Pack, used, prompter())),
                  DeleteOutcome::Refused);
        EXPECT_EQ(prompter().texts().last(), masters::kInUseMessage);
    }
    prompter().clear();
    // Two answers are needed now: the password first, then the confirmation after the search for
    // uses has found nothing.
    prompter().answerText(QStringLiteral("open sesame"));
    prompter().answer(MsgAnswer::Yes);
    EXPECT_EQ(shownOutcome(DeleteMasterEntry(*session, SmallMaster::Pack, loose, prompter())),
              DeleteOutcome::Deleted);
    EXPECT_FALSE(EditDeleteNeedsPassword(SmallMaster::Unit));
}

TEST_F(SmallMastersTest, PackDuplicateKeepsTheTextAndTermDuplicateClearsIt) {
    saveNamed(SmallMaster::Pack, QStringLiteral("Bag"));
    saveNamed(SmallMaster::Term, QStringLiteral("Delivery ex-works"));
    prompter().clear();
    MasterEntry pack;
    pack.name = QStringLiteral("BAG");
    const EntrySave p = saveEntry(SmallMaster::Pack, pack);
    EXPECT_FALSE(p.clearRefusedBox);
    // For packs the wording differs between saving and leaving the box: the save speaks of the
    // Pack Method Name, the leave check of the Pack Method. For units the two are the same.
    const WriteResult leave =
        CheckNameOnLeave(*session, SmallMaster::Pack, EntryBox::Name, pack.name, 0);
    leave.show(prompter(), masters::kTitleValidationCapital);
    EXPECT_FALSE(leave.ok);
    EXPECT_EQ(prompter().texts(), (QStringList{QStringLiteral("Pack Method Name already exist"),
                                               QStringLiteral("Pack Method already exist")}));
    MasterEntry term;
    term.name = QStringLiteral("delivery EX-WORKS ");
    // The duplicate is found despite other capitals and a trailing blank.
    EXPECT_TRUE(saveEntry(SmallMaster::Term, term).clearRefusedBox);
    // An apostrophe in a term is just a character.
    term.name = QStringLiteral("Buyer's risk");
    EXPECT_GT(saveEntry(SmallMaster::Term, term).id, 0);
}

TEST_F(SmallMastersTest, TermUsedByAQuotationOfAnyYearStays) {
    const long long term = saveNamed(SmallMaster::Term, QStringLiteral("Payment in 30 days"));
    addYear(QStringLiteral("T1old.sdb"));
    // The use is in the other year's file alone, so a search limited to the current year would let
    // the term go.
    exec(yearFile(QStringLiteral("T1old.sdb")),
         QStringLiteral("INSERT INTO SPTerm (SPTermId, SPId, TermId) VALUES (1, 1, ?)"), {term});
    EXPECT_EQ(shownOutcome(DeleteMasterEntry(*session, SmallMaster::Term, term, prompter())),
              DeleteOutcome::Refused);
    EXPECT_EQ(prompter().texts().last(), masters::kInUseMessage);
}

TEST_F(SmallMastersTest, ExtraFieldsListWithTheirKindAndStayWhileUsed) {
    MasterEntry size;
    size.name = QStringLiteral("Size");
    const long long sizeId = saveEntry(SmallMaster::Field, size).id;
    MasterEntry weight;
    weight.name = QStringLiteral("Weight");
    // Size keeps the default kind, listed as No Validation, while 3 is listed as the rule for a
    // number above zero.
    weight.fieldKind = 3;
    saveEntry(SmallMaster::Field, weight);
    const QList<MasterListRow> rows = ReadMasterList(*session, SmallMaster::Field);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].first, QStringLiteral("Size"));
    EXPECT_EQ(rows[0].second, QStringLiteral("No Validation"));
    EXPECT_EQ(rows[1].second, QStringLiteral("Numeric value greater than zero."));

    exec(mst(),
         QStringLiteral("INSERT INTO PrdDetFld (PrdDetFldId, PrdId, PrdFldId, PrdFldVal) VALUES "
                        "(1, 9, ?, 'L')"),
         {sizeId});
    prompter().clear();
    // This test sets no password and queues no answer; the input box still comes first, and the
    // delete goes on to the search for uses.
    EXPECT_EQ(shownOutcome(DeleteMasterEntry(*session, SmallMaster::Field, sizeId, prompter())),
              DeleteOutcome::Refused);
    EXPECT_EQ(prompter().shown()[0].kind, QStringLiteral("input"));
    EXPECT_EQ(prompter().texts().last(), masters::kInUseMessage);
}

TEST_F(SmallMastersTest, ListsNumberPacksAndShowTheEmptyMessage) {
    EXPECT_TRUE(ReadMasterList(*session, SmallMaster::Pack).isEmpty());
    EXPECT_EQ(EmptyListMessage(SmallMaster::Pack),
              QStringLiteral("There is no record in the Pack Type master"));
    // The packs are saved out of alphabetical order, so the place in the list and the id differ:
    // the bag is listed as number 1 but has id 2.
    saveNamed(SmallMaster::Pack, QStringLiteral("Drum"));
    saveNamed(SmallMaster::Pack, QStringLiteral("Bag"));
    saveNamed(SmallMaster::Pack, QStringLiteral("carton"));
    const QList<MasterListRow> rows = ReadMasterList(*session, SmallMaster::Pack);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].first, QStringLiteral("1"));
    EXPECT_EQ(rows[0].second, QStringLiteral("Bag"));
    EXPECT_EQ(rows[0].id, 2);
    // Sorting ignores case. By character code the small c would come after the D of Drum.
    EXPECT_EQ(rows[1].second, QStringLiteral("carton"));
    // Nothing in this test fills this list, so it must have entries before any unit is saved.
    EXPECT_FALSE(ReadGstUqcList(*session).isEmpty());
}

}  // namespace
}  // namespace hal
