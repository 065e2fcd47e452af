/*
 * Builds the list windows for purchase rebates, sales rebates and rebate cash-outs, and the dialog
 * that enters one cash-out. The two rebate entry windows add only their RebateWindow here;
 * RebateEntryFrame does their work. listOf turns a table, a row condition and captions into the
 * configuration DocumentListFrame runs on, including how a row is deleted and how an entry window
 * learns which document to open. The cash-out dialog takes its mode and id from there, and
 * Form_Load must run after both are set. Form_Load fills the boxes, and cmdbc_Click checks them
 * and hands a draft to posting::saveCashOut.
 */
#include "documents/rebates/Rebates.h"
#include "documents/core/DataFile.h"
#include "documents/frames/Boxes.h"

#include "documents/frames/Controls.h"
#include "documents/frames/EntryDialog.h"
#include "documents/frames/PartnerField.h"
#include "masterdata/MasterCombo.h"
#include "pickers/frmxz_wldw.h"
#include "platform/ui/TabOrder.h"
#include "platform/grid/DropDownGrid.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"
#include "shared/input/StoredFigure.h"
#include "shared/Format.h"
#include "shared/Glmk.h"
#include "shared/LoginState.h"
#include "shared/input/InputHelpers.h"
#include "shared/listframe/EditorSteps.h"
#include "shell/WindowRegistry.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace rebates
{

namespace
{
using posting::RebateSide;

// The form, editor and list names and the partner label must all belong to the same side, so one
// flag picks each of them. The values are positional and follow the field order of RebateWindow: a
// field inserted there shifts every string after it.
RebateWindow rebateWindow(RebateSide side)
{
    const bool purchase = side == RebateSide::Purchase;
    return {side,
            purchase ? QStringLiteral("frmjxcgl_cgfld") : QStringLiteral("frmjxcgl_xsfld"),
            purchase ? QStringLiteral("frmjxcgl_cgfld_edit") : QStringLiteral("frmjxcgl_xsfld_edit"),
            purchase ? QStringLiteral("frmjxcgl_cgflgl") : QStringLiteral("frmjxcgl_xsflgl"),
            purchase ? QStringLiteral("供应商：") : QStringLiteral("客  户：")};
}

// The list of one side's rebates (flb of its djlx), or of the cash-outs.
frames::DocumentListKind listOf(const QString &table, const QString &condition, const RebateWindow *entry,
                                const QString &caption, const QString &path, const QString &noun, int editRight,
                                const QString &searchCaption, const QString &amountKey)
{
    using C = frames::ListColumn;
    // A null entry means the cash-out list throughout this function; otherwise entry says which
    // rebate side is listed. The pointer is read only while the configuration is built, and the
    // callbacks below capture nothing, so they don't depend on how long the window description
    // lives.
    listframe::ListFrameConfig list;
    list.formName = entry ? entry->listName : QStringLiteral("frmqtgl_fltxgl");
    list.caption = caption;
    list.path = path;
    list.addCaption = QStringLiteral("新增%1(&A)").arg(noun);
    list.modifyCaption = QStringLiteral("修改%1(&E)").arg(noun);
    list.deleteCaption = QStringLiteral("删除%1(&D)").arg(noun);
    list.editRight = editRight;
    list.searchCaption = searchCaption;
    list.gridCols = entry ? 12 : 11;
    // Their 表格设置 reads the flag the grid-settings dialog's last use left.
    list.gridSetKeepsFlag = true;
    // The test of entry comes first, so side is never read through a null pointer. For cash-outs
    // sales is therefore false, which is why the choices below test !entry before they test sales.
    const bool sales = entry && entry->side == RebateSide::Sales;
    list.bannerSlot = !entry ? QStringLiteral("sfkje") : sales ? QStringLiteral("xs") : QStringLiteral("cg");
    list.bannerLink = !entry ? &LoginState::AdvertLinkMoney
                             : sales ? &LoginState::AdvertLinkSales : &LoginState::AdvertLinkPurchase;
    list.bannerName = !entry ? QStringLiteral("Imgsfkje") : sales ? QStringLiteral("Imgxs") : QStringLiteral("Imgcg");
    // Both placeholders are filled in one arg call, so text in the condition is not scanned for
    // further placeholders. For cash-outs the query reads SELECT fltxb.*, ... FROM fltxb ... WHERE
    // 1=1. The inner joins supply the partner's and employee's names, and a document whose dwid or
    // jbrid matches no row does not appear in the list. The date and sort columns carry the table
    // name because the joined tables are in the same query.
    frames::DocumentListKind k{
        .posting = posting::KindId::PurchaseReceipt,
        .list = list,
        .entryName = entry ? entry->formName : QStringLiteral("frmqtgl_fltxd"),
        .select = QStringLiteral("SELECT %1.*, wldwb.dwmc, ygxxb.ygmc FROM %1 INNER JOIN wldwb ON %1.dwid = wldwb.id "
                                 "INNER JOIN ygxxb ON %1.jbrid = ygxxb.id WHERE %2")
                      .arg(table, condition),
        .dateColumn = table + QStringLiteral(".ywrq"),
        .order = QStringLiteral("ORDER BY %1.ywrq DESC, %1.autodjh DESC").arg(table),
        .deleteQuestion = entry ? QStringLiteral("确认删除该返利记录吗？") : QStringLiteral("确认删除该返利提现记录吗？"),
        .columns = {{QStringLiteral("ywrq"), {QStringLiteral("ywrq")}, C::ShortDate},
                    {QStringLiteral("jbr"), {QStringLiteral("ygmc")}, C::Text},
                    {QStringLiteral("fjfy"), {QStringLiteral("fjfy")}, C::Amount},
                    {amountKey, {amountKey}, C::Amount}},
        // A rebate or cash-out gone meanwhile leaves the list as a finished
        // delete does.
        .refillWhenGone = true,
    };
    if (entry) {
        // One removal serves both rebate sides, as both are kept in flb and the id alone finds the
        // document.
        k.remove = [](db::Connection &conn, qint64 id, const posting::Session &session) {
            return posting::removeRebate(conn, id, session);
        };
        // The cast yields null for a window of another class, which is then left untouched. Mode
        // and id are set together so that an "Add" never keeps the id of a document opened before.
        k.prepareEntry = [](QWidget *w, bool add, qint64 id) {
            if (auto *e = qobject_cast<RebateEntryFrame *>(w)) {
                e->Editbz = add ? QStringLiteral("Add") : QStringLiteral("Edit");
                e->flbid = add ? 0 : id;
            }
        };
    } else {
        k.remove = [](db::Connection &conn, qint64 id, const posting::Session &session) {
            return posting::removeCashOut(conn, id, session);
        };
        // Form_Load of the cash-out dialog reads both fields, Editbz to choose the branch and
        // fltxbid as the query's parameter, so they have to be in place before it runs.
        k.prepareEntry = [](QWidget *w, bool add, qint64 id) {
            if (auto *e = qobject_cast<frmqtgl_fltxd *>(w)) {
                e->Editbz = add ? QStringLiteral("Add") : QStringLiteral("Edit");
                e->fltxbid = add ? 0 : id;
            }
        };
    }
    return k;
}

frames::DocumentListKind rebateList(RebateSide side)
{
    const bool purchase = side == RebateSide::Purchase;
    // Built on the first call and kept for the life of the program. The order matters: index 0 is
    // purchase and index 1 is sales, as the next line picks them.
    static const RebateWindow windows[] = {rebateWindow(RebateSide::Purchase), rebateWindow(RebateSide::Sales)};
    const RebateWindow &w = windows[purchase ? 0 : 1];
    const QString caption = purchase ? QStringLiteral("采购返利管理") : QStringLiteral("销售返利管理");
    // flb holds the rebates of both sides, and the djlx condition is what keeps sales rebates out
    // of the purchase list and the other way round.
    return listOf(QStringLiteral("flb"), QStringLiteral("flb.djlx = %1").arg(posting::rebateKind(side).djlx), &w,
                  caption, QStringLiteral("路径：进销存管理\\") + caption, QStringLiteral("返利单"), 28,
                  QStringLiteral("返利入库查询"), QStringLiteral("flje"));
}
} // namespace

frmjxcgl_cgfld::frmjxcgl_cgfld(QWidget *parent) : RebateEntryFrame(rebateWindow(RebateSide::Purchase), parent) {}

frmjxcgl_xsfld::frmjxcgl_xsfld(QWidget *parent) : RebateEntryFrame(rebateWindow(RebateSide::Sales), parent) {}

// The base is constructed before the members, so Imgjbxx_in is already set when Imgcg is
// initialised from it. The other two lists do the same under their own names.
frmjxcgl_cgflgl::frmjxcgl_cgflgl(QWidget *parent)
    : DocumentListFrame(rebateList(RebateSide::Purchase), parent), Imgcg(Imgjbxx_in)
{
}

frmjxcgl_xsflgl::frmjxcgl_xsflgl(QWidget *parent)
    : DocumentListFrame(rebateList(RebateSide::Sales), parent), Imgxs(Imgjbxx_in)
{
}

// Cash-outs have a table to themselves, so the condition is one that is true for each row; the
// query still needs something after WHERE. The null entry selects the cash-out variant of listOf.
frmqtgl_fltxgl::frmqtgl_fltxgl(QWidget *parent)
    : DocumentListFrame(listOf(QStringLiteral("fltxb"), QStringLiteral("1=1"), nullptr, QStringLiteral("返利提现管理"),
                               QStringLiteral("路径：其它管理\\返利提现管理"), QStringLiteral("提现单"), 34,
                               QStringLiteral("返利提现查询"), QStringLiteral("txje")),
                        parent),
      Imgsfkje(Imgjbxx_in)
{
}

void frmqtgl_fltxgl::openEditor(listframe::EditorMode mode, qint64 id)
{
    DocumentListFrame::openEditor(mode, id);
    // The list is read again however the editor was left, saved or not.
    refill();
}

// ---------------------------------------------------------------- cash-out

frmqtgl_fltxd::frmqtgl_fltxd(QWidget *parent) : EntryDialog(parent)
{
    hasFees = false;
    setObjectName(QStringLiteral("frmqtgl_fltxd"));
    setWindowTitle(QStringLiteral("返利提现单"));
    using frames::makeButton;
    auto box = [this](const char *name, int max) {
        auto *b = new QLineEdit(this);
        b->setObjectName(QLatin1String(name));
        b->setMaxLength(max);
        return b;
    };
    txtdjh = box("txtdjh", 50);
    frames::fitDocumentNumber(txtdjh);
    txtdjh->setAlignment(Qt::AlignCenter);
    // Suppliers and customers alike.
    partner_ = new frames::PartnerField(this, "cmddw",
                                        {.partnerType = 0,
                                         .captionForm = QStringLiteral("frmqtgl_fltxd"),
                                         .codeWidth = 1400,
                                         .storedLooksUp = true});
    // These three are the partner field's own widgets under the dialog's names, not further
    // controls, so a change made through either name shows in both.
    txtdwmc = partner_->box;
    cmddw = partner_->button;
    VSFlexGrid2 = partner_->list;
    // Its list drops directly under the box, at the box's left edge.
    VSFlexGrid2->setPlacement(0, 0, 5505, 2085);
    txtje = box("txtje", 50);
    txtje->setAlignment(Qt::AlignRight);
    cbojbr = new QComboBox(this);
    cbojbr->setObjectName(QStringLiteral("cbojbr"));
    txtbz = box("txtbz", 149);
    txtzdr = box("txtzdr", 25);
    frames::fitMaker(txtzdr);
    dtpdqrq = ui::makeDateBox(this);
    dtpdqrq->setObjectName(QStringLiteral("dtpdqrq"));
    dtpdqrq->setCalendarPopup(true);
    dtpdqrq->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    cmdbc = makeButton(this, "cmdbc", QStringLiteral("保存(&S)"));
    cmdtc = makeButton(this, "cmdtc", QStringLiteral("退出(&X)"));
    for (QLineEdit *b : {txtdjh, txtbz, txtzdr})
        glmk::InputBehaviour::attach(b);
    glmk::InputBehaviour::attachAmount(txtje);

    auto *title = new QLabel(QStringLiteral("返利提现单"), this);
    QFont titleFont(QStringLiteral("隶书"));
    titleFont.setPointSizeF(21.75);
    title->setFont(titleFont);
    auto *frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    partner_->closeOnClickBeside({frame});
    // The boxes were created as children of the dialog; placing them in this layout makes the
    // group box their parent.
    auto *form = new QGridLayout(frame);
    // The number, the partner and the employee must be given.
    const auto marked = [frame](QWidget *w) {
        auto *row = new QHBoxLayout;
        row->addWidget(w, 1);
        row->addWidget(frames::makeRequiredMark(frame));
        return row;
    };
    QHBoxLayout *partnerRow = partner_->row();
    partnerRow->addWidget(frames::makeRequiredMark(frame));
    // Each entry fills exactly one of the widget and the layout. The loop below tests the widget
    // first and otherwise adds the layout, so an entry with neither would pass it a null layout.
    const std::tuple<const char *, QWidget *, QLayout *> rows[] = {
        {"单 据 号：", nullptr, marked(txtdjh)}, {"提现日期：", dtpdqrq, nullptr}, {"单  位：", nullptr, partnerRow},
        {"提现金额：", txtje, nullptr},          {"经 办 人：", nullptr, marked(cbojbr)}, {"制 单 人：", txtzdr, nullptr},
        {"备  注：", txtbz, nullptr}};
    // Two label and field pairs share a grid row. The fourth entry has r = 3, which gives row 1,
    // label column 2 and field column 3; the seventh, r = 6, stands alone in row 3.
    int r = 0;
    for (const auto &[label, w, layout] : rows) {
        form->addWidget(new QLabel(QString::fromUtf8(label), frame), r / 2, (r % 2) * 2);
        if (w)
            form->addWidget(w, r / 2, (r % 2) * 2 + 1);
        else
            form->addLayout(layout, r / 2, (r % 2) * 2 + 1);
        ++r;
    }
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdbc);
    buttons->addWidget(cmdtc);
    auto *all = new QVBoxLayout(this);
    all->addWidget(title, 0, Qt::AlignHCenter);
    all->addWidget(frame);
    all->addLayout(buttons);
    // The tab order differs from the layout: it runs through the boxes usually typed in and the
    // buttons, and leaves the maker and the date to the end.
    QWidget *order[] = {txtdjh, txtdwmc, cmddw, txtje, cbojbr, txtbz, cmdbc, cmdtc, txtzdr, dtpdqrq};
    ui::setTabChain({std::begin(order), std::end(order)});

    connect(cmdbc, &QPushButton::clicked, this, &frmqtgl_fltxd::cmdbc_Click);
    connect(cmdtc, &QPushButton::clicked, this, &frmqtgl_fltxd::cmdtc_Click);
    // The activated signal comes only from a choice by the user, so the indexes Form_Load sets in
    // code do not run this handler.
    connect(cbojbr, &QComboBox::activated, this,
            [this] { masterdata::handleAddItem(cbojbr, masterdata::MasterKind::Employee, this); });
}

QString frmqtgl_fltxd::txtdwmcTag() const
{
    return partner_->tag();
}

void frmqtgl_fltxd::zcx_vs2wgfz(const QString &sql, const QVariantList &params)
{
    partner_->fill(sql, params);
}

// Sets the values of a new cash-out first, then lets the stored document overwrite them in "Edit".
// The employee list must be filled before the stored employee is looked for in it.
void frmqtgl_fltxd::Form_Load()
{
    const LoginState &login = loginState();
    // A closed year's copy shows its cash-outs and changes none.
    if (!login.isWritable())
        cmdbc->setEnabled(false);
    partner_->setupHeader();
    masterdata::fillMasterCombo(cbojbr, masterdata::MasterKind::Employee);
    // No employee is preselected; the save refuses until one is chosen.
    cbojbr->setCurrentIndex(-1);
    try {
        auto conn = glmk::OpenData();
        txtdjhTag = posting::drawNumber(*conn, QStringLiteral("fltxb"), QStringLiteral("FLTX-"), login.BusinessDate);
    } catch (const db::Error &) {
        // Without a number the window still opens with an empty box, and the user can type a
        // number; an empty one is refused on saving.
        txtdjhTag.clear();
    }
    txtdjh->setText(txtdjhTag);
    txtzdr->setText(login.SessionOperatorName);
    txtje->setText(fmt::amount(0));
    dtpdqrq->setDate(login.BusinessDate);
    if (Editbz == QLatin1String("Edit")) {
        auto r = glmk::ExecSql(QStringLiteral("SELECT fltxb.*, wldwb.dwmc FROM fltxb INNER JOIN wldwb ON "
                                              "fltxb.dwid = wldwb.id WHERE fltxb.id=?"),
                               {fltxbid});
        if (!r.ok() || r->eof()) {
            // With the button disabled cmdbc_Click returns before it saves, so the default values
            // left in the boxes cannot be written under this id.
            cmdbc->setEnabled(false);
            ui::info(this, QStringLiteral("该单据已被网络其他用户删除！"));
        } else {
            glmk::SetStoredText(txtdjh, r->text(QStringLiteral("djh")));
            // The tag drawn above is replaced by the document's own generated number, since the
            // tag goes into the draft beside the number shown.
            txtdjhTag = r->text(QStringLiteral("autodjh"));
            // Only the date part is parsed: a stored 2024-03-05 00:00:00 is cut to 2024-03-05,
            // which the ISO format accepts.
            dtpdqrq->setDate(QDate::fromString(r->text(QStringLiteral("ywrq")).left(10), Qt::ISODate));
            glmk::ShowStoredAmount(txtje, r->number(QStringLiteral("txje")));
            const qint64 jbrid = r->integer(QStringLiteral("jbrid"));
            // The last entry of the box is not compared: with five entries, indexes 0 to 3 are. If
            // none matches, the index stays at -1 and the user has to choose an employee before
            // saving.
            for (int i = 0; i < cbojbr->count() - 1; ++i)
                if (masterdata::comboId(cbojbr, i) == jbrid)
                    cbojbr->setCurrentIndex(i);
            glmk::SetStoredText(txtzdr, r->text(QStringLiteral("zdr")));
            glmk::SetStoredText(txtbz, r->text(QStringLiteral("bz")));
            // The stored partner's name is looked up as typed: the hidden
            // list holds the partners matching it, and Enter takes the first.
            partner_->showStored(r->integer(QStringLiteral("dwid")));
        }
    } else {
        fltxbid = 0;
    }
    partner_->hide();
}

void frmqtgl_fltxd::cmddw_Click()
{
    partner_->pick();
}

// Checks run one at a time, and the first that fails tells the user and leaves the window open
// with nothing written. Only when all have passed is the draft built.
void frmqtgl_fltxd::cmdbc_Click()
{
    if (!glmk::NumberBoxesHoldNumbers(this))
        return;
    if (!cmdbc->isEnabled())
        return;
    if (txtdjh->text().trimmed().isEmpty()) {
        ui::info(this, QStringLiteral("单据号不能为空!"));
        // The generated number is put back, so a second press of save can go through with it.
        txtdjh->setText(txtdjhTag);
        return;
    }
    // A lone "-" or "." is no amount.
    if (!fmt::isNumeric(txtje->text().trimmed())) {
        ui::info(this, QStringLiteral("请正确填写金额"));
        return;
    }
    const double txje = glmk::StoredFigure(txtje);
    // An id of 0 stands for no employee. It is tested beside the text below, so an entry that
    // shows text but has no id is refused as well.
    const qint64 jbrid = cbojbr->currentIndex() < 0 ? 0 : masterdata::comboId(cbojbr, cbojbr->currentIndex());
    if (cbojbr->currentText().trimmed().isEmpty() || jbrid == 0) {
        ui::info(this, QStringLiteral("经办人不能为空!"));
        return;
    }
    // This has to precede the draft, which dereferences chosenId() without testing it again.
    if (!partner_->check(this, QStringLiteral("请选择单位！"), QStringLiteral("无该单位，请重新选择单位！")))
        return;
    posting::CashOutDraft d{txtdjh->text(), txtdjhTag, dtpdqrq->date(), *partner_->chosenId(), jbrid, txtzdr->text(),
                            txtbz->text().trimmed(), txje};
    // Any mode but "Edit" counts as adding and passes 0 as the id, whatever fltxbid holds.
    const bool adding = Editbz != QLatin1String("Edit");
    const posting::Result result = posting::onDataFile([&](db::Connection &conn) {
        // The save can put a question to the user through this callback while it is running; any
        // answer but Yes counts as no.
        return posting::saveCashOut(conn, d, adding ? 0 : fltxbid, posting::Session::fromLogin(),
                                    [this](const QString &q) {
                                        return ui::msgBox(this, q, ui::Buttons::YesNo, ui::Icon::Question) ==
                                               ui::Answer::Yes;
                                    });
    });
    // A declined save ends silently because the user has just answered the question; other
    // failures show their message. Either way the input stays and can be saved again.
    if (!result.ok()) {
        if (!result.declined)
            ui::info(this, result.message);
        return;
    }
    fltxbid = result.id;
    ui::info(this, QStringLiteral("保存成功!"));
    // Disabled before the window closes, so that unsaved() reports false for a cash-out just
    // added.
    cmdbc->setEnabled(false);
    accept();
}

// A new cash-out counts as unsaved from the moment it opens, even if nothing was typed, until the
// save disables the button. A stored one is never reported, nor is anything in a closed year's
// copy, where the button is off from the start.
bool frmqtgl_fltxd::unsaved() const
{
    return cmdbc->isEnabled() && Editbz != QLatin1String("Edit");
}

} // namespace rebates
