#pragma once
// Opens every window of the program as a user reaches it: the login window,
// each item of the main window's menu (the main window at 1024×768), then
// from each window what its buttons open (a list's 新增 its editor or
// document window, a document window its partner picker, line editor and
// fees, a line editor its goods and price pickers), then every registered
// window no button reached. Used by the on-screen check and the
// window-picture tool.

#include <QString>
#include <functional>
#include <vector>

class MDIfrmmain;
class QWidget;

namespace windowwalk
{

struct Seen {
    QString path;   // how it was reached: "采购入库 > 新增 > frmjxcgl_cgrkd"
    QString name;   // the window's object name
    QString size;   // "1024x768" (or "800x600") for a list maximized in the main window, "opening" otherwise
    QWidget *window;
    bool opening; // just opened, as the menu or a button opened it
};
using Visitor = std::function<void(const Seen &)>;

// The size of the main window the walk works in.
inline constexpr int kScreenWidth = 1024;
inline constexpr int kScreenHeight = 768;

// The screen the walk works on: the usual one of 1024×768, or the smallest
// the windows are made to fit, 800×600 (testenv::smallScreen), where the
// main window fills it and every window opens there.
enum class Screen { Usual, Small };

// Prepares a fresh program folder in `folder` (databases, a fixed clock,
// the dialog hooks answering everything), goes live and logs in as system.
void prepareProgram(const QString &folder);

// Walks every window; prepareProgram (or the test fixture's equivalent)
// comes first. Returns how many windows were visited.
int walk(const Visitor &visit, Screen screen = Screen::Usual);

// The parts of walk() for a program started as main() starts it:
// what the windows show before the login (the program gone live, names as
// long as a trader's), what they show after it (documents on file, so
// lists open them through 修改 as well), and the walk from the main window.
void fillBeforeTheLogin();
void storeDocuments();
// The same, and a document of every other kind the posting saves, and a
// payment, a receipt, a transfer, an income, an IOU and a deposit.
void storeDocumentsOfEveryKind();
// More buttons a window's frame opens windows by, beyond the walk's own.
struct Opener {
    const char *frame; // a class the window inherits
    std::vector<const char *> buttons;
};
// `only`: the path (Seen::path) of one window: the walk takes the menu
// item or registered window it begins with alone (empty: every one). The walk opens nothing more once the program is
// ending (ui::endingWithoutQuestions).
int walkFrom(MDIfrmmain *main, const Visitor &visit, const QString &maximized, const QString &only = {},
             const std::vector<Opener> &more = {});

} // namespace windowwalk
