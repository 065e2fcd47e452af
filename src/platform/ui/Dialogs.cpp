#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <deque>

namespace ui {
namespace {
struct Hooks {
    bool on = false;
    std::deque<Answer> answers;
    std::vector<testing::ShownMessage> shown;
    std::deque<std::function<int(QDialog *)>> modals;
    std::deque<QString> files;
    QList<QUrl> urls;
    bool openSucceeds = true;
};

Hooks &hooks()
{
    static Hooks h;
    return h;
}

Answer firstButton(Buttons b)
{
    return (b == Buttons::Ok || b == Buttons::OkCancel) ? Answer::Ok : Answer::Yes;
}

QString nextFile()
{
    auto &h = hooks();
    if (h.files.empty())
        return {};
    QString f = h.files.front();
    h.files.pop_front();
    return f;
}
} // namespace

Answer msgBox(QWidget *parent, const QString &text, Buttons buttons, Icon icon, const QString &title)
{
    auto &h = hooks();
    if (h.on) {
        h.shown.push_back({title, text, buttons, icon});
        if (h.answers.empty())
            return firstButton(buttons);
        Answer a = h.answers.front();
        h.answers.pop_front();
        return a;
    }
    QMessageBox box(parent);
    box.setWindowTitle(title);
    box.setText(text);
    switch (icon) {
    case Icon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case Icon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case Icon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case Icon::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    case Icon::None:
        break;
    }
    QPushButton *ok = nullptr, *cancel = nullptr, *yes = nullptr, *no = nullptr;
    switch (buttons) {
    case Buttons::Ok:
        ok = box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
        box.setDefaultButton(ok);
        break;
    case Buttons::OkCancel:
        ok = box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
        cancel = box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
        box.setDefaultButton(ok);
        break;
    case Buttons::YesNo:
        yes = box.addButton(QStringLiteral("是"), QMessageBox::YesRole);
        no = box.addButton(QStringLiteral("否"), QMessageBox::NoRole);
        box.setDefaultButton(yes);
        break;
    case Buttons::YesNoCancel:
        yes = box.addButton(QStringLiteral("是"), QMessageBox::YesRole);
        no = box.addButton(QStringLiteral("否"), QMessageBox::NoRole);
        cancel = box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
        box.setDefaultButton(yes);
        break;
    }
    box.exec();
    QAbstractButton *clicked = box.clickedButton();
    if (clicked == yes && yes)
        return Answer::Yes;
    if (clicked == no && no)
        return Answer::No;
    if (clicked == ok && ok)
        return Answer::Ok;
    return cancel ? Answer::Cancel : (no ? Answer::No : Answer::Ok);
}

void info(QWidget *parent, const QString &text)
{
    msgBox(parent, text, Buttons::Ok, Icon::Information);
}

void warn(QWidget *parent, const QString &text)
{
    msgBox(parent, text, Buttons::Ok, Icon::Warning);
}

bool confirm(QWidget *parent, const QString &text, const QString &title)
{
    return msgBox(parent, text, Buttons::YesNo, Icon::Question, title) == Answer::Yes;
}

int execModal(QDialog *dialog)
{
    // Dialogs keep their size: a title and a close box, no minimise or
    // maximise box, unless the dialog asked for them (the print preview).
    const Qt::WindowFlags f = dialog->windowFlags();
    if (!(f & (Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint)))
        dialog->setWindowFlags((f & Qt::WindowType_Mask) | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowCloseButtonHint);
    auto &h = hooks();
    if (!h.on)
        return dialog->exec();
    if (h.modals.empty())
        return QDialog::Rejected;
    auto handler = std::move(h.modals.front());
    h.modals.pop_front();
    dialog->setResult(-1);
    dialog->show();
    int r = handler(dialog);
    if (dialog->result() != -1)
        r = dialog->result();
    dialog->hide();
    dialog->setResult(r);
    return r;
}

QString getOpenFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter)
{
    if (hooks().on)
        return nextFile();
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString getSaveFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter)
{
    if (hooks().on)
        return nextFile();
    return QFileDialog::getSaveFileName(parent, caption, dir, filter);
}

QString getExistingDirectory(QWidget *parent, const QString &caption, const QString &dir)
{
    if (hooks().on)
        return nextFile();
    return QFileDialog::getExistingDirectory(parent, caption, dir);
}

bool openExternal(const QUrl &url)
{
    if (hooks().on) {
        hooks().urls << url;
        return hooks().openSucceeds;
    }
    return QDesktopServices::openUrl(url);
}

namespace testing {
void install()
{
    reset();
    hooks().on = true;
}

void reset()
{
    auto &h = hooks();
    h.answers.clear();
    h.shown.clear();
    h.modals.clear();
    h.files.clear();
    h.urls.clear();
    h.openSucceeds = true;
}

bool installed()
{
    return hooks().on;
}

void queueAnswer(Answer a)
{
    hooks().answers.push_back(a);
}

std::vector<ShownMessage> &messages()
{
    return hooks().shown;
}

QString lastMessage()
{
    return hooks().shown.empty() ? QString() : hooks().shown.back().text;
}

void queueModal(std::function<int(QDialog *)> handler)
{
    hooks().modals.push_back(std::move(handler));
}

void queueFileName(const QString &path)
{
    hooks().files.push_back(path);
}

QList<QUrl> &openedUrls()
{
    return hooks().urls;
}

void setOpenSucceeds(bool succeeds)
{
    hooks().openSucceeds = succeeds;
}
} // namespace testing

} // namespace ui
