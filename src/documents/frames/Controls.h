#pragma once
// Small control makers the document frames share.

#include "platform/ui/Colors.h"

#include <QApplication>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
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

// A box with its picker's small button (">", 255 twips) at its right end,
// without a gap, the box taking the room; with `markParent`, the "*" of a
// field that must be filled after them. No button: the box (and mark) alone.
inline QHBoxLayout *makePickerRow(QLineEdit *box, QPushButton *picker, QWidget *markParent = nullptr)
{
    auto *h = new QHBoxLayout;
    h->setSpacing(0);
    h->addWidget(box, 1);
    if (picker) {
        picker->setFixedWidth(ui::twipsToPixels(255));
        h->addWidget(picker);
    }
    if (markParent)
        h->addWidget(makeRequiredMark(markParent));
    return h;
}

// Whether the box that is losing the focus gives it to another control of
// its own window: a Tab or a click there, after which a box acts on what was
// typed into it (a code is looked up). Not while its window closes (the
// close box, Esc) or another window comes to the front: the focus then
// leaves the window, and what was typed goes with it unlooked-at. Asked
// from the box's FocusOut, when the control taking the focus is known.
inline bool focusGoesToAnotherControl(const QWidget *box)
{
    const QWidget *to = QApplication::focusWidget();
    return to && to != box && to->window() == box->window() && box->window()->isVisible();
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
