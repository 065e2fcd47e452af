/*
 * Builds the partner box, its drop-down list and picker button, and ties a partner's name to its
 * id. Typing and choosing from the list are handled by TypeAhead, whose tag holds the id as text;
 * the picker and stored documents write the same box and tag through it. Before a save, check()
 * asks wldwb whether name and id still belong together, so neither is relied on alone.
 */
#include "documents/frames/PartnerField.h"

#include "documents/frames/Controls.h"
#include "documents/frames/TypeAhead.h"
#include "pickers/PartnerPicker.h"
#include "pickers/frmxz_wldw.h"
#include "platform/grid/DropDownGrid.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"
#include "shared/Glmk.h"
#include "shared/LoginState.h"
#include "shared/input/InputHelpers.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace frames
{

namespace
{
QLineEdit *partnerBox(QWidget *window)
{
    auto *b = new QLineEdit(window);
    b->setObjectName(QStringLiteral("txtdwmc"));
    b->setMaxLength(50);
    glmk::InputBehaviour::attach(b);
    return b;
}

// The defaults give "dwlx=1 AND tybz=0". Type 0 with disabled partners offered gives an empty
// string, for which TypeAhead leaves out the WHERE.
QString partnerCondition(const PartnerFieldSpec &spec)
{
    QStringList tests;
    if (spec.partnerType != 0)
        tests << QStringLiteral("dwlx=%1").arg(spec.partnerType);
    if (!spec.offersDisabled)
        tests << QStringLiteral("tybz=0");
    return tests.join(QStringLiteral(" AND "));
}

ui::DropDownGrid *partnerList(QWidget *window)
{
    auto *g = new ui::DropDownGrid(window);
    g->setObjectName(QStringLiteral("VSFlexGrid2"));
    // Its left edge a little left of the box's, its top a little below it.
    g->setPlacement(-30, 60, 5505, 2085);
    return g;
}
} // namespace

// Box, button and list are made in the initializer list because they are const members; the
// type-ahead needs box and list and follows in the body.
PartnerField::PartnerField(QWidget *window, const char *buttonName, PartnerFieldSpec spec)
    : QObject(window), box(partnerBox(window)), button(makeButton(window, buttonName, QStringLiteral(">"))),
      list(partnerList(window)), spec_(std::move(spec)), window_(window)
{
    button->setFixedWidth(ui::twipsToPixels(255));
    QString captionForm = spec_.captionForm;
    QStringList captions;
    // A captionForm set by the window wins even for type 0. Otherwise type 0 passes fixed
    // captions, type 2 takes the customer list's layout, and any other type the supplier list's.
    if (captionForm.isEmpty() && spec_.partnerType == 0)
        // Suppliers and customers alike: the captions of neither list.
        captions = anyPartnerCaptions();
    else if (captionForm.isEmpty())
        captionForm = spec_.partnerType == 2 ? QStringLiteral("frmjbxx_khgl") : QStringLiteral("frmjbxx_gysgl");
    typeAhead_ = new TypeAhead(box, list,
                               {.captionForm = captionForm,
                                .captions = captions,
                                .table = QStringLiteral("wldwb"),
                                .codeKey = QStringLiteral("dwbh"),
                                .nameKey = QStringLiteral("dwmc"),
                                .condition = partnerCondition(spec_),
                                .codeWidth = spec_.codeWidth,
                                .retypingDropsChoice = spec_.retypingDropsChoice,
                                .choiceLooksUp = spec_.choiceLooksUp},
                               this);
    list->setEnterInBoxNeedsShownList(spec_.enterNeedsShownList);
    connect(button, &QPushButton::clicked, this, &PartnerField::pick);
}

QHBoxLayout *PartnerField::row() const
{
    auto *h = new QHBoxLayout;
    h->setSpacing(0);
    h->addWidget(box);
    h->addWidget(button);
    return h;
}

void PartnerField::setupHeader()
{
    typeAhead_->setupHeader();
}

void PartnerField::fill(const QString &sql, const QVariantList &params)
{
    typeAhead_->fill(sql, params);
}

void PartnerField::hide()
{
    typeAhead_->hide();
}

void PartnerField::closeOnClickBeside(std::initializer_list<QWidget *> frames)
{
    // Qualified to reach the free function: inside the class the bare name would find this method.
    frames::closeOnClickBeside(list, window_, frames);
}

QString PartnerField::tag() const
{
    return typeAhead_->tag;
}

// An empty tag does not convert and yields no id, while "0" converts and counts as a choice of id
// 0.
std::optional<qint64> PartnerField::chosenId() const
{
    bool numeric = false;
    const qint64 id = typeAhead_->tag.trimmed().toLongLong(&numeric);
    return numeric ? std::optional<qint64>(id) : std::nullopt;
}

void PartnerField::show(const QString &name, qint64 dwid)
{
    typeAhead_->writeQuietly(name);
    typeAhead_->tag = QString::number(dwid);
    typeAhead_->hide();
}

void PartnerField::showStored(qint64 dwid)
{
    // A failed statement and a missing partner both give an empty name. The id is still kept as
    // the tag, but check() then refuses because the name is empty.
    auto partner = glmk::ExecSql(QStringLiteral("SELECT dwmc FROM wldwb WHERE id=?"), {dwid});
    const QString name = partner.ok() && !partner->eof() ? partner->text(QStringLiteral("dwmc")) : QString();
    if (!spec_.storedLooksUp) {
        show(name, dwid);
        return;
    }
    // The write may run a look-up, which opens the list and, with retypingDropsChoice, clears the
    // tag. So the id is set after it and the list closed last.
    typeAhead_->writeLookedUp(name);
    typeAhead_->tag = QString::number(dwid);
    typeAhead_->hide();
}

void PartnerField::pick()
{
    const bool picked = spec_.partnerType == 0   ? pickers::frmxz_wldw::pick(window_)
                        : spec_.partnerType == 2 ? pickers::frmxz_kh::pick(window_)
                                                 : pickers::frmxz_gys::pick(window_);
    // The pickers report just whether something was picked; name and id are read from the login
    // state afterwards.
    const LoginState &s = loginState();
    if (spec_.pickerSkipsNextChange) {
        // Armed before the write, so that the name's own change uses it up: no look-up starts and
        // the tag is not cleared. writeQuietly would not do here, as it disarms the skip even when
        // the name stood there already.
        typeAhead_->skipNextChange();
        if (picked && !s.PickedPartnerName.isEmpty()) {
            typeAhead_->writeLookedUp(s.PickedPartnerName);
            typeAhead_->tag = QString::number(s.PickedPartnerId);
        }
    } else if (picked && !s.PickedPartnerName.isEmpty()) {
        show(s.PickedPartnerName, s.PickedPartnerId);
    }
    typeAhead_->hide();
}

// Two refusals: without a name or an id the database is not asked; otherwise a record must carry
// both. With partner A chosen and B's name typed over it, the id is A's and the name B's, the
// count is 0 and the save is refused.
bool PartnerField::check(QWidget *owner, const QString &noPartner, const QString &wrongPartner)
{
    const QString name = box->text().trimmed();
    const std::optional<qint64> dwid = chosenId();
    if (name.isEmpty() || !dwid) {
        ui::info(owner, noPartner);
        return false;
    }
    // A window open to every partner names no type.
    auto partner = spec_.partnerType == 0
                       ? glmk::ExecSql(QStringLiteral("SELECT COUNT(*) FROM wldwb WHERE dwmc=? AND id=?"), {name, *dwid})
                       : glmk::ExecSql(QStringLiteral("SELECT COUNT(*) FROM wldwb WHERE dwlx=? AND dwmc=? AND id=?"),
                                       {spec_.partnerType, name, *dwid});
    // A statement that fails refuses as well, so an unanswered question never lets a save through.
    if (!partner.ok() || partner->value(0).toInt() == 0) {
        ui::info(owner, wrongPartner);
        // The choice stays: the name of that partner typed again saves.
        typeAhead_->writeQuietly(QString());
        button->setFocus();
        return false;
    }
    return true;
}

} // namespace frames
