/*
 * The navigation screen: a column of section labels on the left, each with a panel of buttons and
 * links that open windows through the registry. Sections, buttons and links come from the tables
 * in nav, and the widgets are kept in maps by their table names. Labels and empty panels are made
 * at once; buildPanel fills a panel on first need and dressPanel adds its pictures on first
 * showing. Clicks pass a gate check before a window opens. Advert banners take their pictures and
 * links from stored rows, the links being kept in the login state.
 */
#include "shell/frmdhjm.h"

#include "platform/http/Links.h"
#include "platform/ui/Colors.h"
#include "shared/Installation.h"
#include "shared/LoginState.h"
#include "shell/Advert.h"
#include "shell/ClickLabel.h"
#include "shell/MDIfrmmain.h"
#include "shell/NavTable.h"
#include "shell/Pictures.h"
#include "shell/UCtrl.h"
#include "shell/WindowRegistry.h"
#include "platform/ui/DrawAhead.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

using shell::WindowRegistry;
namespace nav = shell::nav;

namespace
{
// Red is the lowest byte here, so 0x000000C0 is a red of 192. With the top bit set, the value
// names a system colour by index instead of a mix.
constexpr quint32 kBlack = 0x00000000;
constexpr quint32 kDarkRed = 0x000000C0;
constexpr quint32 kButtonText = 0x80000012;
constexpr quint32 kActiveCaption = 0x80000002;
// The section shown when the screen opens.
constexpr auto kFirstSection = "lbljbxx";

using ui::px;

// Used both for the labels and for the glyphs drawn ahead, so the two ask for the same font. Where
// the family is not installed, Qt substitutes another.
QFont songti(double points)
{
    QFont f(QStringLiteral("Noto Serif CJK SC"));
    f.setPointSizeF(points);
    return f;
}

// Compares the names as text, not as pointers, and gives grey for a panel no section names. The
// tint has red in the high byte of its three, the reverse of the colour constants above.
QColor tintOf(const char *panel)
{
    for (const nav::Section &s : nav::sections())
        if (QLatin1String(s.panel) == QLatin1String(panel))
            return QColor::fromRgb(s.tint);
    return Qt::gray;
}
} // namespace

frmdhjm::frmdhjm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmdhjm"));
    setWindowTitle(QStringLiteral("导航界面"));
    setFixedSize(sizeHint());
    // Without tracking, moves would arrive only while a mouse button is held, and the hover
    // colours would not be cleared by mouseMoveEvent.
    setMouseTracking(true);
    background_ = shell::pictures::screenBackground(sizeHint());

    // Made before the section labels: later siblings are stacked above earlier ones, so the
    // captions stay readable on top of the bar.
    Imgbackcolor = new QLabel(this);
    Imgbackcolor->setObjectName(QStringLiteral("Imgbackcolor"));
    Imgbackcolor->setPixmap(shell::pictures::highlightBar(QSize(px(2175), px(435))));
    Imgbackcolor->setGeometry(px(360), px(4320), px(2175), px(435));
    // The order matters: the banners are children of the panels made here, and Form_Load needs the
    // labels, panels and banners of both steps.
    buildSections();
    buildBanners();
    Form_Load();
}

QSize frmdhjm::sizeHint() const
{
    // The constructor fixes the window to this size. drawAhead repeats the two figures because it
    // runs without a window, so they must change together.
    return {px(15270), px(9930)};
}

// Makes a label and an empty panel for each section. The panels share one rectangle, so they cover
// each other until selectSection hides all but the chosen one.
void frmdhjm::buildSections()
{
    for (const nav::Section &s : nav::sections()) {
        const QString name = QString::fromLatin1(s.label);
        auto *l = new ClickLabel(this);
        l->setObjectName(name);
        l->setText(QString::fromUtf8(s.caption));
        l->setFont(songti(11.25));
        l->setAlignment(Qt::AlignCenter);
        l->setGeometry(px(570), px(s.labelTop), px(1740), px(225) + 4);
        l->setCursor(Qt::PointingHandCursor);
        l->setTextColour(name == QLatin1String("lblcggl") ? kBlack : kButtonText);
        // The name is captured by value, as it is a local of the loop; the maps are searched by it
        // when the click comes.
        connect(l, &ClickLabel::clicked, this, [this, name] { selectSection(name); });
        connect(l, &ClickLabel::hovered, l, [l] { l->setTextColour(kDarkRed); });
        sectionLabels_[name] = l;

        const QString panelName = QString::fromLatin1(s.panel);
        auto *p = new ClickLabel(this);
        p->setObjectName(panelName);
        p->setGeometry(px(2850), px(1200), px(12345), px(9015));
        // Hovering over the panel itself means the pointer has left its buttons and links, so
        // their highlights are taken back.
        connect(p, &ClickLabel::hovered, this, [this, panelName] { panelHover(panelName); });
        panels_[panelName] = p;
    }
    lbltcxt = new ClickLabel(this);
    lbltcxt->setObjectName(QStringLiteral("lbltcxt"));
    lbltcxt->setText(QStringLiteral("退 出 系 统"));
    lbltcxt->setFont(songti(11.25));
    lbltcxt->setGeometry(px(780), px(6495), px(1260), px(225) + 4);
    lbltcxt->setCursor(Qt::PointingHandCursor);
    lbltcxt->setTextColour(kButtonText);
    connect(lbltcxt, &ClickLabel::clicked, this, &frmdhjm::lbltcxt_Click);
    connect(lbltcxt, &ClickLabel::hovered, lbltcxt, [this] { lbltcxt->setTextColour(kDarkRed); });
}

// A panel's background, its buttons and links and their pictures are made
// when it is first shown: only one panel shows at a time, and drawing them
// all made the start slower by a tenth of a second.
void frmdhjm::dressPanel(const QString &panel)
{
    // The insert tells whether the name is new: a second showing finds it there and keeps the
    // pictures already set.
    if (!dressed_.insert(panel).second)
        return;
    // The buttons must exist first, as the lookup below throws for a name missing from the map.
    buildPanel(panel);
    const QByteArray name = panel.toLatin1();
    panels_.at(panel)->setPixmap(panelPicture(name.constData()));
    for (const nav::Button &b : nav::buttons())
        if (name == b.panel)
            dressButton(b, buttons_.at(QString::fromLatin1(b.name)));
}

// Shared by dressPanel and drawAhead, so both ask for a panel's background with the same size and
// tint.
QPixmap frmdhjm::panelPicture(const char *panel)
{
    return shell::pictures::panelBackground(QSize(px(12345), px(9015)), tintOf(panel));
}

// Draws the normal, hovered and greyed pictures. The button may be null: drawAhead passes none, so
// the pictures are drawn but set nowhere.
void frmdhjm::dressButton(const nav::Button &b, UCtrl *u)
{
    const QColor tint = tintOf(b.panel);
    const QString icon = QString::fromLatin1(b.icon), caption = QString::fromUtf8(b.caption);
    const QPixmap out = shell::pictures::buttonPicture(icon, caption, tint, false);
    const QPixmap on = shell::pictures::buttonPicture(icon, caption, tint, true);
    const QPixmap off = shell::pictures::buttonPicture(icon, caption, Qt::lightGray, false);
    if (!u)
        return;
    u->setOutImagePath(out);
    u->setOnImagePath(on);
    u->setDisImagePath(off);
}

// Static, so it can run before any navigation screen exists. Each step is a small separate job;
// sizes, fonts and texts must match those the building methods use, or the work is done for
// something not shown.
std::vector<ui::DrawAheadStep> frmdhjm::drawAhead()
{
    // What the screen shows first: its background, the bar, the first
    // section's panel with its buttons, and the texts of all of it.
    std::vector<ui::DrawAheadStep> steps;
    steps.push_back([] { shell::pictures::screenBackground(QSize(px(15270), px(9930))); });
    steps.push_back([] { shell::pictures::highlightBar(QSize(px(2175), px(435))); });
    const char *first = nullptr;
    for (const nav::Section &s : nav::sections())
        if (QLatin1String(s.label) == QLatin1String(kFirstSection))
            first = s.panel;
    // If no section bears the first section's name, there is no panel to prepare and the two
    // general steps are all.
    if (!first)
        return steps;
    steps.push_back([first] { panelPicture(first); });
    QString sections = QStringLiteral("退 出 系 统"), captions, masterData, others;
    for (const nav::Section &s : nav::sections())
        sections += QString::fromUtf8(s.caption);
    for (const nav::Button &b : nav::buttons()) {
        if (QLatin1String(b.panel) != QLatin1String(first))
            continue;
        // The step keeps a reference to the table entry, not a copy, so the entry must outlive the
        // steps. The same holds for the panel name captured above.
        steps.push_back([&b] { dressButton(b, nullptr); });
        captions += QString::fromUtf8(b.caption);
    }
    // Master data links have a font of their own in buildPanel; the rest keep the default one, so
    // their glyphs are gathered separately.
    for (const nav::Link &k : nav::links())
        if (QLatin1String(k.panel) == QLatin1String(first))
            (k.kind == nav::LinkKind::MasterData ? masterData : others) += QString::fromUtf8(k.caption);
    others += QStringLiteral("官方网址:") + installation::settings().helpUrl;
    // One group for each font: section captions, master data links, button captions, and whatever
    // uses the default font.
    for (auto &&more : {ui::glyphsAhead(songti(11.25), sections), ui::glyphsAhead(songti(9.75), masterData),
                        ui::glyphsAhead(UCtrl::captionFont(), captions), ui::glyphsAhead(QFont(), others)})
        steps.insert(steps.end(), more.begin(), more.end());
    return steps;
}

// Only one panel shows at a time: the others' buttons and links are made
// when they are first needed, which keeps them out of every login's wait.
void frmdhjm::buildPanel(const QString &panel)
{
    // Marked as built before the work starts, so the many callers can ask freely and a repeated
    // call returns at once.
    if (!built_.insert(panel).second)
        return;
    ClickLabel *parent = panels_.at(panel);
    const QByteArray key = panel.toLatin1();
    std::vector<QWidget *> made;
    for (const nav::Button &b : nav::buttons()) {
        if (key != b.panel)
            continue;
        const QString name = QString::fromLatin1(b.name);
        auto *u = new UCtrl(parent);
        u->setObjectName(name);
        u->setGeometry(px(b.left), px(b.top), px(1845), px(1725));
        // A button whose window is not built into this program is created
        // disabled and shows its greyed picture. Its pictures are drawn
        // with its panel's background when the panel is first shown.
        const bool available = WindowRegistry::instance().contains(QString::fromLatin1(b.window));
        u->readProperties({
            {QStringLiteral("lblCaption"), QString::fromUtf8(b.caption)},
            {QStringLiteral("Enabled"), available},
            {QStringLiteral("FontSize"), 10.5},
            {QStringLiteral("Outcolor"), kBlack},
        });
        connect(u, &UCtrl::Click, this, [this, name] { buttonClick(name); });
        buttons_[name] = u;
        made.push_back(u);
    }
    for (const nav::Link &k : nav::links()) {
        if (key != k.panel)
            continue;
        const QString name = QString::fromLatin1(k.name);
        auto *l = new ClickLabel(parent);
        l->setObjectName(name);
        l->setText(QString::fromUtf8(k.caption));
        if (k.kind == nav::LinkKind::MasterData)
            l->setFont(songti(9.75));
        // Has to follow the text and the font, since the size is measured from both.
        l->adjustSize();
        l->move(px(k.left), px(k.top));
        l->setCursor(Qt::PointingHandCursor);
        l->setTextColour(kBlack);
        // As with the buttons, a link whose window is not registered is made but disabled, and
        // linkClick ignores it.
        l->setEnabled(WindowRegistry::instance().contains(QString::fromLatin1(k.window)));
        connect(l, &ClickLabel::clicked, this, [this, name] { linkClick(name); });
        // Report links change colour under the pointer; panelHover and linkClick set them back.
        if (k.kind == nav::LinkKind::Report)
            connect(l, &ClickLabel::hovered, l, [l] { l->setTextColour(kActiveCaption); });
        links_[name] = l;
        made.push_back(l);
    }
    // Made after the panel's banner, they are stacked under it in the order
    // made, as if made before it, and show with the panel.
    for (auto w = made.rbegin(); w != made.rend(); ++w)
        (*w)->lower();
    // A child added to a parent already on screen stays hidden until shown explicitly.
    for (QWidget *w : made)
        w->show();
}

void frmdhjm::buildBanners()
{
    lblvisit = new ClickLabel(this);
    lblvisit->setObjectName(QStringLiteral("lblvisit"));
    const QString site = installation::settings().helpUrl;
    lblvisit->setText(QStringLiteral("官方网址:") + site);
    lblvisit->adjustSize();
    lblvisit->move(px(10200), px(600));
    lblvisit->setCursor(Qt::PointingHandCursor);
    lblvisit->setVisible(http::isOpenableLink(site));
    connect(lblvisit, &ClickLabel::clicked, this, &frmdhjm::lblvisit_Click);

    // Banner pictures come in sizes of their own, so each is scaled to the label's fixed
    // rectangle.
    auto banner = [this](QWidget *parent, const char *name, int left, int top, int width, int height) {
        auto *b = new ClickLabel(parent);
        b->setObjectName(QString::fromLatin1(name));
        b->setScaledContents(true);
        b->setGeometry(px(left), px(top), px(width), px(height));
        b->setCursor(Qt::PointingHandCursor);
        connect(b, &ClickLabel::clicked, this, [this, b] { bannerClick(b); });
        return b;
    };
    Imgdhxx = banner(this, "Imgdhxx", 120, 7620, 2700, 2250);
    // The three panel names must be present in the section table, or the lookup throws while the
    // screen is being built.
    Imgdhxx_jbxx = banner(panels_.at(QStringLiteral("PicJbxx")), "Imgdhxx_jbxx", 9600, 1110, 2625, 6000);
    Imgdhxx_qtgl = banner(panels_.at(QStringLiteral("PicQtgl")), "Imgdhxx_qtgl", 9600, 1110, 2625, 6000);
    Imgdhxx_xtwh = banner(panels_.at(QStringLiteral("PicXtwh")), "Imgdhxx_xtwh", 9600, 1110, 2625, 6000);
}

void frmdhjm::Form_Load()
{
    // Chosen before the labels are disabled below, because selectSection refuses a disabled label
    // and would leave no section chosen.
    selectSection(QString::fromLatin1(kFirstSection));
    // Before go-live only master data and system maintenance can be reached.
    const bool live = loginState().GoLiveFlag != 0;
    for (const nav::Section &s : nav::sections())
        if (s.needsGoLive)
            sectionLabels_.at(QString::fromLatin1(s.label))->setEnabled(live);
    LoadBanners();
}

// Reads two rows: one for the banner on the screen itself, one shared by the three banners inside
// the panels.
void frmdhjm::LoadBanners()
{
    LoginState &state = loginState();
    // A slot without a row changes nothing: its banner keeps the hand pointer
    // and its link stays. A row with a link too short to open (or none, and
    // none kept from before) takes the arrow.
    auto apply = [](const QString &slot, QString &link, std::initializer_list<ClickLabel *> targets) {
        const shell::Banner b = shell::readBanner(slot);
        if (!b.found)
            return;
        // A null link leaves the one kept from before in force; an empty text that is not null
        // replaces it.
        if (!b.link.isNull())
            link = b.link.toString();
        // Counted without surrounding blanks: four characters are too short, five are enough.
        const bool hasLink = link.trimmed().size() >= 5;
        QPixmap picture;
        // Data that cannot be decoded gives a null pixmap, just as no data does, and the banner
        // then keeps the picture it has.
        if (!b.picture.isEmpty())
            picture = QPixmap::fromImage(QImage::fromData(b.picture));
        for (ClickLabel *t : targets) {
            if (!hasLink)
                t->setCursor(Qt::ArrowCursor);
            if (!picture.isNull())
                t->setPixmap(picture);
        }
    };
    apply(QStringLiteral("dhjm_zxj"), state.AdvertLinkNavigation, {Imgdhxx});
    apply(QStringLiteral("dhjm_jbxx"), state.AdvertLinkNavigationMasterData,
          {Imgdhxx_jbxx, Imgdhxx_qtgl, Imgdhxx_xtwh});
}

// An unknown or disabled section changes nothing: the bar, the visible panel and the current name
// stay as they were.
void frmdhjm::selectSection(const QString &label)
{
    ClickLabel *l = sectionLabel(label);
    if (!l || !l->isEnabled())
        return;
    for (const nav::Section &s : nav::sections()) {
        const bool chosen = label == QLatin1String(s.label);
        if (chosen) {
            Imgbackcolor->move(px(360), px(s.barTop));
            // Done before the panel is made visible, so it does not appear without its buttons and
            // background.
            dressPanel(QString::fromLatin1(s.panel));
        }
        panels_.at(QString::fromLatin1(s.panel))->setVisible(chosen);
    }
    current_ = label;
}

void frmdhjm::buttonClick(const QString &name)
{
    const nav::Button *def = nullptr;
    for (const nav::Button &b : nav::buttons())
        if (name == QLatin1String(b.name))
            def = &b;
    UCtrl *u = button(name);
    // The lookup above also builds the button's panel if needed, so a click by name works for a
    // panel not yet shown.
    if (!def || !u || !u->Enabled())
        return;
    bool opened = false;
    // A refused gate leaves opened false, and so does a registry that returns no window.
    if (shell::checkGate(this, def->gate)) {
        const shell::OpenAs as = def->opening == nav::Opening::Modal      ? shell::OpenAs::Modal
                                 : def->opening == nav::Opening::NonModal ? shell::OpenAs::NonModal
                                                                          : shell::OpenAs::Registered;
        opened = WindowRegistry::instance().open(QString::fromLatin1(def->window), as) != nullptr;
    }
    // The hover picture stays only if a window opened and the table asks for it. A refused gate
    // therefore always sets the button back to normal.
    if (!(opened && def->keepHoverAfterOpen))
        u->UCtrlOut();
}

void frmdhjm::linkClick(const QString &name)
{
    for (const nav::Link &k : nav::links()) {
        if (name != QLatin1String(k.name))
            continue;
        ClickLabel *l = link(name);
        if (!l || !l->isEnabled())
            return;
        // The gate is made from the link's position in the table data, so changing that position
        // changes which check applies.
        if (shell::checkGate(this, shell::Gate::at(k.position), shell::kNoFunction))
            WindowRegistry::instance().open(QString::fromLatin1(k.window));
        // Runs whether or not a window opened, so a report link does not keep its highlight after
        // the click.
        if (k.kind == nav::LinkKind::Report)
            l->setTextColour(kButtonText);
        return;
    }
}

void frmdhjm::lbltcxt_Click()
{
    // The cast gives null when there is no main window or it is of another class; the click then
    // does nothing.
    if (auto *main = qobject_cast<MDIfrmmain *>(WindowRegistry::instance().mainWindow()))
        main->exitSystem();
}

void frmdhjm::lblvisit_Click()
{
    http::openLink(installation::settings().helpUrl);
}

void frmdhjm::bannerClick(ClickLabel *banner)
{
    const LoginState &s = loginState();
    // The link is read at the click, so it is the one LoadBanners stored last. The panel banners
    // share a single link.
    http::openLink(banner == Imgdhxx ? s.AdvertLinkNavigation : s.AdvertLinkNavigationMasterData);
}

void frmdhjm::panelHover(const QString &panelName)
{
    const QByteArray key = panelName.toLatin1();
    // Makes sure the maps hold this panel's widgets, since the lookups below throw for a missing
    // name.
    buildPanel(panelName);
    for (const nav::Button *b : nav::panelButtons(key.constData()))
        buttons_.at(QString::fromLatin1(b->name))->UCtrlOut();
    for (const nav::Link &k : nav::links())
        if (k.kind == nav::LinkKind::Report && panelName == QLatin1String(k.panel))
            links_.at(QString::fromLatin1(k.name))->setTextColour(kButtonText);
}

// Sets the captions to plain black whichever was highlighted, as the labels' hover handlers only
// turn the colour on.
void frmdhjm::backgroundHover()
{
    for (auto &[name, l] : sectionLabels_)
        l->setTextColour(kBlack);
    lbltcxt->setTextColour(kBlack);
}

void frmdhjm::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    backgroundHover();
}

void frmdhjm::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The picture was made once in the constructor at the window's fixed size, so painting needs
    // no scaling.
    p.drawPixmap(0, 0, background_);
}

// Gives null for an unknown name, where the direct lookups elsewhere throw; selectSection relies
// on this.
ClickLabel *frmdhjm::sectionLabel(const QString &name) const
{
    auto it = sectionLabels_.find(name);
    return it == sectionLabels_.end() ? nullptr : it->second;
}

// The panel returned may still be empty, as this lookup does not build its contents.
ClickLabel *frmdhjm::panel(const QString &name) const
{
    auto it = panels_.find(name);
    return it == panels_.end() ? nullptr : it->second;
}

// Builds the owning panel first, so a button can be had before its panel was ever shown. Its
// pictures still wait for dressPanel. A name not in the table builds nothing and gives null.
UCtrl *frmdhjm::button(const QString &name)
{
    for (const nav::Button &b : nav::buttons())
        if (name == QLatin1String(b.name))
            buildPanel(QString::fromLatin1(b.panel));
    auto it = buttons_.find(name);
    return it == buttons_.end() ? nullptr : it->second;
}

// Works as button does, building the owning panel on demand; linkClick checks the result for null.
ClickLabel *frmdhjm::link(const QString &name)
{
    for (const nav::Link &k : nav::links())
        if (name == QLatin1String(k.name))
            buildPanel(QString::fromLatin1(k.panel));
    auto it = links_.find(name);
    return it == links_.end() ? nullptr : it->second;
}
