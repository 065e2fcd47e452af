#include "platform/ui/Fit.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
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

namespace
{
// A window of its own opens on the screen of the window it stands over.
const QScreen *screenOf(const QWidget *window)
{
    const QWidget *anchor = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    if (const QScreen *s = anchor ? anchor->screen() : window->screen())
        return s;
    return QGuiApplication::primaryScreen();
}
} // namespace

void widenForColumns(QWidget *window, const QTableView *view)
{
    const int columns = view->horizontalHeader()->length();
    const int shown = view->viewport()->width();
    if (columns <= shown)
        return;
    int screen = window->width();
    if (const QScreen *s = screenOf(window))
        screen = std::max(screen, s->availableGeometry().width());
    const int wanted = window->width() + columns - shown + 2;
    if (wanted <= window->width())
        return;
    const QSize wider(std::min(wanted, screen), window->height());
    // A window fixed in size before it was on the screen is fixed anew.
    if (window->minimumSize() == window->maximumSize())
        window->setFixedSize(wider);
    else
        window->resize(wider);
}

namespace
{
// The part of the screen a window of its own may take, its frame left
// outside: the frame the window manager will give it is known only once it
// shows, so it is taken as the main window's, at least a title bar and a
// thin border (a maximized main window has lost its borders).
QRect freeRoom(const QWidget *window, QMargins *frameTaken = nullptr)
{
    const QScreen *screen = screenOf(window);
    if (!screen)
        return {};
    const QWidget *anchor = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    QMargins frame = anchor && anchor->windowHandle() ? anchor->windowHandle()->frameMargins() : QMargins();
    if (window->windowHandle() && window->isVisible())
        frame = window->windowHandle()->frameMargins();
    constexpr int kBorder = 4;
    frame.setTop(std::max(frame.top(), window->style()->pixelMetric(QStyle::PM_TitleBarHeight)));
    frame.setLeft(std::max(frame.left(), kBorder));
    frame.setRight(std::max(frame.right(), kBorder));
    frame.setBottom(std::max(frame.bottom(), kBorder));
    if (frameTaken)
        *frameTaken = frame;
    return screen->availableGeometry().marginsRemoved(frame);
}

constexpr auto kScrolledName = "jxcFittedScroll";

// What scrolls: never smaller than the window's own minimum when it was
// fitted, nor than its layout needs now. A layout that needs more later (a
// drop-down grown for its entries) widens what scrolls rather than
// squeezing its controls over one another, as a fixed minimum would.
class FittedContents : public QWidget
{
public:
    FittedContents(QWidget *parent, QSize kept) : QWidget(parent), kept_(kept) {}
    QSize minimumSizeHint() const override { return QWidget::minimumSizeHint().expandedTo(kept_); }

private:
    QSize kept_;
};

// The window's controls move, layout and all, into a scrolled area that
// fills the window. The area is made a child of the window first, so every
// control stays in the window's Tab order.
QScrollArea *scrollContents(QWidget *window)
{
    QLayout *own = window->layout();
    if (!own || window->findChild<QScrollArea *>(QLatin1String(kScrolledName), Qt::FindDirectChildrenOnly))
        return nullptr;
    auto *scroll = new QScrollArea(window);
    scroll->setObjectName(QLatin1String(kScrolledName));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *inner = new FittedContents(window, window->minimumSize());
    inner->setLayout(own); // taken off the window with the controls it lays out
    scroll->setWidget(inner);
    auto *outer = new QVBoxLayout(window);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    window->setMinimumSize(0, 0);
    scroll->show();
    // A control the window itself puts the focus on (the box a message
    // names) comes into view as one reached by Tab does; one clicked is
    // left where it is, so the click lands where it was aimed.
    QObject::connect(qApp, &QApplication::focusChanged, scroll, [scroll](QWidget *, QWidget *now) {
        if (now && QApplication::mouseButtons() == Qt::NoButton && scroll->widget() &&
            scroll->widget()->isAncestorOf(now))
            scroll->ensureWidgetVisible(now);
    });
    return scroll;
}
} // namespace

void fitOnScreen(QWidget *window)
{
    // A maximized window is the window manager's to fit.
    if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return;
    QMargins frame;
    const QRect room = freeRoom(window, &frame);
    if (!room.isValid())
        return;
    const bool fixed = window->minimumSize() == window->maximumSize();
    QSize size = window->size().boundedTo(room.size());
    if (QLayout *l = window->layout()) {
        const QSize need = l->totalMinimumSize().expandedTo(window->minimumSize());
        QScrollArea *scroll = need.width() > room.width() || need.height() > room.height() ? scrollContents(window)
                                                                                         : nullptr;
        // The scroll bar of one side takes its room from the other: the
        // window grows by it where the screen has the room, so a window
        // only too wide keeps its bottom row whole.
        if (scroll && need.width() > size.width())
            size.setHeight(std::min(room.height(), size.height() + scroll->horizontalScrollBar()->sizeHint().height()));
        if (scroll && need.height() > size.height())
            size.setWidth(std::min(room.width(), size.width() + scroll->verticalScrollBar()->sizeHint().width()));
    }
    QRect place(window->geometry().topLeft(), size);
    if (!room.contains(place)) {
        place.moveLeft(std::max(room.left(), std::min(place.left(), room.right() + 1 - place.width())));
        place.moveTop(std::max(room.top(), std::min(place.top(), room.bottom() + 1 - place.height())));
    }
    if (place == window->geometry())
        return;
    if (fixed)
        window->setFixedSize(place.size());
    window->setGeometry(place);
    // The frame is placed where the room for it begins, not the window
    // inside it: a window manager that frames a new window from the point it
    // is given (rather than around the window where it stands) would else
    // put the window a title bar lower, past the screen's bottom.
    if (QWindow *handle = window->windowHandle())
        handle->setFramePosition(place.topLeft() - QPoint(frame.left(), frame.top()));
}

namespace
{
class FitWhenShown : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Sent once the window's own opening (a document window widening
        // for its columns, a dialog growing to its layout) is over.
        auto *window = static_cast<QWidget *>(watched);
        if (event->type() == QEvent::ShowToParent) {
            fitOnScreen(window);
        } else if (event->type() == QEvent::LayoutRequest && window->isVisible()) {
            // A layout may need more once the window has been fitted (a
            // drop-down grown for its entries): the window, grown with it
            // past the screen, is fitted again. By now the layout has set
            // the window's new minimum.
            const QSize room = freeRoom(window).size();
            if (!room.isEmpty() && (window->width() > room.width() || window->height() > room.height()))
                fitOnScreen(window);
        }
        return false;
    }
};
} // namespace

void fitOnScreenWhenShown(QWidget *window)
{
    const char *const pending = "jxcFitOnScreenWhenShown";
    if (window->property(pending).toBool())
        return;
    window->setProperty(pending, true);
    window->installEventFilter(new FitWhenShown(window));
}

void maximizeUnlessItFits(QWidget *window)
{
    const QSize room = freeRoom(window).size();
    if (room.isEmpty())
        return;
    if (window->width() > room.width() || window->height() > room.height())
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
}

} // namespace ui
