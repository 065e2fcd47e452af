#pragma once
// Fakes for the windows other areas will register, so the menu and the
// navigation screen can be driven before those windows exist.

#include "platform/ui/Dialogs.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

#include <QDialog>
#include <QStringList>

namespace shelltest
{

// Registers every window the menu and the navigation screen name that the
// shell does not build itself: lists as child windows, dialogs as modal.
void registerFakeWindows();
// The names opened through the registry since the last call, in order
// (modal dialogs included).
QStringList &opened();

// The data fixture plus the registry cleaned up after each test.
class ShellFixture : public testenv::DataFixture
{
protected:
    void SetUp() override;
    void TearDown() override;
    // A permission string of 48 "0" with "1" at the given positions.
    static QString rights(std::initializer_list<int> positions);
    // Sets the logged-in operator's name and rights directly.
    void setOperator(const QString &user, const QString &rightsText);
};

} // namespace shelltest
