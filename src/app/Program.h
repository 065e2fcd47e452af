#pragma once
class QApplication;
class frmload;

namespace app {
// The program up to its login window: the font and the desktop set up, an
// operation over both database files that a crash cut short finished, the
// data files made ready and the windows registered; the login window is
// shown and opens the main window once someone logs in. nullptr when
// another copy runs or the data files cannot be made (the user was told).
frmload *start(QApplication &app);
} // namespace app
