#pragma once
// What floats over a window and would stand in front of a question it asks
// (a drop-down list) closes before any message box, modal dialog or file
// dialog opens through ui::Dialogs, answered by a person or by a test.

#include <functional>

class QObject;

namespace ui
{

// Runs `closing` each time a modal opens, for as long as `owner` lives.
void whenModalOpens(QObject *owner, std::function<void()> closing);
// Called by ui::Dialogs as a modal opens.
void modalOpening();

} // namespace ui
