/*
 * Builds the warehouse menu and routes its commands either to a modal screen or to the database
 * and password helpers. The constructor creates the actions and the reminder label, setScreens
 * fills in the windows the click handlers show, and setShop supplies what the backup, restore and
 * password commands work on. The data source decides whether the backup items are enabled, whether
 * their handlers act and whether the reminder has any text. The reminder is worked out as the
 * window is shown and again after a successful backup, not when setShop is called.
 */
#include "Kslad.h"

#include "BackupCommands.h"
#include "PasswordDialog.h"
#include "ScreenCommands.h"
#include "StretchedPicture.h"
#include "Store.h"
#include "UserSettings.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

TfKsklad::TfKsklad() : Workspace("fKsklad", QStringLiteral("ksklad.jpg"))
{
    QMenu* N1 = addSubmenu("N1", QStringLiteral("Склад"));
    addCommand(N1, "N2", QStringLiteral("Товар"), [this] { N2Click(); });
    addCommand(N1, "N13", QStringLiteral("Остатки товара"), [this] { N13Click(); });
    addCommand(N1, "N14", QStringLiteral("Аналитика"), [this] { N14Click(); });
    N1->addSeparator();
    addCommand(N1, "backup", QStringLiteral("Резервная копия…"), [this] { backupClick(); });
    addCommand(N1, "restore", QStringLiteral("Восстановить из копии…"), [this] { restoreClick(); });
    N1->addSeparator();
    addCommand(N1, "password", QStringLiteral("Сменить пароль…"), [this] { passwordClick(); });
    // QMenu hides its actions' tooltips by default; without this the explanation setShop puts on
    // the disabled backup items would not appear.
    N1->setToolTipsVisible(true);
    // Found by object name, so these strings must match the names given to addCommand above.
    // setShop uses both pointers without a null check.
    backupItem_ = N1->findChild<QAction*>(QStringLiteral("backup"));
    restoreItem_ = N1->findChild<QAction*>(QStringLiteral("restore"));
    addCommand(MainMenu1, "G1", QStringLiteral("Приход товара"), [this] { G1Click(); });
    addCommand(MainMenu1, "N9", QStringLiteral("Перемещение товара "), [this] { N9Click(); });
    QMenu* N4 = addSubmenu("N4", QStringLiteral("Справочники"));
    addCommand(N4, "N5", QStringLiteral("Поставщики"), [this] { N5Click(); });
    addCommand(N4, "N8", QStringLiteral("Отделы"), [this] { N8Click(); });
    addCommand(N4, "N6", QStringLiteral("Виды товаров"), [this] { N6Click(); });
    addCommand(N4, "N7", QStringLiteral("Категории товаров"), [this] { N7Click(); });
    QMenu* N10 = addSubmenu("N10", QStringLiteral("Ликвидация брака"));
    addCommand(N10, "N11", QStringLiteral("Оформление акта возврата"), [this] { N11Click(); });
    addCommand(MainMenu1, "N12", QStringLiteral("О программе"), [this] { N12Click(); });
    addCommand(MainMenu1, "N3", QStringLiteral("Выйти"), [this] { N3Click(); });

    // The reminder lies over the foot of the picture, on the menu bar's colour so that it reads well.
    backupReminder_ = new QLabel(Image1);
    backupReminder_->setObjectName(QStringLiteral("backupReminder"));
    backupReminder_->setAutoFillBackground(true);
    backupReminder_->setMargin(4);
    QPalette palette = backupReminder_->palette();
    // The label fills its own background from the Window role, so the menu bar's colour goes
    // there.
    palette.setColor(QPalette::Window, QApplication::palette("QMenuBar").color(QPalette::Window));
    backupReminder_->setPalette(palette);
    backupReminder_->hide();
    auto* foot = new QVBoxLayout(Image1);
    foot->setContentsMargins(0, 0, 0, 0);
    // The stretch takes the spare height and keeps the reminder at the bottom edge of the picture.
    foot->addStretch();
    foot->addWidget(backupReminder_);

    setClientSize({648, 492});
}

void TfKsklad::setScreens(const Screens& screens) { screens_ = screens; }

// Can be called again with another data source: the enabled state and the tooltip are set both
// ways, so moving from a server to a file clears the old tip. The warehouse pointer is kept, not
// copied from, and must stay valid while the password command can run.
void TfKsklad::setShop(Shop shop)
{
    shop_ = std::move(shop);
    const bool server = Store::isServer(shop_.dataSource);
    const QString tip = server ? QStringLiteral("Резервные копии базы данных на сервере делает программа trovel-db")
                               : QString();
    for (QAction* item : {backupItem_, restoreItem_}) {
        item->setEnabled(!server);
        item->setToolTip(tip);
    }
}

void TfKsklad::N2Click() { showScreen(screens_.fmMain); }
void TfKsklad::N13Click() { showScreen(screens_.fOstatki); }
void TfKsklad::N14Click() { showScreen(screens_.fAnalitika); }
void TfKsklad::G1Click() { showScreen(screens_.fPrihod); }
void TfKsklad::N9Click() { showScreen(screens_.fPeremesh); }
void TfKsklad::N5Click() { showScreen(screens_.fPostavshik); }
void TfKsklad::N8Click() { showScreen(screens_.fOtdel); }
void TfKsklad::N6Click() { showScreen(screens_.fVidTov); }
void TfKsklad::N7Click() { showScreen(screens_.fKatTov); }
void TfKsklad::N11Click() { showScreen(screens_.fLikvidac); }
void TfKsklad::N12Click() { showScreen(screens_.fOProgr); }
void TfKsklad::N3Click() { close(); }

void TfKsklad::backupClick()
{
    // Repeats the condition behind the disabled menu item, because this public method can also be
    // called directly, and before setShop has given a data source.
    if (shop_.dataSource.isEmpty() || Store::isServer(shop_.dataSource))
        return;
    // A finished backup can make the reminder out of date, so it is worked out again at once; a
    // false result leaves it as it was.
    if (makeBackup(this, shop_.dataSource))
        showBackupReminder();
}

void TfKsklad::restoreClick()
{
    if (shop_.dataSource.isEmpty() || Store::isServer(shop_.dataSource))
        return;
    // The restart runs only after a successful restore, and only when one was given, since calling
    // an empty std::function throws.
    if (restoreBackup(this, shop_.dataSource) && shop_.restart)
        shop_.restart();
}

void TfKsklad::passwordClick()
{
    if (shop_.warehouse)
        changePassword(this, UserSettings::Role::Warehouse, *shop_.warehouse);
}

void TfKsklad::showEvent(QShowEvent* event)
{
    // Done before the base class handles the event, so the label already has its text and
    // visibility for this showing.
    showBackupReminder();
    Workspace::showEvent(event);
}

void TfKsklad::showBackupReminder()
{
    // No data source or a server gives an empty text, which hides the label below; only a database
    // file has its last backup time compared with the present.
    const QString text = shop_.dataSource.isEmpty() || Store::isServer(shop_.dataSource)
                             ? QString()
                             : backupReminder(UserSettings::lastBackup(), QDateTime::currentDateTime());
    backupReminder_->setText(text);
    backupReminder_->setVisible(!text.isEmpty());
}
