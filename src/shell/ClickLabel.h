#pragma once
// A label that reports clicks and pointer movement: the links, section
// labels, banners and panels of the navigation screen.

#include <QLabel>

class ClickLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ClickLabel(QWidget *parent = nullptr);
    // The text colour as an &H00BBGGRR value (system colours included).
    void setTextColour(quint32 vbColour);
    quint32 textColour() const { return colour_; }

signals:
    void clicked();
    void hovered();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    quint32 colour_ = 0;
};
