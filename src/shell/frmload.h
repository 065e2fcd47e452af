#pragma once
// The login window: the first window of the program.

#include "shell/Login.h"

#include <QDate>
#include <QWidget>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui
{
class DrawAhead;
}

class frmload : public QWidget
{
    Q_OBJECT
public:
    explicit frmload(QWidget *parent = nullptr);

    QLabel *Label1;
    QLabel *Label2;
    QLabel *Picture1;
    QLabel *Label3;
    QComboBox *cboyhm;
    QLabel *Label4;
    QLineEdit *txtmm;
    QLabel *Label6;
    QDateEdit *dtpdlrq;
    QLabel *Label5;
    QPushButton *cmdqd;
    QPushButton *cmdtc;

    void Form_Load();
    // Refuses to run beside another copy of the program; false when refused
    // (the window is then closing).
    bool Form_Activate();
    void cmdqd_Click();
    void cmdtc_Click();

    // Whether what the window prepares for the login while the password is
    // typed (the reminder's list, the main window's first pictures and
    // glyphs) is still under way.
    bool preparing() const;
    // The business date the window proposes.
    static QDate proposedDate();

signals:
    // A successful login: the login state is filled. The receiver shows the
    // main window; the login window closes right after.
    void loggedIn();

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The login, a notice over the upgrade of an older data file.
    shell::LoginOutcome logInShowingUpgrade();

    bool activated_ = false;
    bool activationRan_ = false;
    ui::DrawAhead *drawAhead_ = nullptr;
};
