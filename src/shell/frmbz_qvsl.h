#pragma once
// The sample-picture window: eleven pictures shown one at a time, each
// opening its full-size file of the folder qvslpic.

#include <QDialog>
#include <QVector>

class ClickLabel;
class QLabel;
class QPushButton;

class frmbz_qvsl : public QDialog
{
    Q_OBJECT
public:
    explicit frmbz_qvsl(QWidget *parent = nullptr);

    QVector<ClickLabel *> Imgsl; // index 0 .. 10
    QLabel *lblts;
    QPushButton *cmdsyz;
    QPushButton *cmdxyz;
    QPushButton *cmdwjj;
    QPushButton *cmdgb;

    int current() const { return current_; }
    void cmdsyz_Click();
    void cmdxyz_Click();
    void cmdwjj_Click();
    void Imgsl_Click(int index);
    // The picture file of image control k: k for 1 to 10, 11 for 0.
    static QString pictureFile(int index);

private:
    void showOnly(int index);
    int current_ = 7;
};
