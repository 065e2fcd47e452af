#pragma once
// A window laid out once as designed that then follows its size by rules of
// its own, as a document window does: a control grows with the window or
// keeps its distance from the right or bottom edge, every other control
// keeps its designed place and size. A width or height that would come out
// negative is not applied (the control keeps the one it has) and the window
// keeps no minimum size.
//
// The design is an ordinary layout; until takeDesign() it lays the controls
// out as it always does.

#include <QLayout>
#include <QRect>
#include <vector>

namespace ui
{

class DesignPlaces : public QLayout
{
public:
    enum Follows {
        Stays = 0,
        Width = 1,  // grows and shrinks with the width
        Height = 2, // ... with the height
        Right = 4,  // keeps its distance from the right edge
        Bottom = 8, // keeps its distance from the bottom edge
    };

    // Becomes `owner`'s layout and holds `design`, which has no parent yet;
    // the design keeps the margins the owner's own layout would have.
    DesignPlaces(QWidget *owner, QLayout *design);
    ~DesignPlaces() override;

    // A control or a row of controls of the design, and what it follows.
    void follow(QWidget *control, int follows);
    void follow(QLayout *row, int follows);

    // Lays the design out at the owner's present size (no smaller than the
    // design needs now, what its rows and frames kept of their sizes dropped
    // first: a window is first made that large) and keeps the places it
    // gives as the designed ones; the owner's size then applies the rules.
    // Controls of the design that lay out their own contents by these rules
    // take their design too.
    void takeDesign();
    bool designTaken() const { return taken_; }

    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override;
    void setGeometry(const QRect &rect) override;

private:
    struct Placed {
        QWidget *control = nullptr;
        QLayout *row = nullptr;
        int follows = Stays;
        QRect designed;
    };
    QRect current(const Placed &p) const;

    QLayout *design_;
    std::vector<Placed> placed_;
    QRect designRect_;
    bool taken_ = false;
};

} // namespace ui
