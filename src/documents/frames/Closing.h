#pragma once
// Closing an entry window, written once: a new document not yet saved asks
// "单据还未保存，确认退出吗？" and "否" keeps the window open; otherwise the
// fee lines the fees sheet held for the window are forgotten (a window with
// fees) and the window closes with the result it has.

class QCloseEvent;
class QDialog;

namespace frames
{

void closeEntry(QDialog *window, QCloseEvent *event, bool unsaved, bool fees = true);

} // namespace frames
