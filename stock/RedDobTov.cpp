#include "RedDobTov.h"

#include "DBEdit.h"
#include "DBGrid.h"
#include "DBLookupComboBox.h"
#include "DM.h"
#include "MenuCommand.h"
#include "ScreenControls.h"
#include "Panel.h"
#include "ScreenCommands.h"
#include "WindowPlacement.h"

#include <QLabel>
#include <QMenuBar>
#include <QVBoxLayout>

namespace {
constexpr int labelLeft = 24;
constexpr int controlLeft = 168;
constexpr int controlWidth = 161;

// The top of the entry row `row` (0 to 4) on the entry panel.
constexpr int rowTop(int row) { return 16 + 40 * row; }

QLabel* rowLabel(const char* name, const QString& caption, int row, QWidget* panel)
{
    auto* label = named<QLabel>(name, caption, panel);
    label->setGeometry(labelLeft, rowTop(row) + 3, controlLeft - labelLeft - 8, 16);
    return label;
}
}

TfRedDobTov::TfRedDobTov()
    : LongLivedScreen("fRedDobTov", QStringLiteral("Редактирование товаров")),
      entry_(InlineEntryPanel::alwaysVisible(*fmDM->AdoTovat))
{
    MainMenu1 = named<QMenuBar>("MainMenu1", this);
    addMenuCommand(MainMenu1, "N1", Glyph::Add, QStringLiteral("Новый"), [this] { N1Click(); });
    addMenuCommand(MainMenu1, "N2", Glyph::Save, QStringLiteral("Сохранить"), [this] { N2Click(); });
    addMenuCommand(MainMenu1, "N3", Glyph::Remove, QStringLiteral("Удалить"), [this] { N3Click(); });
    addMenuCommand(MainMenu1, "N4", Glyph::Cancel, QStringLiteral("Отменить"), [this] { N4Click(); });
    addMenuCommand(MainMenu1, "N6", Glyph::Exit, QStringLiteral("Закрыть"), [this] { N6Click(); });

    Panel1 = named<Panel>("Panel1", Panel::Colour::GradientInactiveCaption, this);
    Panel1->setFixedHeight(217);
    Label1 = rowLabel("Label1", QStringLiteral("Наименование товара"), 0, Panel1);
    DBEdit1 = named<DBEdit>("DBEdit1", fmDM->dsTovar, QStringLiteral("Naimenovanie_tovara"), Panel1);
    Label2 = rowLabel("Label2", QStringLiteral("Количество"), 1, Panel1);
    DBEdit2 = named<DBEdit>("DBEdit2", fmDM->dsTovar, QStringLiteral("Kolichestvo"), Panel1);
    Label3 = rowLabel("Label3", QStringLiteral("Цена реализации"), 2, Panel1);
    DBEdit3 = named<DBEdit>("DBEdit3", fmDM->dsTovar, QStringLiteral("Cena_realiz"), Panel1);
    Label4 = rowLabel("Label4", QStringLiteral("Вид товара"), 3, Panel1);
    DBLookupComboBox1 = named<DBLookupComboBox>("DBLookupComboBox1", Panel1);
    DBLookupComboBox1->setList(fmDM->dsVidTov, QStringLiteral("ID_Vid_tovara"),
                               QStringLiteral("Наименование вида товара"));
    DBLookupComboBox1->bindKeyColumn(fmDM->dsTovar, QStringLiteral("ID_Vid_tovara"));
    Label5 = rowLabel("Label5", QStringLiteral("Категория товара"), 4, Panel1);
    DBLookupComboBox2 = named<DBLookupComboBox>("DBLookupComboBox2", Panel1);
    DBLookupComboBox2->setList(fmDM->dsKatTov, QStringLiteral("ID_Kategori"),
                               QStringLiteral("Наименование категории товара"));
    DBLookupComboBox2->bindKeyColumn(fmDM->dsTovar, QStringLiteral("ID_Kategori"));
    const QList<QWidget*> controls{DBEdit1, DBEdit2, DBEdit3, DBLookupComboBox1, DBLookupComboBox2};
    for (int row = 0; row < controls.size(); ++row)
        controls[row]->setGeometry(controlLeft, rowTop(row), controlWidth, 21);

    Panel2 = named<Panel>("Panel2", this);
    DBGrid1 = named<DBGrid>("DBGrid1", Panel2);
    DBGrid1->setColumns({
        GridColumn("Naimenovanie_tovara").titled(QStringLiteral("Наименование товара ")).boldTitle().centredTitle(),
        GridColumn("ID_Tovar").hidden(),
        GridColumn("Kolichestvo").titled(QStringLiteral("Количество")).boldTitle().centredTitle(),
        GridColumn("Cena_realiz").titled(QStringLiteral("Цена реализации")).boldTitle().centredTitle(),
        GridColumn("ID_Kategori").hidden(),
        GridColumn("ID_Vid_tovara").hidden(),
        GridColumn("Vid").titled(QStringLiteral("Вид товара")).boldTitle().centredTitle(),
        GridColumn("Kategor").titled(QStringLiteral("Категория товара")).boldTitle().centredTitle(),
    });
    DBGrid1->setDataSource(fmDM->dsTovar);
    auto* gridLayout = new QVBoxLayout(Panel2);
    gridLayout->setContentsMargins(1, 1, 1, 1);
    gridLayout->addWidget(DBGrid1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(MainMenu1);
    layout->addWidget(Panel1);
    layout->addWidget(Panel2);

    chainTabOrder({DBEdit1, DBEdit2, DBEdit3, DBLookupComboBox1, DBLookupComboBox2, DBGrid1});
    DBEdit1->setFocus();

    // Not centred: the editor opens at its design place on the screen.
    setOuterSize(this, {889, 418});
    move(227, 255);

    entry_.setCopyStep(CopyStep{
        CopyEntry(DBEdit1, Conversion::Text),
        CopyEntry(DBEdit2, Conversion::Integer),
        CopyEntry(DBEdit3, Conversion::Currency),
        CopyEntry(DBLookupComboBox1, Conversion::KeyValue),
        CopyEntry(DBLookupComboBox2, Conversion::KeyValue),
    });
}

void TfRedDobTov::N1Click() { entry_.newRecord(); }

void TfRedDobTov::N2Click() { entry_.save(); }

void TfRedDobTov::N3Click() { confirmAndDelete(*fmDM->AdoTovat); }

void TfRedDobTov::N4Click() { entry_.cancel(); }

void TfRedDobTov::N6Click() { closeScreen(this); }
