#include "platform/ui/Fit.h"

#include <QComboBox>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace ui
{

void fitDropDown(QComboBox *box, int characters)
{
    QStyleOptionComboBox opt;
    opt.initFrom(box);
    opt.editable = box->isEditable();
    opt.frame = box->hasFrame();
    const QFontMetrics fm = box->fontMetrics();
    const QSize text(fm.horizontalAdvance(QString(characters, QChar(0x6C49))) + 4, fm.height());
    const QSize need = box->style()->sizeFromContents(QStyle::CT_ComboBox, &opt, text, box);
    box->setMinimumWidth(need.width());
}

} // namespace ui
