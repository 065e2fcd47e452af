#include "platform/ui/Desktop.h"

#include "platform/core/SystemDate.h"
#include "platform/ui/KeptIconsStyle.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMdiSubWindow>
#include <QShortcutEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QLibraryInfo>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QTranslator>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace ui
{

QLocale programLocale()
{
    return jxc::systemdate::programLocale();
}

namespace
{
// Texts Qt's own Chinese catalogue leaves in English (the file dialog's type
// column), asked for after the catalogue finds nothing.
class MissingQtTexts : public QTranslator
{
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        static const struct {
            const char *context, *source, *chinese;
        } texts[] = {{"QAbstractFileIconProvider", "Folder", "文件夹"},
                     {"QAbstractFileIconProvider", "Drive", "驱动器"},
                     {"QAbstractFileIconProvider", "Shortcut", "快捷方式"},
                     {"QAbstractFileIconProvider", "Unknown", "未知"}};
        if (!context || !sourceText)
            return {};
        for (const auto &t : texts)
            if (qstrcmp(context, t.context) == 0 && qstrcmp(sourceText, t.source) == 0)
                return QString::fromUtf8(t.chinese);
        return {};
    }
};
} // namespace

void useChineseSystemLocale()
{
    // Qt's file dialog writes its dates in the system locale, which Qt reads
    // from the environment once; the program's own locale does not reach it.
    // A locale chosen for dates is the user's; the C locale ("15 Dec 2026")
    // is no one's choice.
    if (jxc::systemdate::environmentChoosesDates())
        return;
    // Each part the C library and Qt read, as the environment gave it: put
    // back once Qt has read its locale, so that a program started from this
    // one (the spreadsheet of an export, the PDF viewer) gets the locale the
    // user gave, not a zh_CN.UTF-8 the computer may not have made (with it
    // missing, that program's C library could set none and fell back to
    // plain ASCII "C").
    static constexpr const char *kParts[] = {"LC_CTYPE",     "LC_NUMERIC",     "LC_COLLATE",       "LC_MONETARY",
                                             "LC_MESSAGES",  "LC_PAPER",       "LC_NAME",          "LC_ADDRESS",
                                             "LC_TELEPHONE", "LC_MEASUREMENT", "LC_IDENTIFICATION"};
    std::vector<std::pair<const char *, std::optional<QByteArray>>> given;
    const auto keep = [&given](const char *name) {
        given.emplace_back(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
    };
    for (const char *name : {"LC_ALL", "LC_TIME", "LANG"})
        keep(name);
    for (const char *name : kParts)
        keep(name);
    if (const QByteArray all = qgetenv("LC_ALL"); !all.isEmpty()) {
        // LC_ALL would outweigh LC_TIME: its locale goes on for every
        // other part as LANG, which each part the environment named apart
        // would have given way to.
        for (const char *part : kParts)
            qunsetenv(part);
        qputenv("LANG", all);
        qunsetenv("LC_ALL");
    }
    qputenv("LC_TIME", "zh_CN.UTF-8");
    (void)QLocale::system(); // Qt reads the environment here, and keeps what it read
    for (const auto &[name, value] : given)
        value ? qputenv(name, *value) : qunsetenv(name);
}

bool installChineseTexts(QApplication &app)
{
    QLocale::setDefault(programLocale());
    static QTranslator *missing = nullptr;
    if (!missing) {
        // Installed first, so it is asked last.
        missing = new MissingQtTexts(&app);
        app.installTranslator(missing);
        QObject::connect(missing, &QObject::destroyed, [] { missing = nullptr; });
    }
    // Loaded for the program's locale, not the system's: under LANG=C a
    // translator for the system locale would find nothing.
    static QTranslator *qtTexts = nullptr;
    if (qtTexts)
        return true;
    auto *t = new QTranslator(&app);
    if (!t->load(programLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    app.installTranslator(t);
    qtTexts = t;
    QObject::connect(t, &QObject::destroyed, [] { qtTexts = nullptr; });
    return true;
}

QIcon programIcon()
{
    // A green ear of grain on a rounded field: drawn, so it needs no file.
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        const double s = size;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x2e, 0x7d, 0x32));
        p.drawRoundedRect(QRectF(0, 0, s, s), s * 0.18, s * 0.18);
        p.setBrush(QColor(0xf9, 0xd2, 0x4a));
        QPen stem(QColor(0xf9, 0xd2, 0x4a), qMax(1.0, s * 0.06), Qt::SolidLine, Qt::RoundCap);
        p.setPen(stem);
        p.drawLine(QPointF(s * 0.5, s * 0.88), QPointF(s * 0.5, s * 0.2));
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 4; ++i) {
            const double y = s * (0.28 + i * 0.14);
            p.drawEllipse(QRectF(s * 0.30, y, s * 0.18, s * 0.11));
            p.drawEllipse(QRectF(s * 0.52, y, s * 0.18, s * 0.11));
        }
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

namespace
{
class EnterPressesButtons : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Polish) {
            // Qt makes every button of a dialog an auto-default one: the
            // first becomes the dialog's default as it opens, and Enter in
            // any box of it presses that button. Enter presses only the
            // focused button here, or the one a window names its default.
            if (auto *button = qobject_cast<QPushButton *>(watched); button && !button->isDefault())
                button->setAutoDefault(false);
            return false;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *ke = static_cast<QKeyEvent *>(event);
        if ((ke->key() != Qt::Key_Return && ke->key() != Qt::Key_Enter) ||
            (ke->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto *button = qobject_cast<QPushButton *>(watched);
        if (!button || !button->hasFocus() || !button->isEnabled() || !button->isVisible())
            return false;
        button->click();
        return true;
    }
};

// One filter of a kind on the application, however often it is asked for.
template <class Filter> void installOnce(QApplication &app)
{
    static QPointer<Filter> filter;
    if (filter)
        return;
    filter = new Filter(&app);
    app.installEventFilter(filter);
}
} // namespace

void installEnterPressesButtons(QApplication &app)
{
    installOnce<EnterPressesButtons>(app);
}

namespace
{
// Where a button's Alt key counts: its window, or the frame inside the main
// window it stands in (only the active frame's keys work).
QWidget *keyScope(QWidget *w)
{
    while (w && !w->isWindow() && !qobject_cast<QMdiSubWindow *>(w))
        w = w->parentWidget();
    return w;
}

class SharedAccessKeysInTurn : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Shortcut)
            return false;
        auto *se = static_cast<QShortcutEvent *>(event);
        auto *button = qobject_cast<QAbstractButton *>(watched);
        if (!button || !se->isAmbiguous())
            return false;
        QWidget *scope = keyScope(button);
        const QKeySequence key = se->key();
        // The buttons under the key in the order the window shows them, from
        // the top row down and left to right (the order their window lists
        // its controls in).
        std::vector<QAbstractButton *> carriers;
        for (QAbstractButton *b : scope->findChildren<QAbstractButton *>())
            if (b->isVisible() && b->isEnabled() && keyScope(b) == scope && QKeySequence::mnemonic(b->text()) == key)
                carriers.push_back(b);
        if (carriers.empty())
            return false;
        const auto place = [scope](const QWidget *w) {
            const QPoint p = w->mapTo(scope, QPoint());
            return std::pair(p.y(), p.x());
        };
        std::stable_sort(carriers.begin(), carriers.end(),
                         [&](const QWidget *a, const QWidget *b) { return place(a) < place(b); });
        // From the one that has the focus to the next; else the first.
        const auto at = std::find(carriers.begin(), carriers.end(), QApplication::focusWidget());
        QAbstractButton *next = at == carriers.end() || at + 1 == carriers.end() ? carriers.front() : *(at + 1);
        next->setFocus(Qt::ShortcutFocusReason);
        return true;
    }
};
} // namespace

void installSharedAccessKeysInTurn(QApplication &app)
{
    installOnce<SharedAccessKeysInTurn>(app);
}

QFont programFont()
{
    return QFont(QStringLiteral("Noto Sans CJK SC"), 10);
}

void setUpDesktop(QApplication &app)
{
    keepStandardIcons(app);
    app.setFont(programFont());
    installChineseTexts(app);
    installEnterPressesButtons(app);
    installSharedAccessKeysInTurn(app);
    QApplication::setWindowIcon(programIcon());
}

} // namespace ui
