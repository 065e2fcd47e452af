#include "shell/ClickLabel.h"

#include "platform/ui/Colors.h"

#include <QMouseEvent>

void ClickLabel::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

ClickLabel::ClickLabel(QWidget *parent) : QLabel(parent)
{
    setMouseTracking(true);
}

void ClickLabel::setTextColour(quint32 vbColour)
{
    colour_ = vbColour;
    QPalette pal = palette();
    // Not the disabled group: a disabled label stays greyed.
    pal.setColor(QPalette::Active, QPalette::WindowText, ui::fromVbColor(vbColour));
    pal.setColor(QPalette::Inactive, QPalette::WindowText, ui::fromVbColor(vbColour));
    setPalette(pal);
}

void ClickLabel::mouseMoveEvent(QMouseEvent *event)
{
    // Taken here, so the panel under the label does not see it as its own.
    event->accept();
    if (isEnabled())
        emit hovered();
}

void ClickLabel::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (isEnabled() && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}
