/*
 * Runs DatasetModel over the fixture's datasets and checks what a view would get from it: texts,
 * titles, alignment, flags and change signals. The model may lag behind its dataset, so the tests
 * call settle() or flush() where its rows must be up to date. Many moves in a row, or changes made
 * while controls are disabled, are expected to end in a single reset. Complaints of Qt's model
 * tester are gathered by a message handler that is in place for the length of a test.
 */
#include "WidgetFixture.h"

#include "DatasetModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

namespace {

// Collects what the model tester reports instead of letting it pass unnoticed.
QStringList testerComplaints;
// In Warning mode the tester reports through Qt's logging under the category "qt.modeltest". The
// category may be null, which counts as empty here. Messages of other categories are dropped, not
// passed on to the previous handler.
void collect(QtMsgType, const QMessageLogContext& context, const QString& message)
{
    if (QByteArray(context.category ? context.category : "") == "qt.modeltest")
        testerComplaints << message;
}

class DatasetModelTest : public WidgetTest {
protected:
    // The handler is process-wide, so the destructor must put the previous one back. The list
    // outlives a single test and is emptied here, or complaints of an earlier test would fail a
    // later one.
    DatasetModelTest() { previous = qInstallMessageHandler(collect); testerComplaints.clear(); }
    ~DatasetModelTest() override { qInstallMessageHandler(previous); }

    // Every row's display texts, "|" between columns, one line per row.
    static std::string shown(const QAbstractItemModel& model)
    {
        QStringList lines;
        for (int r = 0; r < model.rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < model.columnCount(); ++c)
                cells << model.index(r, c).data().toString();
            lines << cells.join('|');
        }
        return lines.join('\n').toStdString();
    }

    QtMessageHandler previous;
};

TEST_F(DatasetModelTest, StaysConsistentThroughEveryKindOfChange)
{
    Dataset& d = *dm->AdoPrihod;
    DatasetModel model(&d);
    // Attached before the first change, as it checks the model when the model signals something.
    // Declared after the model, it is also destroyed before it.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);

    // The receipt numbered 3 is inserted, renamed and finally removed, so it leaves no trace in
    // the expected rows. What stays is the sort order, 9 before 17, and the supplier's new name in
    // the last column of row 17.
    d.moveTo(1);
    d.insert();
    d.fieldByName("ID_Nakladnaya").setAsInteger(3);
    d.post();
    d.insert();
    d.cancel();
    d.edit();
    d.fieldByName("Perechen_naimen_tovara").setAsString("Валики");
    d.post();
    d.setIndexFieldNames("ID_Nakladnaya");
    settle();
    d.remove();
    dm->AdoPostavshik->edit();
    dm->AdoPostavshik->fieldByName("Naimenovanie_organizac").setAsString("ООО Василёк");
    dm->AdoPostavshik->post();
    d.refresh();
    settle();

    EXPECT_TRUE(testerComplaints.isEmpty()) << testerComplaints.join('\n').toStdString();
    EXPECT_EQ("9|01.06.2017|Клей|3|ИП Лютиков\n"
              "17|10.05.2017|Кисти|12,5|ООО Василёк",
              shown(model));
}

TEST_F(DatasetModelTest, ShowsDisplayTextsAlignedByKind)
{
    DatasetModel model(dm->AdoPrihod);
    // The sum is aligned right without being told to, ID_Nakladnaya shows that a declared
    // alignment wins, and the last name matches no field: its column stays, titled with that name
    // and without text.
    model.setColumns({GridColumn("Summa_postavki").titled("Сумма поставки").boldTitle().centredTitle(),
                      GridColumn("ID_Nakladnaya").aligned(Qt::AlignHCenter), GridColumn("Data_postupl_tovara"),
                      GridColumn("Postavshik"), GridColumn("Нет такой")});
    struct Case {
        const char* title;
        const char* text;
        Qt::Alignment alignment;
    };
    const Case cases[] = {
        {"Сумма поставки", "12,5", Qt::AlignRight},
        {"ID_Nakladnaya", "17", Qt::AlignHCenter},
        {"Data_postupl_tovara", "10.05.2017", Qt::AlignLeft},
        {"Postavshik", "ООО Ромашка", Qt::AlignLeft},
        {"Нет такой", "", Qt::AlignLeft},
    };
    // Keeps cases[c] within the array in the loop below.
    ASSERT_EQ(int(std::size(cases)), model.columnCount());
    for (int c = 0; c < model.columnCount(); ++c) {
        const Case& expected = cases[c];
        EXPECT_EQ(expected.title, model.headerData(c, Qt::Horizontal).toString().toStdString());
        EXPECT_EQ(expected.text, model.index(0, c).data().toString().toStdString()) << expected.title;
        if (c < 4) {
            EXPECT_EQ(expected.alignment | Qt::AlignVCenter,
                      model.index(0, c).data(Qt::TextAlignmentRole).value<Qt::Alignment>())
                << expected.title;
        }
    }
    EXPECT_TRUE(model.headerData(0, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(model.flags(model.index(0, 3)) & Qt::ItemIsEditable) << "a lookup column is read-only";
    EXPECT_TRUE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
}

TEST_F(DatasetModelTest, WithoutDeclaredColumnsShowsTheVisibleFieldsWhileTheDatasetIsOpen)
{
    // Closed before the model is built, so the model starts with no rows and has to notice the
    // opening later. flush() makes it catch up at once, without waiting for settle().
    dm->AdoOtdel->close();
    DatasetModel otdel(dm->AdoOtdel);
    EXPECT_EQ(0, otdel.rowCount());
    dm->AdoOtdel->setActive(true);
    otdel.flush();
    EXPECT_EQ("1|Обои\n2|Краски\n3|Плитка", shown(otdel));
    EXPECT_EQ("Naimenovanie_otdela", otdel.headerData(1, Qt::Horizontal).toString().toStdString());

    DatasetModel goods(dm->AdoKatTov);
    EXPECT_EQ(1, goods.columnCount()) << "hidden columns are left out";
}

TEST_F(DatasetModelTest, AScanCostsOneResetWhateverItsLength)
{
    // The lines dataset follows the current receipt, so walking over 200 added receipts changes
    // its rows again and again.
    for (int i = 0; i < 200; ++i)
        add("Prihod", {"ID_Nakladnaya"}, {I(100 + i)});
    dm->AdoPrihod->refresh();
    add("Sostav_prihoda", {"ID_Prihoda", "Kolichestvo_postavki"}, {I(1), I(4)});
    dm->AdoSostPr->refresh();
    DatasetModel lines(dm->AdoSostPr);
    QSignalSpy aboutToReset(&lines, &QAbstractItemModel::modelAboutToBeReset);
    QSignalSpy reset(&lines, &QAbstractItemModel::modelReset);

    for (dm->AdoPrihod->first(); !dm->AdoPrihod->eof(); dm->AdoPrihod->next()) {
    }
    // The first change announces a reset and the later ones fall into it. It is completed by
    // settle(), which is why the counts are 1 and 0 before and 1 afterwards.
    EXPECT_EQ(1, aboutToReset.count());
    EXPECT_EQ(0, reset.count());
    settle();
    EXPECT_EQ(1, reset.count());
    EXPECT_EQ(0, lines.rowCount()) << "the last receipt has no lines";
}

TEST_F(DatasetModelTest, SuspendedControlsCatchUpOnceWhenResumed)
{
    DatasetModel model(dm->AdoOtdel);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    {
        // Its lifetime is the suspension: controls resume at the closing brace. Until then the
        // model keeps its 3 rows, even after settle(), though the dataset already has a fourth.
        const Dataset::ControlsDisabled scan(*dm->AdoOtdel);
        dm->AdoOtdel->insert();
        dm->AdoOtdel->fieldByName("Naimenovanie_otdela").setAsString("Сад");
        dm->AdoOtdel->post();
        settle();
        EXPECT_EQ(0, reset.count());
        EXPECT_EQ(3, model.rowCount());
    }
    // The new row arrives by a reset instead of a row insertion, and no settle() is needed after
    // the block.
    EXPECT_EQ(0, inserted.count());
    EXPECT_EQ(1, reset.count());
    EXPECT_EQ("1|Обои\n2|Краски\n3|Плитка\n4|Сад", shown(model));
}

}
