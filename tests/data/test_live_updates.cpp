#include "Eventually.h"
#include "ShopFixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDate>
#include <QThread>

namespace {

// Two terminals on one server database: this fixture's data module (`dm`, "here") and a second one ("there"); the
// fixture's own store writes as a third program would.
class LiveUpdatesTest : public ::testing::Test, public ShopFixture {
public:
    LiveUpdatesTest() : ShopFixture(Backend::Postgres) {}

    void SetUp() override
    {
        add("Otdel", {"Naimenovanie_otdela"}, {T("Бакалея")});
        add("Otdel", {"Naimenovanie_otdela"}, {T("Молочный")});
        open();
        there = std::make_unique<TfmDM>(path, [this](const QString& m) { errors << m; });
        ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    }

    static QString names(const Dataset& d) { return rowsOf(d, {"Naimenovanie_otdela"}); }
    static QString current(const Dataset& d) { return d.fieldByName("Naimenovanie_otdela").asString(); }

    std::unique_ptr<TfmDM> there;
};

TEST_F(LiveUpdatesTest, RowsPostedChangedAndDeletedHereShowThereInOrderWithTheCurrentRowKept)
{
    Dataset& here = *dm->AdoOtdel;
    Dataset& other = *there->AdoOtdel;
    other.setIndexFieldNames("Naimenovanie_otdela");
    other.last();
    ASSERT_EQ("Молочный", current(other).toStdString());

    here.append();
    here.fieldByName("Naimenovanie_otdela").setAsString("Галантерея");
    here.post();
    ASSERT_TRUE(eventually([&] { return other.recordCount() == 3; }));
    EXPECT_EQ("Бакалея\nГалантерея\nМолочный", names(other).toStdString());
    EXPECT_EQ("Молочный", current(other).toStdString());

    here.first();
    here.edit();
    here.fieldByName("Naimenovanie_otdela").setAsString("Овощи");
    here.post();
    // A changed row stays where it is, as it does when another dataset of the same program changes it.
    ASSERT_TRUE(eventually([&] { return names(other).contains("Овощи"); }));
    EXPECT_EQ("Овощи\nГалантерея\nМолочный", names(other).toStdString());
    EXPECT_EQ("Молочный", current(other).toStdString());

    here.last();
    here.remove();
    ASSERT_TRUE(eventually([&] { return other.recordCount() == 2; }));
    EXPECT_EQ("Овощи\nМолочный", names(other).toStdString());
    EXPECT_EQ("Молочный", current(other).toStdString());
    EXPECT_EQ("Овощи\nМолочный", names(here).toStdString());
}

// The notices of this terminal's own commits are left out: it holds its rows as it posted them and does not read them
// again. To show whether it did, the server's copies then change without a notice, as a bulk load writes them.
TEST_F(LiveUpdatesTest, ThisTerminalDoesNotReadAgainTheRowsItPostedItself)
{
    Dataset& here = *dm->AdoOtdel;
    Dataset& other = *there->AdoOtdel;
    here.edit();
    here.fieldByName("Naimenovanie_otdela").setAsString("Овощи");
    here.post();
    here.append();
    here.fieldByName("Naimenovanie_otdela").setAsString("Галантерея");
    here.post();
    store->execute("BEGIN; SET LOCAL trovel.quiet = 'on'; UPDATE \"Otdel\" SET \"Naimenovanie_otdela\" = "
                   "\"Naimenovanie_otdela\" || ' (загрузка)' WHERE \"Naimenovanie_otdela\" IN ('Овощи', 'Галантерея'); "
                   "COMMIT");
    // Notices come in the order of their commits: once this row shows, the notices of the posts have been heard.
    add("Otdel", {"Naimenovanie_otdela"}, {T("Игрушки")});
    ASSERT_TRUE(eventually([&] { return here.recordCount() == 4 && other.recordCount() == 4; }));

    EXPECT_EQ("Овощи\nМолочный\nГалантерея\nИгрушки", names(here).toStdString());
    EXPECT_EQ("Овощи (загрузка)\nМолочный\nГалантерея (загрузка)\nИгрушки", names(other).toStdString())
        << "the other terminal reads the rows again on the notices of the posts";
    EXPECT_EQ(Dataset::State::Browse, here.state());
    EXPECT_EQ("Галантерея", current(here).toStdString());
}

TEST_F(LiveUpdatesTest, ARowPendingThereStaysAsTypedWhileRowsArriveAndIsStoredAfter)
{
    Dataset& other = *there->AdoOtdel;
    other.append();
    other.fieldByName("Naimenovanie_otdela").setAsString("Обувь");
    add("Otdel", {"Naimenovanie_otdela"}, {T("Игрушки")});
    ASSERT_TRUE(eventually([&] { return other.recordCount() == 4; }));
    EXPECT_EQ(Dataset::State::Insert, other.state());
    EXPECT_EQ("Обувь", current(other).toStdString());
    other.post();
    ASSERT_TRUE(eventually([&] { return dm->AdoOtdel->recordCount() == 4; }));
    EXPECT_EQ("Бакалея\nМолочный\nИгрушки\nОбувь", names(*dm->AdoOtdel).toStdString());
}

// A detail row being entered there is never stored by a change made here to its master row: the master row stays on
// show while it is pending, storing it under a deleted master is refused, and cancelling it lets the master row go.
TEST_F(LiveUpdatesTest, ADetailRowBeingEnteredThereIsNotStoredByAChangeHereToItsMaster)
{
    add("Tovar", {"Naimenovanie_tovara"}, {T("Ведро")});
    const QStringList transfer{"Data_perem", "Nom_Otdel", "ID_Tovar", "Kolichestvo_perem_tov"};
    add("Peremesh_tovar", transfer, {Value::dateTime(DateTime::fromDate(QDate(2026, 12, 1))), I(1), I(1), I(20)});
    add("Peremesh_tovar", transfer, {Value::dateTime(DateTime::fromDate(QDate(2026, 12, 2))), I(2), I(1), I(5)});
    Dataset& transfers = *there->AdoPeremesh;
    Dataset& sales = *there->AdoProd;
    ASSERT_TRUE(eventually([&] { return transfers.recordCount() == 2 && dm->AdoPeremesh->recordCount() == 2; }));
    // Notices come in the order of their commits: once this department shows there, every change before it has too.
    const auto toldThere = [&](const char* department) {
        add("Otdel", {"Naimenovanie_otdela"}, {T(department)});
        return eventually([&] { return names(*there->AdoOtdel).contains(QString::fromUtf8(department)); });
    };

    QObject entryPanel;
    int completions = 0;
    sales.insert();
    sales.setPendingCompletion(&entryPanel, [&] { ++completions; });
    sales.fieldByName("Kolichestvo realiz").setAsString("9");

    dm->AdoPeremesh->edit();
    dm->AdoPeremesh->fieldByName("Kolichestvo_perem_tov").setAsString("25");
    dm->AdoPeremesh->post();
    ASSERT_TRUE(toldThere("Игрушки"));
    EXPECT_EQ("25", transfers.fieldByName("Kolichestvo_perem_tov").asString().toStdString());

    dm->AdoPeremesh->remove();
    ASSERT_TRUE(toldThere("Обувь"));
    EXPECT_EQ(0, completions);
    EXPECT_EQ(Dataset::State::Insert, sales.state());
    EXPECT_EQ("9", sales.fieldByName("Kolichestvo realiz").asString().toStdString());
    EXPECT_EQ(2, transfers.recordCount()) << "kept on show while the sale is entered";
    EXPECT_EQ(0, transfers.currentRow());
    EXPECT_EQ("AdoProd: The row cannot be stored: the AdoPeremesh row it belongs to was deleted elsewhere; cancel the "
              "entry",
              errorOf([&] { sales.post(); }));
    EXPECT_EQ(Dataset::State::Insert, sales.state());

    sales.cancel();
    ASSERT_TRUE(eventually([&] { return transfers.recordCount() == 1; }));
    EXPECT_EQ("5", transfers.fieldByName("Kolichestvo_perem_tov").asString().toStdString());
    EXPECT_EQ(0, sales.recordCount());
    EXPECT_EQ(0, completions);
    EXPECT_EQ(0, store->rowCount("Prodaza"));
}

struct ConflictCase {
    const char* name;
    bool deleted;  // the other terminal deletes the row rather than changing it
    bool told;     // its notice has reached this terminal before the post
};

class EditConflict : public LiveUpdatesTest, public ::testing::WithParamInterface<ConflictCase> {};

TEST_P(EditConflict, APostMeetingItIsRefusedAndTheRowCanBeEditedAgainOnceCancelled)
{
    Dataset& here = *dm->AdoOtdel;
    Dataset& other = *there->AdoOtdel;
    other.edit();
    other.fieldByName("Naimenovanie_otdela").setAsString("Бакалея и чай");

    if (GetParam().deleted)
        here.remove();
    else {
        here.edit();
        here.fieldByName("Naimenovanie_otdela").setAsString("Крупы");
        here.post();
    }
    if (GetParam().told)
        QThread::msleep(200), QCoreApplication::processEvents();

    try {
        other.post();
        FAIL() << "the post was not refused";
    } catch (const DataError& e) {
        EXPECT_TRUE(e.message().startsWith("AdoOtdel: ")) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("another program has changed or deleted")) << e.message().toStdString();
    }
    EXPECT_EQ(Dataset::State::Edit, other.state());
    EXPECT_EQ("Бакалея и чай", current(other).toStdString());

    other.cancel();
    const std::string now = GetParam().deleted ? "Молочный" : "Крупы\nМолочный";
    ASSERT_TRUE(eventually([&] { return names(other).toStdString() == now; })) << names(other).toStdString();
    const auto stored = store->textRows("SELECT \"Naimenovanie_otdela\" FROM \"Otdel\" ORDER BY 1");
    EXPECT_EQ(QString::fromStdString(now).split('\n'), stored);

    // The refusal ended with the edit: the row on show now is edited and stored as any other.
    const QString shown = current(other);
    EXPECT_EQ(QString::fromStdString(now).split('\n').first(), shown);
    other.edit();
    other.fieldByName("Naimenovanie_otdela").setAsString(shown + " и мука");
    EXPECT_EQ("no error", errorOf([&] { other.post(); }));
    QStringList expected = QString::fromStdString(now).split('\n');
    expected.first() += " и мука";
    EXPECT_EQ(expected, store->textRows("SELECT \"Naimenovanie_otdela\" FROM \"Otdel\" ORDER BY 1"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EditConflict,
    testing::Values(ConflictCase{"changedAndTold", false, true}, ConflictCase{"changedNotYetTold", false, false},
                    ConflictCase{"deletedAndTold", true, true}, ConflictCase{"deletedNotYetTold", true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LiveUpdatesTest, ARowAddedElsewhereThatArrivesAfterALaterKeyIsFoundLikeAnyOther)
{
    Dataset& here = *dm->AdoOtdel;
    const qint64 early = add("Otdel", {"Naimenovanie_otdela"}, {T("Ранний")});
    // Posted before the notice of the earlier row is heard: its key is the larger, its slot the earlier.
    here.append();
    here.fieldByName("Naimenovanie_otdela").setAsString("Поздний");
    here.post();
    ASSERT_TRUE(eventually([&] { return here.recordCount() == 4; }));

    // Many more, interleaved: every key is found, whatever came late.
    for (int i = 0; i < 12; ++i) {
        add("Otdel", {"Naimenovanie_otdela"}, {T("Там")});
        if (i % 3 != 0)
            add("Otdel", {"Naimenovanie_otdela"}, {T("Там")});
        here.append();
        here.fieldByName("Naimenovanie_otdela").setAsString("Здесь");
        here.post();
    }
    const QStringList keys = store->textRows("SELECT \"Nom_Otdel\" FROM \"Otdel\"");
    ASSERT_TRUE(eventually([&] { return here.recordCount() == keys.size(); }));
    SharedTable& table = dm->ADOConnection1->table("Otdel");
    for (const QString& key : keys)
        EXPECT_GE(table.slotOfKey(key.toLongLong()), 0) << key.toStdString();
    EXPECT_EQ(-1, table.slotOfKey(keys.size() + 1));
    store->execute("DELETE FROM \"Otdel\" WHERE \"Naimenovanie_otdela\" IN ('Там', 'Здесь')");
    ASSERT_TRUE(eventually([&] { return here.recordCount() == 4; }));
    EXPECT_EQ(-1, table.slotOfKey(keys.last().toLongLong()));

    store->update("Otdel", "Nom_Otdel", early, {"Naimenovanie_otdela"}, {T("Ранний2")});
    ASSERT_TRUE(eventually([&] { return names(here).contains("Ранний2"); })) << names(here).toStdString();
    EXPECT_EQ("Бакалея\nМолочный\nПоздний\nРанний2", names(here).toStdString()) << "in the order they came";
    here.last();
    here.edit();
    here.fieldByName("Naimenovanie_otdela").setAsString("Ранний3");
    here.post();
    EXPECT_EQ("Бакалея\nМолочный\nРанний3\nПоздний",
              store->textRows("SELECT \"Naimenovanie_otdela\" FROM \"Otdel\" ORDER BY \"Nom_Otdel\"").join('\n').toStdString());
}

TEST_F(LiveUpdatesTest, ALostFeedComesBackAndReadsWhatWasMissedKeepingThePendingRow)
{
    Dataset& here = *dm->AdoOtdel;
    here.edit();
    here.fieldByName("Naimenovanie_otdela").setAsString("Бакалея и чай");
    store->execute("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE query LIKE 'LISTEN%' AND pid <> "
                   "pg_backend_pid()");
    add("Otdel", {"Naimenovanie_otdela"}, {T("Пропущенный")});
    ASSERT_TRUE(eventually([&] { return here.recordCount() == 3; })) << names(here).toStdString();
    EXPECT_EQ(Dataset::State::Edit, here.state());
    EXPECT_EQ("Бакалея и чай", current(here).toStdString());
    here.post();

    // Listening again: the next change arrives as it is made.
    add("Otdel", {"Naimenovanie_otdela"}, {T("Следующий")});
    EXPECT_TRUE(eventually([&] { return here.recordCount() == 4; })) << names(here).toStdString();
}

// Once the feed is back, everything is read anew once: the changes after it come as the feed tells them, and no
// reading anew follows while the feed stays. This terminal's server must answer within a second, so that its feed asks
// it after each quiet second: a reading anew after each question, or each retry, shows within the seconds watched.
TEST_F(LiveUpdatesTest, AFeedThatIsBackReadsEverythingAnewOnceAndNoMore)
{
    TfmDM terminal(path + " connect_timeout=1", [this](const QString& m) { errors << m; });
    Dataset& departments = *terminal.AdoOtdel;
    int readAnew = 0;
    QObject::connect(&terminal.ADOConnection1->table("Otdel"), &SharedTable::reloaded, [&] { ++readAnew; });
    store->execute("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE query LIKE 'LISTEN%' AND pid <> "
                   "pg_backend_pid()");
    ASSERT_TRUE(eventually([&] { return readAnew == 1; }, 15000)) << "read anew once the feed is back";

    add("Otdel", {"Naimenovanie_otdela"}, {T("Следующий")});
    ASSERT_TRUE(eventually([&] { return departments.recordCount() == 3; })) << names(departments).toStdString();
    EXPECT_FALSE(eventually([&] { return readAnew > 1; }, 3500)) << readAnew << " readings anew";
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

} // namespace

namespace {

// A bulk load is quiet only until its transaction ends: what the same store writes afterwards is told as usual.
TEST_F(LiveUpdatesTest, ABulkLoadIsQuietOnlyInsideItsTransaction)
{
    Dataset& other = *there->AdoOtdel;
    EXPECT_NE("no error", errorOf([&] { store->appendRows("Otdel", {"Naimenovanie_otdela"}); }))
        << "refused outside a transaction, where the quiet mode would outlive it";

    store->execute("BEGIN");
    {
        const auto rows = store->appendRows("Otdel", {"Naimenovanie_otdela"});
        rows->text(QByteArrayView("Оптом")).endRow();
        rows->finish();
    }
    store->execute("COMMIT");
    add("Otdel", {"Naimenovanie_otdela"}, {T("После загрузки")});
    EXPECT_TRUE(eventually([&] { return names(other).contains("После загрузки"); })) << names(other).toStdString();
}

// The feed lost while the master of a sale being entered there is deleted here: once it is back and every table is
// read anew, the sale is still pending, as typed, and storing it is refused.
TEST_F(LiveUpdatesTest, ADetailRowBeingEnteredStaysPendingWhenItsMasterGoesWhileTheFeedIsLost)
{
    add("Tovar", {"Naimenovanie_tovara"}, {T("Ведро")});
    const qint64 transfer = add("Peremesh_tovar", {"Data_perem", "Nom_Otdel", "ID_Tovar", "Kolichestvo_perem_tov"},
                                {Value::dateTime(DateTime::fromDate(QDate(2026, 12, 1))), I(1), I(1), I(20)});
    Dataset& sales = *there->AdoProd;
    ASSERT_TRUE(eventually([&] { return there->AdoPeremesh->recordCount() == 1; }));
    QObject entryPanel;
    int completions = 0;
    sales.insert();
    sales.setPendingCompletion(&entryPanel, [&] { ++completions; });
    sales.fieldByName("Kolichestvo realiz").setAsString("9");

    QStringList reloaded;
    QObject::connect(&there->ADOConnection1->table("Peremesh_tovar"), &SharedTable::reloaded,
                     [&] { reloaded << "Peremesh_tovar"; });
    // Deleted without a word (as if its notice was lost with the feed), then the feed lost.
    store->execute(QStringLiteral("BEGIN; SELECT set_config('trovel.quiet', 'on', true); DELETE FROM \"Peremesh_tovar\" "
                                  "WHERE \"ID_Nakl\" = %1; COMMIT")
                       .arg(transfer));
    store->execute("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE query LIKE 'LISTEN%' AND pid <> "
                   "pg_backend_pid()");
    ASSERT_TRUE(eventually([&] { return !reloaded.isEmpty(); }, 15000)) << "read anew once the feed is back";
    QCoreApplication::processEvents();

    EXPECT_EQ(0, completions);
    EXPECT_EQ(Dataset::State::Insert, sales.state());
    EXPECT_EQ("9", sales.fieldByName("Kolichestvo realiz").asString().toStdString());
    EXPECT_EQ("AdoProd: The row cannot be stored: the AdoPeremesh row it belongs to was deleted elsewhere; cancel the "
              "entry",
              errorOf([&] { sales.post(); }));
    sales.cancel();
    EXPECT_TRUE(eventually([&] { return there->AdoPeremesh->recordCount() == 0; }));
    EXPECT_EQ(0, store->rowCount("Prodaza"));
}

} // namespace
