#include "platform/ui/ChoiceBox.h"

#include <QComboBox>
#include <QLineEdit>

namespace ui
{

void chooseOnlyInList(QComboBox *box)
{
    QLineEdit *edit = box->lineEdit();
    if (!edit)
        return;
    box->setCompleter(nullptr);
    // Leaving the box or Enter in it ends the editing: Qt then looks the
    // text up among the items and activates the one it equals.
    QObject::disconnect(edit, &QLineEdit::editingFinished, box, nullptr);
}

} // namespace ui
