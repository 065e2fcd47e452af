#pragma once
// The application's style, keeping the standard icons it gives out and
// drawing a group box's frame the short way.

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QProxyStyle>

#include <memory>

class QApplication;

namespace ui
{

// Draws as the style it wraps; a standard icon asked for without a style
// option is made once and given out again. Qt's styles read those icons
// from image files each time they are asked, and every sub-window the main
// window opens asks for its title-bar and menu icons anew.
//
// Fusion frames a group box with a nine-patch image whose centre is one
// colour; stretching it over a list window's frames is a scaled image
// drawing over the whole box (also on every repaint under the grid's scroll
// bars, handed to Qt's thread pool). The centre is filled here with its
// colour, which gives the same pixels, and the edges and corners are drawn
// as the style draws them; any other image, painter or device is left to
// the style.
//
// A scroll bar is drawn once per look (size, values, state, palette) and
// the picture given out again: a window opened anew shows its bars as they
// were, and Fusion's gradients cost more than copying them. The groove
// under the slider and buttons is kept too, one per kind of bar and made
// longer or shorter as a bar needs: a new look (a grid filled anew,
// scrolled or resized) draws only its slider and buttons over a copy. A
// new look is drawn in bands of lines, so the raster engine does not split
// its drawings over Qt's thread pool. A look whose picture is not opaque everywhere is
// drawn by the style each time, as what it blends over differs.
class KeptIconsStyle : public QProxyStyle
{
    Q_OBJECT
public:
    explicit KeptIconsStyle(QStyle *base);
    ~KeptIconsStyle() override;

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget = nullptr) const override;
    // A password box shows each typed character as "*", as the login and
    // the operator windows say, not as the style's dot.
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
    // A check box or option button takes a click anywhere in its rectangle,
    // as a Windows one does, not only on its box and its text.
    QRect subElementRect(SubElement element, const QStyleOption *option, const QWidget *widget) const override;

    // A nine-patch image with a centre of one colour.
    struct PlainNinePatch;

private:
    bool drawGroupBoxFrame(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    bool drawKeptScrollBar(const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const;

    // A bar's groove, and the lengths of its buttons, which its ends lie under.
    struct KeptGroove {
        QImage picture;
        QSize subLine, addLine;
    };

    mutable QHash<int, QIcon> kept_;
    mutable QHash<QByteArray, QPixmap> scrollBars_;       // by look; a null one is drawn each time
    mutable QHash<QByteArray, KeptGroove> grooves_;       // by kind of bar: the last length drawn
    bool fusion_ = false;                                 // the style wrapped is Fusion
    std::unique_ptr<const PlainNinePatch> groupBoxFrame_; // null: drawn by the style
};

// Wraps the application's style in a KeptIconsStyle, once.
void keepStandardIcons(QApplication &app);

} // namespace ui
