#include "platform/ui/Fit.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QWindow>
#include <QTableView>

#include <algorithm>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace ui
{

void fitDropDown(QComboBox *box, int characters)
{
    QStyleOptionComboBox opt;
    opt.initFrom(box);
    opt.editable = box->isEditable();
    opt.frame = box->hasFrame();
    const QFontMetrics fm = box->fontMetrics();
    const QSize text(fm.horizontalAdvance(QString(characters, QChar(0x6C49))) + 4, fm.height());
    const QSize need = box->style()->sizeFromContents(QStyle::CT_ComboBox, &opt, text, box);
    box->setMinimumWidth(need.width());
}

void fitText(QLineEdit *box, const QString &sample)
{
    const int frame = 2 * box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 10;
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(sample) + frame);
}

void widenForColumns(QWidget *window, const QTableView *view)
{
    const int columns = view->horizontalHeader()->length();
    const int shown = view->viewport()->width();
    if (columns <= shown)
        return;
    int screen = 1024;
    if (const QScreen *s = QGuiApplication::primaryScreen())
        screen = std::max(screen, s->availableGeometry().width());
    const int wanted = window->width() + columns - shown + 2;
    if (wanted <= window->width())
        return;
    const QSize wider(std::min(wanted, std::max(window->width(), screen)), window->height());
    // A window fixed in size before it was on the screen is fixed anew.
    if (window->minimumSize() == window->maximumSize())
        window->setFixedSize(wider);
    else
        window->resize(wider);
}

void maximizeUnlessItFits(QWidget *window)
{
    const QWidget *anchor = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    const QScreen *screen = anchor ? anchor->screen() : window->screen();
    if (!screen)
        return;
    // The frame the window manager will give it, known only once it shows:
    // the main window's, at least a title bar and a thin border (a
    // maximized main window has lost its borders).
    QMargins frame = anchor && anchor->windowHandle() ? anchor->windowHandle()->frameMargins() : QMargins();
    constexpr int kBorder = 4;
    frame.setTop(std::max(frame.top(), window->style()->pixelMetric(QStyle::PM_TitleBarHeight)));
    frame.setLeft(std::max(frame.left(), kBorder));
    frame.setRight(std::max(frame.right(), kBorder));
    frame.setBottom(std::max(frame.bottom(), kBorder));
    const QSize room = screen->availableGeometry().marginsRemoved(frame).size();
    if (window->width() > room.width() || window->height() > room.height())
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
}

} // namespace ui
