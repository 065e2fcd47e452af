/*
 * A clickable picture with a caption under its own control of looks: three picture labels lie on
 * the same spot and are shown or hidden to suit the state. The labels let mouse events through, so
 * the widget itself handles them. A mouse move lights the control, and it stays lit until UCtrlOut
 * or readProperties puts it back. Positions and sizes are kept in twips and converted with px when
 * applied.
 */
#include "shell/UCtrl.h"

#include "platform/ui/Colors.h"

#include <QLabel>
#include <QMouseEvent>
#include <cmath>

namespace
{
constexpr int kCaptionLeft = 240;
constexpr int kCaptionTop = 1380;
constexpr quint32 kDefaultOn = 0x000000FF;
constexpr quint32 kDefaultOut = 0x00404040;

using ui::px;

QLabel *picture(QWidget *parent, const char *name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setScaledContents(true);
    l->setGeometry(px(240), px(120), px(1245), px(1050));
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

// A linear search, because QVariantMap's own lookup is case-sensitive. A missing key gives an
// invalid QVariant, by which readProperties knows to take its default.
QVariant lookup(const QVariantMap &bag, const QString &key)
{
    for (auto it = bag.begin(); it != bag.end(); ++it)
        if (it.key().compare(key, Qt::CaseInsensitive) == 0)
            return it.value();
    return {};
}
} // namespace

UCtrl::UCtrl(QWidget *parent) : QWidget(parent)
{
    resize(px(2010), px(1650));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ui::fromVbColor(0x8000000E));
    setPalette(pal);
    setCursor(Qt::PointingHandCursor);
    // Without tracking, move events would come only while a button is held, and hovering would not
    // light the control.
    setMouseTracking(true);

    OutImage = picture(this, "OutImage");
    OnImage = picture(this, "OnImage");
    DisImage = picture(this, "DisImage");
    OnImage->hide();
    DisImage->hide();
    // Created after the pictures, so it is stacked above them.
    lblContent = new QLabel(QStringLiteral("真正的标签明细"), this);
    lblContent->setObjectName(QStringLiteral("lblContent"));
    lblContent->setAlignment(Qt::AlignCenter);
    lblContent->setAttribute(Qt::WA_TransparentForMouseEvents);
    lblContent->setFont(captionFont());
    setCaptionColour(kDefaultOut);
    fitCaption();
}

QFont UCtrl::captionFont()
{
    QFont f(QStringLiteral("Noto Serif CJK SC"));
    f.setPointSizeF(10.5);
    return f;
}

// Has to run after each change of text, font or top, since the label does not resize itself here.
// The left edge is fixed, so a longer caption grows to the right.
void UCtrl::fitCaption()
{
    lblContent->adjustSize();
    lblContent->move(px(kCaptionLeft), px(captionTopTwips_));
}

void UCtrl::setCaptionColour(quint32 colour)
{
    QPalette pal = lblContent->palette();
    pal.setColor(QPalette::WindowText, ui::fromVbColor(colour));
    lblContent->setPalette(pal);
}

QString UCtrl::lblCaption() const
{
    return lblContent->text();
}

void UCtrl::setLblCaption(const QString &text)
{
    lblContent->setText(text);
    fitCaption();
}

// Returns the twips as they were set, not a value worked back from the label's pixel position,
// which could differ by rounding.
int UCtrl::lblTop() const
{
    return captionTopTwips_;
}

void UCtrl::setLblTop(int twips)
{
    captionTopTwips_ = twips;
    fitCaption();
}

// The pixmap is also kept in a member, from which writeProperties saves it.
void UCtrl::setOnImagePath(const QPixmap &p)
{
    on_ = p;
    OnImage->setPixmap(p);
}

void UCtrl::setOutImagePath(const QPixmap &p)
{
    out_ = p;
    OutImage->setPixmap(p);
}

void UCtrl::setDisImagePath(const QPixmap &p)
{
    dis_ = p;
    DisImage->setPixmap(p);
}

int UCtrl::FontSize() const
{
    // Under the default rounding mode halves go to the even number: the constructor's 10.5 points
    // read as 10, while 11.5 would read as 12.
    return int(std::nearbyint(lblContent->font().pointSizeF()));
}

void UCtrl::setFontSize(double points)
{
    QFont f = lblContent->font();
    f.setPointSizeF(points);
    lblContent->setFont(f);
    fitCaption();
}

// Changes the flag and the cursor only. QWidget's own enabled state is not touched, so mouse
// events still arrive and the handlers test the flag; the pictures are chosen in readProperties.
void UCtrl::setEnabledState(bool enabled)
{
    enabled_ = enabled;
    setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void UCtrl::UCtrlOut()
{
    // A disabled control keeps its look, so the disabled picture is not replaced.
    if (!enabled_)
        return;
    OnImage->hide();
    OutImage->show();
    setCaptionColour(outColor_);
}

void UCtrl::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    if (!enabled_)
        return;
    setCaptionColour(onColor_);
    OutImage->hide();
    DisImage->hide();
    OnImage->show();
}

void UCtrl::mousePressEvent(QMouseEvent *event)
{
    // Taken, so the release comes back here.
    event->accept();
}

void UCtrl::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    // After a press the widget receives the release even when the pointer has been dragged off it,
    // so a release outside is dropped and the user can still back out of a click.
    if (!enabled_ || event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    // The disabled picture can still be showing on an enabled control, when setEnabledState(true)
    // follows properties read as disabled. Until a mouse move hides it, a click on its area does
    // not count.
    if (DisImage->isVisible() && DisImage->geometry().contains(event->position().toPoint()))
        return;
    emit Click();
}

// Restores the whole state from a property bag, with a default for each absent entry; an absent
// picture becomes a null pixmap and clears its label.
void UCtrl::readProperties(const QVariantMap &bag)
{
    const QVariant caption = lookup(bag, QStringLiteral("lblCaption"));
    setLblCaption(caption.isValid() ? caption.toString() : QStringLiteral("lblaaaa"));
    const QVariant enabled = lookup(bag, QStringLiteral("Enabled"));
    enabled_ = enabled.isValid() ? enabled.toBool() : true;
    const QVariant top = lookup(bag, QStringLiteral("lblTop"));
    setLblTop(top.isValid() ? int(top.toDouble()) : kCaptionTop);
    const QVariant size = lookup(bag, QStringLiteral("FontSize"));
    setFontSize(size.isValid() ? size.toDouble() : 11);
    const QVariant on = lookup(bag, QStringLiteral("Oncolor"));
    onColor_ = on.isValid() ? on.toUInt() : kDefaultOn;
    const QVariant out = lookup(bag, QStringLiteral("Outcolor"));
    outColor_ = out.isValid() ? out.toUInt() : kDefaultOut;
    setOnImagePath(lookup(bag, QStringLiteral("OnImagePath")).value<QPixmap>());
    setOutImagePath(lookup(bag, QStringLiteral("OutImagePath")).value<QPixmap>());
    setDisImagePath(lookup(bag, QStringLiteral("DisImagePath")).value<QPixmap>());
    // First look by the enabled flag; the caption keeps its own colour until
    // the look first changes.
    OnImage->hide();
    OutImage->setVisible(enabled_);
    DisImage->setVisible(!enabled_);
    setEnabledState(enabled_);
}

// Leaves out values equal to the defaults. The defaults tested here must match those in
// readProperties: an enabled control writes no entry, and the absent entry is read back as true.
QVariantMap UCtrl::writeProperties() const
{
    QVariantMap bag;
    if (lblCaption() != QLatin1String("lblaaaa"))
        bag[QStringLiteral("lblCaption")] = lblCaption();
    if (!enabled_)
        bag[QStringLiteral("Enabled")] = false;
    if (FontSize() != 11)
        bag[QStringLiteral("FontSize")] = lblContent->font().pointSizeF();
    if (onColor_ != kDefaultOn)
        bag[QStringLiteral("Oncolor")] = onColor_;
    if (outColor_ != kDefaultOut)
        bag[QStringLiteral("Outcolor")] = outColor_;
    if (!on_.isNull())
        bag[QStringLiteral("OnImagePath")] = on_;
    if (!out_.isNull())
        bag[QStringLiteral("OutImagePath")] = out_;
    if (!dis_.isNull())
        bag[QStringLiteral("DisImagePath")] = dis_;
    return bag;
}

bool UCtrl::isHovered() const
{
    // isHidden tells whether the picture itself was hidden. isVisible would also be false whenever
    // the window around it is not shown.
    return !OnImage->isHidden();
}
