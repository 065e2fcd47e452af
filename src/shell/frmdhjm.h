#pragma once
// The navigation screen: six section labels, one visible panel of image
// buttons and links per section, the banners and the exit link.

#include "platform/ui/DrawAhead.h"

#include <QPixmap>
#include <QWidget>
#include <map>
#include <set>
#include <vector>

class ClickLabel;
class QLabel;
class UCtrl;

namespace shell::nav
{
struct Button;
}

class frmdhjm : public QWidget
{
    Q_OBJECT
public:
    explicit frmdhjm(QWidget *parent = nullptr);

    QLabel *Imgbackcolor;
    ClickLabel *Imgdhxx;
    ClickLabel *Imgdhxx_jbxx;
    ClickLabel *Imgdhxx_qtgl;
    ClickLabel *Imgdhxx_xtwh;
    ClickLabel *lbltcxt;
    ClickLabel *lblvisit;

    // By control name: "lblcggl", "PicCggl", "UCcgrk", "Lblcg1".
    ClickLabel *sectionLabel(const QString &name) const;
    ClickLabel *panel(const QString &name) const;
    // A button or link is made with its panel when asked for first.
    UCtrl *button(const QString &name);
    ClickLabel *link(const QString &name);
    // The label of the section on show.
    QString currentSection() const { return current_; }

    void Form_Load();
    void LoadBanners();
    // As a click on a section label (only an enabled label reacts).
    void selectSection(const QString &label);
    void buttonClick(const QString &name);
    void linkClick(const QString &name);
    void lbltcxt_Click();
    void lblvisit_Click();
    void bannerClick(ClickLabel *banner);
    // Pointer over a panel's bare background; over the window's background.
    void panelHover(const QString &panel);
    void backgroundHover();

    QSize sizeHint() const override;

    // What the screen draws when it first opens (its pictures, its texts'
    // glyphs), drawn ahead into the process's caches in short steps: the
    // first login then builds and paints the screen without drawing them.
    static std::vector<ui::DrawAheadStep> drawAhead();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void buildSections();
    // A panel's buttons and links, made when the panel is first shown or
    // one of them is asked for.
    void buildPanel(const QString &panel);
    void buildBanners();
    void dressPanel(const QString &panel);
    static QPixmap panelPicture(const char *panel);
    // The button's three pictures, given to `u` when there is one.
    static void dressButton(const shell::nav::Button &b, UCtrl *u);

    std::map<QString, ClickLabel *> sectionLabels_;
    std::map<QString, ClickLabel *> panels_;
    std::map<QString, UCtrl *> buttons_;
    std::map<QString, ClickLabel *> links_;
    std::set<QString> built_; // panels whose buttons and links are made
    std::set<QString> dressed_;
    QPixmap background_;
    QString current_;
};
