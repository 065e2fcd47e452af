#pragma once
// Small control makers the document frames share.

#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QString>

namespace frames
{

// A button that Enter never presses by default (Enter moves between boxes).
inline QPushButton *makeButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

// The "*" after a field that must be filled, in the highlight colour.
inline QLabel *makeRequiredMark(QWidget *parent)
{
    auto *l = new QLabel(QStringLiteral("*"), parent);
    l->setStyleSheet(QStringLiteral("color: palette(highlight)"));
    return l;
}

// The document's title line "Label7", in the title font of the documents.
inline QLabel *makeTitle(QWidget *parent, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QStringLiteral("Label7"));
    QFont font(QStringLiteral("隶书"));
    font.setPointSizeF(21.75);
    l->setFont(font);
    return l;
}

} // namespace frames
