#pragma once
// The commands of the 系统管理 menu without a window of their own.

class QWidget;

namespace admin
{

// 系统启用: asks, sets the go-live flag and ends the main window.
void runGoLive(QWidget *parent);
// 数据结转 (administrator only): asks, closes the year, ends the main window.
void runCarryOver(QWidget *parent);
// 反结转 (administrator only): asks, undoes the last carry-over, ends the main window.
void runReverseCarryOver(QWidget *parent);

} // namespace admin
