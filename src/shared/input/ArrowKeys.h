#pragma once
// The arrow keys of an editor's text boxes, as on a grid of fields: Up and
// Down move whatever the caret; Left moves only from before the first
// character with nothing selected; Right only from the end of the text
// (blanks around it not counted) or with exactly that text selected from its
// start. Shift, Ctrl and Alt make no difference. Where a key moves nothing
// it does its ordinary work in the box; Left over a selection (without
// Shift) drops it, the caret at its start.

#include <QObject>
#include <functional>
#include <map>

class QLineEdit;
class QWidget;

namespace glmk
{

struct ArrowTargets {
    QWidget *up = nullptr, *down = nullptr, *left = nullptr, *right = nullptr;
    // Overrides `down` when set (a target that depends on the page shown).
    std::function<QWidget *()> downBy = {};
};

class ArrowKeys : public QObject
{
    Q_OBJECT
public:
    explicit ArrowKeys(QObject *parent) : QObject(parent) {}
    // Left and right both lead to the other field of a row.
    void set(QLineEdit *field, ArrowTargets targets);
    // The caret test of Left and Right.
    static bool atStart(const QLineEdit *box);
    static bool atEnd(const QLineEdit *box);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::map<QObject *, ArrowTargets> targets_;
};

} // namespace glmk
