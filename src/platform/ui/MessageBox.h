#pragma once
// The box ui::msgBox shows, to look at it without showing it; and the
// hook a walk over every window answers every modal dialog with.

#include "platform/ui/Dialogs.h"

class QFontMetrics;
class QMessageBox;

namespace ui
{

// The message box with its icon, text, title and buttons (确定/取消/是/否),
// not yet shown; the caller owns it.
QMessageBox *newMessageBox(QWidget *parent, const QString &text, Buttons buttons, Icon icon, const QString &title);

// What a message box whose lines are `line` pixels wide, with `room` pixels
// of height for its text, shows of `text` (laid out with `fm`): its long
// names shortened, with the places where its lines may and may not break.
QString boxText(const QString &text, const QFontMetrics &fm, int line, int room);

namespace testing
{
// Runs for every modal dialog shown while no queued handler waits (a walk
// over every window); empty: such a dialog is rejected. reset() clears it.
void setModalFallback(std::function<int(QDialog *)> handler);
} // namespace testing

} // namespace ui
