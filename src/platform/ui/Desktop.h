#pragma once
// What the program sets up once for the desktop: Qt's own texts (file and
// print dialogs, context menus, the calendar) in Chinese whatever the
// environment's language, the program's window icon, Enter on buttons, and
// a style that keeps its standard icons.

#include <QFont>
#include <QIcon>

class QApplication;

namespace ui
{

// The locale the program speaks: Chinese (China).
QLocale programLocale();

// Called before the application object is made: where the environment
// chose no locale for dates (C or POSIX, in LC_ALL as in LANG), Qt's own
// dialogs (the file dialog's dates) then write dates as in China, as the
// program's own windows do (jxc::systemdate). A locale the user chose for
// dates is left alone. The environment stays as it was given: the program
// and what it starts keep the user's locale for everything else.
void useChineseSystemLocale();

// Loads Qt's Chinese translations from Qt's translations folder and makes
// Chinese the default locale. True when the translations were found.
bool installChineseTexts(QApplication &app);

// The font every window is drawn in: Noto Sans CJK SC at 10 points.
QFont programFont();

// The program's own icon, for every window.
QIcon programIcon();

// Enter on a focused push button presses it, as Space does, whether or not
// the button is a dialog's default; Enter in a box of a dialog presses no
// button but the one its window made the default (QPushButton::setDefault),
// as no button is an auto-default one. Installed once on the application.
void installEnterPressesButtons(QApplication &app);

// An Alt key that two or more buttons of one window carry moves the focus
// to the next of them as the window shows them, from the top row down and
// left to right, pressing none (Qt's own turn goes by the order the
// captions were set, the last first). Installed once.
void installSharedAccessKeysInTurn(QApplication &app);

// All of the above, with the program's font, in the style of the desktop
// wrapped by ui::keepStandardIcons.
void setUpDesktop(QApplication &app);

} // namespace ui
