#pragma once
// Typing into a date box as into the Windows date picker: whenever the box
// takes the focus or is clicked, the part of the date the caret stands in
// (year, month or day) is selected, so digits typed replace it and go on to
// the next part. A plain date edit only selects a part when tabbed into; a
// click leaves a caret that typed digits cannot get past.

class QDateTimeEdit;

namespace ui
{

void typeOverDateParts(QDateTimeEdit *edit);

} // namespace ui
