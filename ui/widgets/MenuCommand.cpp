/*
 * Builds commands and submenus for a screen's menu bar and makes the bar draw a picture beside a
 * caption. The first command with a glyph installs a proxy style on the bar, and later ones reuse
 * it. That style steps in for menu bar items with an icon, both when measuring and when drawing,
 * and passes the rest on. Measuring and drawing share the picture size and the gap, so a change to
 * one must be made in the other.
 */
#include "MenuCommand.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

namespace {
constexpr int pictureGap = 4;

// Draws a menu bar item that has a picture as the picture followed by the caption; the rest is the style's own.
class PictureAndCaptionStyle : public QProxyStyle {
public:
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override
    {
        // The cast gives null for an option of another type, which then goes to the base style.
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (type != CT_MenuBarItem || !item || item->icon.isNull())
            return QProxyStyle::sizeFromContents(type, option, size, widget);
        const QSize caption = item->fontMetrics.size(Qt::TextShowMnemonic, item->text);
        // With a 16 pixel picture and a caption of 60 by 13, the contents are 16 + 4 + 60 = 80
        // wide and 16 high; the base style then adds its own margins.
        const QSize contents(pictureSize() + pictureGap + caption.width(), std::max(pictureSize(), caption.height()));
        return QProxyStyle::sizeFromContents(type, option, contents, widget);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (element != CE_MenuBarItem || !item || item->icon.isNull()) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        // A copy without icon and text lets the base style paint the item's background and
        // highlight alone; otherwise its own picture would appear under the one drawn below.
        QStyleOptionMenuItem background = *item;
        background.icon = QIcon();
        background.text.clear();
        QProxyStyle::drawControl(element, &background, painter, widget);

        const bool enabled = item->state & State_Enabled;
        const int contentsWidth = pictureSize() + pictureGap + item->fontMetrics.horizontalAdvance(item->text);
        QRect area(QPoint(0, 0), QSize(contentsWidth, item->rect.height()));
        // Picture and caption are centred as one block. Contents 80 wide in an item 100 wide
        // starting at x = 200 begin at 210; with a 16 pixel picture the caption starts at 230.
        area.moveCenter(item->rect.center());
        const QRect picture(area.left(), area.center().y() - pictureSize() / 2, pictureSize(), pictureSize());
        item->icon.paint(painter, picture, Qt::AlignCenter, enabled ? QIcon::Normal : QIcon::Disabled);
        // An item that is selected but not sunken keeps the ordinary text colour.
        const bool pressed = (item->state & State_Selected) && (item->state & State_Sunken);
        proxy()->drawItemText(painter, area.adjusted(pictureSize() + pictureGap, 0, 0, 0),
                              Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic | Qt::TextSingleLine,
                              item->palette, enabled, item->text,
                              pressed ? QPalette::HighlightedText : QPalette::ButtonText);
    }

private:
    int pictureSize() const { return pixelMetric(PM_SmallIconSize); }
};
}

QAction* addMenuCommand(QMenuBar* bar, const char* name, Glyph glyph, const QString& caption,
                        std::function<void()> handler)
{
    if (glyph != Glyph::None && !dynamic_cast<PictureAndCaptionStyle*>(bar->style())) {
        auto* style = new PictureAndCaptionStyle;
        // setStyle() does not take ownership, so the bar is made the parent and deletes the style
        // with itself.
        style->setParent(bar);
        bar->setStyle(style);
    }
    auto* command = new QAction(caption, bar);
    command->setObjectName(QLatin1String(name));
    if (glyph != Glyph::None)
        command->setIcon(glyphIcon(glyph));
    bar->addAction(command);
    // The bar is the connection's context, so the handler is no longer called once the bar is
    // gone.
    QObject::connect(command, &QAction::triggered, bar, std::move(handler));
    return command;
}

QMenu* addMenuSubmenu(QMenuBar* bar, const char* name, const QString& caption)
{
    QMenu* submenu = bar->addMenu(caption);
    submenu->setObjectName(QLatin1String(name));
    // A popup is a window of its own: it would not take the screen's font from the bar.
    submenu->setFont(bar->font());
    submenu->menuAction()->setObjectName(QLatin1String(name));
    return submenu;
}

QAction* addMenuCommand(QMenu* menu, const char* name, const QString& caption, std::function<void()> handler)
{
    QAction* command = menu->addAction(caption);
    command->setObjectName(QLatin1String(name));
    QObject::connect(command, &QAction::triggered, menu, std::move(handler));
    return command;
}
