#pragma once
// The large image button of the navigation screen: a picture with a caption
// under it; the picture and the caption colour change while the pointer is
// over the button, and a click anywhere on it raises Click. It knows nothing
// of permissions or windows.

#include <QPixmap>
#include <QVariantMap>
#include <QWidget>

class QLabel;

class UCtrl : public QWidget
{
    Q_OBJECT
public:
    explicit UCtrl(QWidget *parent = nullptr);
    // The caption's font as a button is made.
    static QFont captionFont();

    QLabel *lblContent;
    QLabel *OutImage;
    QLabel *OnImage;
    QLabel *DisImage;

    QString lblCaption() const;
    void setLblCaption(const QString &text);
    // Lengths in twips.
    int lblTop() const;
    void setLblTop(int twips);
    QPixmap OnImagePath() const { return on_; }
    void setOnImagePath(const QPixmap &picture);
    QPixmap OutImagePath() const { return out_; }
    void setOutImagePath(const QPixmap &picture);
    QPixmap DisImagePath() const { return dis_; }
    void setDisImagePath(const QPixmap &picture);
    // Colours as &H00BBGGRR values.
    quint32 OnColor() const { return onColor_; }
    void setOnColor(quint32 colour) { onColor_ = colour; }
    quint32 OutColor() const { return outColor_; }
    void setOutColor(quint32 colour) { outColor_ = colour; }
    // Read back rounded to the nearest integer, halves to the even one.
    int FontSize() const;
    void setFontSize(double points);
    // Whether the button reacts to the pointer and to clicks. The picture on
    // show does not change with it.
    bool Enabled() const { return enabled_; }
    void setEnabledState(bool enabled);

    // Back to the normal look (when enabled).
    void UCtrlOut();

    // The holder's stored layout of the button: named values, names compared
    // without case, a value equal to its default left out.
    void readProperties(const QVariantMap &bag);
    QVariantMap writeProperties() const;

    bool isHovered() const;

signals:
    void Click();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void fitCaption();
    void setCaptionColour(quint32 colour);

    QPixmap on_, out_, dis_;
    quint32 onColor_ = 0x000000FF;
    quint32 outColor_ = 0x00404040;
    bool enabled_ = true;
    int captionTopTwips_ = 1380;
};
