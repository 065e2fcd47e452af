/*
 * Builds the about box wholly in its constructor: the widgets come first, then nested layouts
 * place them. The version and the homepage are read once, at that moment, so a box already made
 * does not follow later changes. The confirm button ends the dialog as accepted.
 */
#include "shell/frmbz_about.h"

#include "platform/http/Links.h"
#include "shared/Installation.h"
#include "shell/Pictures.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmbz_about::frmbz_about(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmbz_about"));
    setWindowTitle(QStringLiteral("关于软件"));
    Image1 = new QLabel(this);
    Image1->setPixmap(shell::pictures::productPicture(QSize(96, 96)));
    Label1 = new QLabel(QStringLiteral("禾穗进销存管理系统"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont f = Label1->font();
    // Taken from the label's own font, so the title keeps its lead over the other lines: a 9 point
    // font gives 13.
    f.setPointSizeF(f.pointSizeF() + 4);
    f.setBold(true);
    Label1->setFont(f);
    // An application that has set no version shows 0.1, so the line does not end after its
    // caption.
    const QString version = QCoreApplication::applicationVersion().isEmpty() ? QStringLiteral("0.1")
                                                                             : QCoreApplication::applicationVersion();
    Label2 = new QLabel(QStringLiteral("酒水行业版　版本 ") + version, this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label4 = new QLabel(QStringLiteral("进货、销售、库存与往来账目的管理。"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    // The maker's homepage is the address the help menu opens: shown only
    // when it is one a browser can open.
    const QString site = installation::settings().helpUrl.trimmed();
    // The label is made even when it stays hidden, so the pointer is valid either way; a layout
    // keeps no room for a hidden widget.
    Label5 = new QLabel(QStringLiteral("公司主页：") + site, this);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setVisible(http::isOpenableLink(site));
    auto *Line1 = new QFrame(this);
    Line1->setFrameShape(QFrame::HLine);
    cmdqd = new QPushButton(QStringLiteral("确定(&O)"), this);
    cmdqd->setObjectName(QStringLiteral("cmdqd"));
    connect(cmdqd, &QPushButton::clicked, this, &QDialog::accept);

    auto *texts = new QVBoxLayout;
    texts->addWidget(Label1);
    texts->addWidget(Label2);
    texts->addWidget(Line1);
    texts->addWidget(Label4);
    texts->addWidget(Label5);
    texts->addStretch();
    auto *top = new QHBoxLayout;
    top->addWidget(Image1, 0, Qt::AlignTop);
    top->addLayout(texts, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdqd);
    // Given the dialog as parent, this layout becomes the dialog's own and takes over the nested
    // ones added to it.
    auto *outer = new QVBoxLayout(this);
    outer->addLayout(top);
    outer->addLayout(buttons);
}
