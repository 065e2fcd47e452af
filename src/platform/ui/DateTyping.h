#pragma once
// Typing into a date box as into the Windows date picker: whenever the box
// takes the focus or is clicked, the part of the date the caret stands in
// (year, month or day) is selected, so digits typed replace it and go on to
// the next part. A plain date edit only selects a part when tabbed into; a
// click leaves a caret that typed digits cannot get past.

class QDateEdit;
class QWidget;

namespace ui
{

// What a window does when the date of a box changes.
enum class DateBoxUse {
    // The date of a document or a login: every date the typing makes is the
    // box's date at once, so a save read straight after it has it.
    Entry,
    // The first or last day of a period a list or report is filled for: the
    // typed date counts once it is finished (its day typed whole: two digits,
    // or one of 4 to 9; Enter, leaving the box, the up or down arrow, the
    // calendar), so the list is filled once per date and not for each part
    // typed, nor for the half-typed dates between them.
    Period,
};

// Every date box of the program is made here: a date picker's look (the
// calendar drops down, the date reads 2009-03-05) that is typed over part
// by part.
QDateEdit *makeDateBox(QWidget *parent = nullptr, DateBoxUse use = DateBoxUse::Entry);

} // namespace ui
