// The document controller on a small kind of the test's own: documents
// held in a list, a window of two boxes and a log of what it was asked to
// do. Numbering, the series walk, find, the guards and the modes.
#include <gtest/gtest.h>

#include <QStringList>
#include <functional>

#include "platform/prompter.h"
#include "trade/document_controller.h"

namespace hal {
namespace {

struct Doc {
    long long id;
    QString prefix;
    long long number;
};

class DocumentControllerTest : public ::testing::Test {
  protected:
    QList<Doc> docs = {{11, "A", 1}, {12, "A", 2}, {13, "A", 3}, {21, "B", 1}};
    QString prefixBox, numberBox;
    long long shownId = 0;
    DocMode shownMode = DocMode::Idle;
    bool numberEnabled = true;
    QStringList did;  // what the window was asked to do
    long long picked = 0;
    bool refuseEdit = false, consumedDoc = false, refusePassword = false, refuseDelete = false;
    ScriptedPrompter prompter;

    DocumentKind kind() {
        DocumentKind k;
        k.formName = "frmTest";
        k.docId = 901;
        k.proposedPrefix = [](WriteResult&) { return QStringLiteral("A"); };
        k.nextNumber = [this](const QString& p, WriteResult&) {
            long long n = 0;
            for (const Doc& d : docs)
                if (d.prefix == p) n = std::max(n, d.number);
            return n + 1;
        };
        k.find = [this](const QString& p, long long no, WriteResult&) {
            for (const Doc& d : docs)
                if (d.prefix == p && d.number == no) return d.id;
            return 0LL;
        };
        k.series = [this](const QString& p) {
            QList<long long> s;
            for (const Doc& d : docs)
                if (p.isEmpty() || d.prefix == p) s << d.id;
            return s;
        };
        k.addQuestion = "Add it?";
        k.noRecordsTitle = "Search Bill";
        k.password = [this] {
            did << "password";
            return !refusePassword;
        };
        k.mayEdit = [this](long long, WriteResult&) { return !refuseEdit; };
        k.consumed = [this](long long, WriteResult&) { return consumedDoc; };
        k.mayDelete = [this](long long, WriteResult&) { return !refuseDelete; };
        k.erase = [this](long long id, WriteResult&) {
            docs.removeIf([id](const Doc& d) { return d.id == id; });
            return true;
        };
        k.deleteQuestion = "Delete it?";
        k.closeQuestion = "Quit?";
        return k;
    }

    DocumentScreen screen() {
        DocumentScreen s;
        s.prefix = [this] { return prefixBox; };
        s.number = [this] { return numberBox; };
        s.setPrefix = [this](const QString& t) { prefixBox = t; };
        s.setNumber = [this](const QString& t) { numberBox = t; };
        s.shown = [this] { return shownId; };
        s.applyMode = [this](DocMode m, bool enabled) {
            shownMode = m;
            numberEnabled = enabled;
        };
        s.nonePicked = [this] {
            numberBox.clear();
            did << "none picked";
        };
        s.show = [this](long long id) {
            shownId = id;
            did << QString("show %1").arg(id);
        };
        s.numberEmptied = [this] { did << "emptied"; };
        s.beginNew = [this](const QString& p, const QString& n) { did << "new " + p + "/" + n; };
        s.addDeclined = [this] { did << "declined"; };
        s.seriesEmpty = [this] { did << "series empty"; };
        s.pick = [this] { return picked; };
        s.cleared = [this] {
            shownId = 0;
            did << "cleared";
        };
        s.focusPrefix = [this] { did << "focus prefix"; };
        return s;
    }
};

TEST_F(DocumentControllerTest, ProposesAndLooksUpPrefixAndNumber) {
    DocumentController c(kind(), screen(), prompter);
    c.proposePrefix();
    c.prefixLeft();
    EXPECT_EQ(prefixBox, "A");
    EXPECT_EQ(numberBox, "4");

    // A number of a saved document shows it, once.
    numberBox = " 2 ";
    c.numberLeft();
    c.numberLeft();
    EXPECT_EQ(did, QStringList{"show 12"});

    // A number not found asks; Yes begins a new one as typed, No leaves it.
    did.clear();
    numberBox = "07";
    prompter.answer(MsgAnswer::Yes);
    c.numberLeft();
    prompter.answer(MsgAnswer::No);
    c.numberLeft();
    EXPECT_EQ(did, (QStringList{"new A/07", "declined"}));
    EXPECT_EQ(prompter.texts(), (QStringList{"Add it?", "Add it?"}));
    EXPECT_EQ(prompter.titles().first(), "Question");

    // An emptied number empties the prefix too.
    did.clear();
    numberBox.clear();
    c.numberLeft();
    EXPECT_EQ(prefixBox, "");
    EXPECT_EQ(did, QStringList{"emptied"});

    // While a document is entered the boxes answer nothing.
    c.setMode(DocMode::New);
    prefixBox = "B";
    numberBox = "1";
    did.clear();
    c.prefixLeft();
    c.numberLeft();
    EXPECT_EQ(numberBox, "1");
    EXPECT_TRUE(did.isEmpty());
}

TEST_F(DocumentControllerTest, WalksTheSeriesWithItsEndMessages) {
    DocumentController c(kind(), screen(), prompter);
    prefixBox = "A";
    // From nothing shown the first click starts at the first, unsaid.
    c.walk(true);
    c.walk(true);
    c.walk(true);
    c.walk(true);
    EXPECT_EQ(did, (QStringList{"show 11", "show 12", "show 13", "show 13"}));
    EXPECT_EQ(prompter.texts(), QStringList{"Last Bill of the series"});
    EXPECT_EQ(prompter.titles(), QStringList{kAppTitle});
    prompter.clear();
    did.clear();
    c.walk(false);
    c.walk(false);
    c.walk(false);
    EXPECT_EQ(did, (QStringList{"show 12", "show 11", "show 11"}));
    EXPECT_EQ(prompter.texts(), QStringList{"First Bill of the series"});

    // A closed series is read again from the prefix; an empty one says so.
    c.closeSeries();
    prefixBox = "Z";
    prompter.clear();
    did.clear();
    c.walk(true);
    EXPECT_EQ(prompter.texts(), QStringList{"No records"});
    EXPECT_EQ(prompter.titles(), QStringList{"Search Bill"});
    EXPECT_EQ(did, QStringList{"series empty"});
    EXPECT_FALSE(c.seriesOpen());
    // A window may go back to its first state when an empty series is
    // walked back.
    DocumentScreen back = screen();
    back.seriesEmptyGoingBack = [this] { did << "reset"; };
    DocumentController b(kind(), back, prompter);
    prefixBox = "Z";
    did.clear();
    b.walk(true);
    b.walk(false);
    EXPECT_EQ(did, (QStringList{"series empty", "series empty", "reset"}));

    // A document deleted elsewhere leaves the open series.
    prefixBox = "A";
    shownId = 0;
    did.clear();
    b.walk(true);
    docs.removeAt(1);
    b.forget(12);
    b.walk(true);
    EXPECT_EQ(did, (QStringList{"show 11", "show 13"}));

    // Leaving the prefix closes the series.
    prefixBox = "A";
    c.walk(true);
    EXPECT_TRUE(c.seriesOpen());
    c.prefixLeft();
    EXPECT_FALSE(c.seriesOpen());
}

TEST_F(DocumentControllerTest, AShownDocumentIsNotLookedUpAgainAsTheFocusMoves) {
    // Filling the window moves the focus out of the boxes while their texts
    // are half refilled: neither box may look anything up then, however the
    // document came to be shown (its number, the walk, the search, a save).
    DocumentController* controller = nullptr;
    DocumentScreen s = screen();
    s.show = [&](long long id) {
        shownId = id;
        did << QString("show %1").arg(id);
        numberBox = "9";
        controller->numberLeft();
        controller->prefixLeft();
    };
    DocumentController c(kind(), s, prompter);
    controller = &c;
    const std::function<void()> ways[] = {[&] {
                                              numberBox = "2";
                                              c.numberLeft();
                                          },
                                          [&] {
                                              shownId = 11;
                                              c.walk(true);
                                          },
                                          [&] {
                                              picked = 12;
                                              c.find();
                                          },
                                          [&] { c.show(12); }};
    for (const auto& showIt : ways) {
        prefixBox = "A";
        shownId = 0;
        did.clear();
        showIt();
        EXPECT_EQ(did, QStringList{"show 12"}) << did.join(',').toStdString();
        EXPECT_TRUE(prompter.texts().isEmpty());
        EXPECT_EQ(numberBox, "9");
    }
}

// A message box takes the focus from the prefix box as it shows: the end of
// the series said, or the picker opened, leaves the series as it was and
// proposes no number.
TEST_F(DocumentControllerTest, AMessageOfTheWalkOrThePickerLeavesTheBoxesAlone) {
    struct FocusTaking : ScriptedPrompter {
        std::function<void()> leave;
        MsgAnswer message(const QString& text, const QString& title, MsgIcon icon,
                          MsgButtons buttons) override {
            if (leave) leave();
            return ScriptedPrompter::message(text, title, icon, buttons);
        }
    } taking;
    DocumentScreen s = screen();
    DocumentController* controller = nullptr;
    s.pick = [&] {
        controller->prefixLeft();
        controller->numberLeft();
        return 0LL;
    };
    DocumentController c(kind(), s, taking);
    controller = &c;
    taking.leave = [&] { c.prefixLeft(); };
    prefixBox = "A";
    c.walk(false);
    c.walk(false);  // "First Bill of the series"
    EXPECT_EQ(taking.texts(), QStringList{"First Bill of the series"});
    EXPECT_EQ(numberBox, "");
    EXPECT_TRUE(c.seriesOpen());
    c.walk(true);
    EXPECT_EQ(did, (QStringList{"show 11", "show 11", "show 12"}));
    numberBox = "7";
    c.find();
    EXPECT_EQ(taking.texts(), QStringList{"First Bill of the series"});
    EXPECT_EQ(numberBox, "7");
}

// A number not on file that the window refuses to begin (its own state
// says so) asks nothing; New comes to the same refusal.
TEST_F(DocumentControllerTest, AWindowMayRefuseANewNumberBeforeTheQuestion) {
    DocumentScreen s = screen();
    s.newRefused = [this] {
        did << "refused";
        numberBox.clear();
        return true;
    };
    DocumentController c(kind(), s, prompter);
    prefixBox = "A";
    numberBox = "8";
    c.numberLeft();
    c.newDocument();
    EXPECT_EQ(did, (QStringList{"refused", "refused"}));
    EXPECT_TRUE(prompter.texts().isEmpty());
    // A number on file is shown as ever.
    numberBox = "1";
    c.numberLeft();
    EXPECT_EQ(did.last(), "show 11");
}

// The number a save took is shown in its box and told the clerk.
TEST_F(DocumentControllerTest, ASaveShowsTheNumberItTook) {
    QStringList told;
    DocumentScreen s = screen();
    s.tellSaved = [&](const QString& text) { told << text; };
    DocumentKind k = kind();
    k.caption = "Test Note";
    DocumentController c(k, s, prompter);
    numberBox = "4";
    c.saved(" A ", 5);
    EXPECT_EQ(numberBox, "5");
    c.saved("", 6);
    k.caption.clear();
    DocumentController plain(k, s, prompter);
    plain.saved("A", 7);
    EXPECT_EQ(told,
              (QStringList{"Test Note saved as A 5.", "Test Note saved as 6.", "Saved as A 7."}));
}

TEST_F(DocumentControllerTest, FindsThroughThePicker) {
    DocumentController c(kind(), screen(), prompter);
    numberBox = "9";
    c.find();  // none chosen, none shown
    EXPECT_EQ(numberBox, "");
    EXPECT_EQ(did, QStringList{"none picked"});
    did.clear();
    picked = 21;
    c.find();
    EXPECT_EQ(did, QStringList{"show 21"});
    picked = 0;
    numberBox = "1";
    c.find();  // none chosen: the shown one stays
    EXPECT_EQ(numberBox, "1");
}

TEST_F(DocumentControllerTest, GuardsRunInTheirOrderAsTheKindSupplies) {
    DocumentController c(kind(), screen(), prompter);
    shownId = 12;
    c.setMode(DocMode::Showing);

    refuseEdit = true;
    WriteResult told;
    EXPECT_FALSE(c.edit(told));
    EXPECT_EQ(c.mode(), DocMode::Showing);
    refuseEdit = false;
    consumedDoc = true;
    bool consumed = false;
    EXPECT_TRUE(c.edit(told, &consumed));
    EXPECT_TRUE(consumed);
    EXPECT_EQ(shownMode, DocMode::Edit);
    c.setMode(DocMode::Showing);

    // The password first, then the guards, then the question, then the delete.
    refusePassword = true;
    EXPECT_FALSE(c.remove());
    EXPECT_TRUE(prompter.texts().isEmpty());
    refusePassword = false;
    refuseDelete = true;
    EXPECT_FALSE(c.remove());
    EXPECT_TRUE(prompter.texts().isEmpty());
    refuseDelete = false;
    prompter.answer(MsgAnswer::No);
    EXPECT_FALSE(c.remove());
    EXPECT_EQ(docs.size(), 4);
    prefixBox = "A";
    c.walk(true);  // an open series
    prompter.answer(MsgAnswer::Yes);
    EXPECT_TRUE(c.remove());
    EXPECT_EQ(docs.size(), 3);
    EXPECT_EQ(prompter.texts(), (QStringList{"Delete it?", "Delete it?"}));
    EXPECT_EQ(prompter.shown().last().buttons, MsgButtons::YesNo);
    EXPECT_EQ(did.mid(did.size() - 2), (QStringList{"cleared", "focus prefix"}));
    EXPECT_TRUE(c.seriesOpen());  // read again

    // A kind whose delete question preselects No.
    DocumentKind careful = kind();
    careful.deleteDefaultsToNo = true;
    DocumentController r(careful, screen(), prompter);
    shownId = 13;
    prompter.answer(MsgAnswer::No);
    EXPECT_FALSE(r.remove());
    EXPECT_EQ(prompter.shown().last().buttons, MsgButtons::YesNoDefaultNo);
}

// A delete reads the open series again (of the prefix it was read for, not
// the default the cleared window proposes) and the walk goes on from its
// first document: with A 1-3 and A 2 shown and deleted, next shows A 3 and
// previous says the series begins at A 1.
TEST_F(DocumentControllerTest, TheWalkGoesOnAfterADelete) {
    DocumentScreen s = screen();
    s.cleared = [this] {
        shownId = 0;
        prefixBox = "B";  // the window proposes its default prefix again
        did << "cleared";
    };
    for (const bool next : {true, false}) {
        docs = {{11, "A", 1}, {12, "A", 2}, {13, "A", 3}, {21, "B", 1}};
        DocumentController c(kind(), s, prompter);
        prefixBox = "A";
        shownId = 0;
        c.walk(true);
        c.walk(true);
        ASSERT_EQ(shownId, 12);
        prompter.clear();
        prompter.answer(MsgAnswer::Yes);
        ASSERT_TRUE(c.remove());
        did.clear();
        c.walk(next);
        EXPECT_EQ(did, QStringList{next ? "show 13" : "show 11"}) << next;
        EXPECT_EQ(prompter.texts(), next ? QStringList{"Delete it?"}
                                         : (QStringList{"Delete it?", "First Bill of the series"}));
    }

    // A document deleted outside the controller does the same.
    docs = {{11, "A", 1}, {12, "A", 2}, {13, "A", 3}};
    DocumentController c(kind(), s, prompter);
    prefixBox = "A";
    shownId = 0;
    c.walk(true);
    c.walk(true);
    docs.removeAt(1);
    shownId = 0;
    prefixBox = "B";
    c.forget(12);
    did.clear();
    c.walk(true);
    EXPECT_EQ(did, QStringList{"show 13"});
}

// Each hook tells; the controller shows it where the user met it before
// (ahead of its question or the next step) or hands it back to the window.
TEST_F(DocumentControllerTest, WhatTheHooksTellComesBeforeTheNextStep) {
    const DocumentKind plain = kind();
    DocumentKind k = plain;
    auto tell = [](WriteResult& told, const char* text) {
        told.note(UserMessage{QString::fromLatin1(text), "Read", MsgIcon::Exclamation});
    };
    k.proposedPrefix = [&](WriteResult& told) {
        tell(told, "prefix");
        return plain.proposedPrefix(told);
    };
    k.nextNumber = [&](const QString& p, WriteResult& told) {
        tell(told, "next");
        return plain.nextNumber(p, told);
    };
    k.find = [&](const QString& p, long long no, WriteResult& told) {
        tell(told, "find");
        return plain.find(p, no, told);
    };
    k.numberTaken = [&](const QString&, long long, WriteResult& told) {
        tell(told, "taken");
        return false;
    };
    k.consumed = [&](long long, WriteResult& told) {
        tell(told, "consumed");
        return true;
    };
    k.mayDelete = [&](long long, WriteResult& told) {
        tell(told, "links");
        if (refuseDelete) told.fail(UserMessage{"Linked", "Validation", MsgIcon::Information});
        return !refuseDelete;
    };
    k.erase = [&](long long id, WriteResult& told) {
        tell(told, "erased");
        return plain.erase(id, told);
    };
    DocumentScreen w = screen();
    // What the window did, after how many messages.
    w.show = [&](long long id) {
        shownId = id;
        did << QString("show %1 after %2").arg(id).arg(prompter.texts().size());
    };
    w.cleared = [&] {
        shownId = 0;
        did << QString("cleared after %1").arg(prompter.texts().size());
    };
    DocumentController c(k, w, prompter);

    // Asking nothing, the proposal and the next number hand theirs back.
    EXPECT_EQ(c.proposePrefix().notes.value(0).text, "prefix");
    EXPECT_EQ(c.prefixLeft().notes.value(0).text, "next");
    EXPECT_EQ(numberBox, "4");
    EXPECT_TRUE(prompter.texts().isEmpty());

    // New: the next number's and the look-ups' messages, then the question.
    prompter.answer(MsgAnswer::No);
    c.newDocument();
    EXPECT_EQ(prompter.texts(), (QStringList{"next", "find", "taken", "Add it?"}));
    EXPECT_EQ(prompter.titles().first(), "Read");
    // A number found: the look-up's message before the document is shown.
    prompter.clear();
    did.clear();
    numberBox = "2";
    c.numberLeft();
    EXPECT_EQ(prompter.texts(), QStringList{"find"});
    EXPECT_EQ(did, QStringList{"show 12 after 1"});

    // The edit hands the consumed look-up's message back.
    prompter.clear();
    bool consumed = false;
    WriteResult told;
    EXPECT_TRUE(c.edit(told, &consumed));
    EXPECT_TRUE(consumed);
    EXPECT_EQ(told.notes.value(0).text, "consumed");
    EXPECT_TRUE(prompter.texts().isEmpty());
    c.setMode(DocMode::Showing);

    // A guard's refusal is shown and nothing asked; a guard's message comes
    // before the question, the delete's before the window clears.
    refuseDelete = true;
    EXPECT_FALSE(c.remove());
    EXPECT_EQ(prompter.texts(), (QStringList{"links", "Linked"}));
    refuseDelete = false;
    prompter.clear();
    did.clear();
    prompter.answer(MsgAnswer::Yes);
    EXPECT_TRUE(c.remove());
    EXPECT_EQ(prompter.texts(), (QStringList{"links", "Delete it?", "erased"}));
    EXPECT_EQ(did, (QStringList{"password", "cleared after 3", "focus prefix"}));
}

TEST_F(DocumentControllerTest, ModesEnableTheNumberAndCloseAsks) {
    struct Case {
        bool locked;
        DocMode mode;
        bool enabled;
    };
    for (const Case& t : {Case{true, DocMode::Idle, true}, Case{true, DocMode::Showing, true},
                          Case{true, DocMode::New, false}, Case{true, DocMode::Edit, false},
                          Case{false, DocMode::New, true}, Case{false, DocMode::Edit, true}}) {
        DocumentKind k = kind();
        k.numberLockedWhileEntering = t.locked;
        DocumentController c(k, screen(), prompter);
        c.setMode(t.mode);
        EXPECT_EQ(numberEnabled, t.enabled) << int(t.mode) << t.locked;
        EXPECT_EQ(c.numberEnabled(), t.enabled);
        EXPECT_EQ(shownMode, t.mode);
    }
    DocumentController c(kind(), screen(), prompter);
    prompter.answer(MsgAnswer::No);
    prompter.answer(MsgAnswer::Yes);
    EXPECT_FALSE(c.mayClose());
    EXPECT_TRUE(c.mayClose());
    EXPECT_EQ(prompter.texts(), (QStringList{"Quit?", "Quit?"}));
    DocumentKind quiet = kind();
    quiet.closeQuestion.clear();
    EXPECT_TRUE(DocumentController(quiet, screen(), prompter).mayClose());
}

}  // namespace
}  // namespace hal
