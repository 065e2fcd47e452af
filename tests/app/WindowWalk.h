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

} // namespace windowwalk
