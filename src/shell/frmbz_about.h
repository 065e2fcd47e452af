#pragma once
// The about box of the help menu.

#include <QDialog>

class QLabel;
class QPushButton;

class frmbz_about : public QDialog
{
    Q_OBJECT
public:
    explicit frmbz_about(QWidget *parent = nullptr);
    QLabel *Image1;
    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label4;
    QLabel *Label5;
    QPushButton *cmdqd;
};
