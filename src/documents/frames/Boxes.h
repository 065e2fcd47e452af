#pragma once
// The text boxes and date pickers of the document frames, made alike.

#include "platform/ui/DateTyping.h"
#include "platform/ui/Fit.h"
#include "shared/input/InputHelpers.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QString>

namespace frames
{

// A text box of at most `maxLength` characters; a display box is filled by
// the window only (glmk::MakeDisplayBox).
inline QLineEdit *makeBox(QWidget *parent, const char *name, int maxLength, bool display = false)
{
    auto *b = new QLineEdit(parent);
    b->setObjectName(QLatin1String(name));
    b->setMaxLength(maxLength);
    if (display)
        glmk::MakeDisplayBox(b);
    return b;
}

// A document number box holds the longest prefix's number whole.
inline void fitDocumentNumber(QLineEdit *box)
{
    ui::fitText(box, QStringLiteral("FLTX-2026-1217-00001"));
}

// A maker box holds the administrator's name whole, however narrow the
// screen makes its window.
inline void fitMaker(QLineEdit *box)
{
    ui::fitText(box, QStringLiteral("系统管理员"));
}

inline QDateEdit *makeDatePicker(QWidget *parent, const char *name)
{
    auto *d = ui::makeDateBox(parent);
    d->setObjectName(QLatin1String(name));
    return d;
}

} // namespace frames
