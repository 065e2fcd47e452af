/*
 * Shows the sample pictures in a stack of eleven clickable labels beside a hint text, with buttons
 * that step through them in a ring. The constructor loads every picture at once, from the files
 * beside the program or as drawn placeholders. Stepping goes through showOnly, which keeps the
 * current index and the stack together. A click on a picture or on the folder button hands a local
 * path to the system to open.
 */
#include "shell/frmbz_qvsl.h"

#include "platform/ui/Dialogs.h"
#include "shared/Installation.h"
#include "shell/ClickLabel.h"
#include "shell/Pictures.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedLayout>
#include <QUrl>
#include <QVBoxLayout>

namespace
{
// Built from the program's folder, so the working directory the program was started in does not
// matter.
QString sampleFolder()
{
    return QDir(installation::programFolder()).filePath(QStringLiteral("qvslpic"));
}
} // namespace

QString frmbz_qvsl::pictureFile(int index)
{
    // The index is not checked here. 0 gives 11.jpg and 3 gives 3.jpg, so stepping upwards from 0
    // shows files 11, 1, 2 and on to 10.
    return QDir(sampleFolder()).filePath(QStringLiteral("%1.jpg").arg(index == 0 ? 11 : index));
}

frmbz_qvsl::frmbz_qvsl(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmbz_qvsl"));
    setWindowTitle(QStringLiteral("样张图片"));
    const QSize size(480, 340);
    auto *pictures = new QStackedLayout;
    for (int k = 0; k <= 10; ++k) {
        auto *img = new ClickLabel(this);
        img->setObjectName(QStringLiteral("Imgsl_%1").arg(k));
        img->setFixedSize(size);
        img->setScaledContents(true);
        img->setCursor(Qt::PointingHandCursor);
        // A missing or unreadable file leaves the pixmap null. The placeholder then carries the
        // file's number, not the index: control 0 reads 11.
        QPixmap pm(pictureFile(k));
        if (pm.isNull())
            pm = shell::pictures::placeholder(size, QStringLiteral("样张 %1").arg(k == 0 ? 11 : k));
        img->setPixmap(pm);
        // The index is captured by value, so each label keeps its own after the loop has moved on.
        connect(img, &ClickLabel::clicked, this, [this, k] { Imgsl_Click(k); });
        pictures->addWidget(img);
        Imgsl << img;
    }
    lblts = new QLabel(this);
    lblts->setObjectName(QStringLiteral("lblts"));
    lblts->setWordWrap(true);
    lblts->setText(QStringLiteral("样张图片\n\n这里展示的是本系统打印出的单据和报表的样张。\n\n"
                                  "点击图片可用系统的看图程序打开原图。\n\n"
                                  "全部样张文件在程序目录下的 qvslpic 文件夹中。"));
    // Wide enough for a line of the hint, so its lines wrap within the window.
    lblts->setMinimumWidth(lblts->fontMetrics().horizontalAdvance(QStringLiteral("点击图片可用系统的看图程序打开原图。")));
    cmdsyz = new QPushButton(QStringLiteral("上一张"), this);
    cmdxyz = new QPushButton(QStringLiteral("下一张"), this);
    cmdwjj = new QPushButton(QStringLiteral("打开样张文件夹"), this);
    cmdgb = new QPushButton(QStringLiteral("关  闭"), this);
    connect(cmdsyz, &QPushButton::clicked, this, &frmbz_qvsl::cmdsyz_Click);
    connect(cmdxyz, &QPushButton::clicked, this, &frmbz_qvsl::cmdxyz_Click);
    connect(cmdwjj, &QPushButton::clicked, this, &frmbz_qvsl::cmdwjj_Click);
    connect(cmdgb, &QPushButton::clicked, this, &QDialog::close);

    auto *top = new QHBoxLayout;
    top->addLayout(pictures);
    top->addWidget(lblts, 1);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {cmdsyz, cmdxyz, cmdwjj})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(cmdgb);
    auto *outer = new QVBoxLayout(this);
    outer->addLayout(top);
    outer->addLayout(buttons);
    // Must come after the layouts are attached to the dialog: showOnly looks for the stack among
    // the dialog's children and would not find it earlier.
    showOnly(7);
}

// Expects an index from 0 to 10, which the constructor and both step buttons keep to.
void frmbz_qvsl::showOnly(int index)
{
    current_ = index;
    for (int k = 0; k < Imgsl.size(); ++k)
        Imgsl[k]->setVisible(k == index);
    if (auto *stack = findChild<QStackedLayout *>())
        stack->setCurrentIndex(index);
}

void frmbz_qvsl::cmdsyz_Click()
{
    // Steps back and wraps: 5 goes to 4, and 0 goes to 10.
    showOnly(current_ >= 1 && current_ <= 10 ? current_ - 1 : 10);
}

void frmbz_qvsl::cmdxyz_Click()
{
    // Steps forward and wraps: 9 goes to 10, and 10 goes to 0.
    showOnly(current_ < 0 || current_ > 9 ? 0 : current_ + 1);
}

void frmbz_qvsl::cmdwjj_Click()
{
    ui::openExternal(QUrl::fromLocalFile(sampleFolder() + QLatin1Char('/')));
}

void frmbz_qvsl::Imgsl_Click(int index)
{
    ui::openExternal(QUrl::fromLocalFile(pictureFile(index)));
}
