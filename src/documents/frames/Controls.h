#pragma once
// Small control makers the document frames share.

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

} // namespace frames
