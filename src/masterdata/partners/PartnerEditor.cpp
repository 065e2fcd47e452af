/*
 * Builds the partner dialog from tables, fills it from a stored record or a proposed code, and
 * saves it through the store functions. kFields makes the labels and boxes; boxes_ and
 * labelsByKey_ then find them by column, so loading, collecting and clearing each loop over
 * partnerTextColumns(). Editbz picks the path twice, in Form_Load and again in cmdqd_Click, so it
 * has to be set, with dwid for an edit, before the first show. Enter and Tab run through
 * eventFilter and moveByEnter, the arrow keys through a glmk::ArrowKeys filled from kArrows.
 */
#include "masterdata/partners/PartnerEditor.h"

#include "shared/input/ArrowKeys.h"

#include "masterdata/partners/PartnerList.h"
#include "masterdata/partners/PartnerStore.h"
#include "pickers/frmxz_lb.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"
#include "shared/Glmk.h"
#include "shared/LoginState.h"
#include "shared/Pinyin.h"
#include "shared/input/InputHelpers.h"
#include "shared/listframe/EditorSteps.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace partners
{

namespace
{
// The grids are six columns wide: Left uses columns 0 to 2 for label, field and mark, Right uses 3
// to 5, and Full stretches its field from column 1 to 4.
enum Place { Left, Right, Full };
// -1 so that page + 1 indexes the grids in buildControls: the top row gets grid 0, page 0 grid 1
// and page 1 grid 2.
constexpr int kTopRow = -1;

// box and label become object names, and kArrows, kEnterOrder and the findChild calls look the
// widgets up by them; a name changed here has to change there too. column is the key of boxes_ and
// also sets the length limit.
struct Field {
    const char *box, *column, *label, *caption; // caption: "%1" is the noun
    int page;                                   // kTopRow above the pages
    int row;
    Place place;
};

// The layout keys of the labels are the columns, but for the category
// label, which the list's category column ("sslb") captions.
const Field kFields[] = {
    {"txtdwbh", "dwbh", "lbldwbh", "%1编号：", kTopRow, 0, Left},
    {"txtdwmc", "dwmc", "lbldwmc", "%1名称：", kTopRow, 0, Right},
    {"txtpysz", "pysz", "lblpysz", "拼音首字：", 0, 1, Right},
    {"txtdh", "dh", "lbldwdh", "单位电话：", 0, 2, Left},
    {"txtcz", "cz", "lblcz", "传  真：", 0, 2, Right},
    {"txtdz", "dwdz", "lbldz", "地  址：", 0, 3, Full},
    {"txtjhdz", "jhdz", "lbljhdz", "交货地址：", 0, 4, Full},
    {"txtlxr", "lxr", "lbllxr", "联 系 人：", 0, 5, Left},
    {"txtlxrsj", "lxrsj", "lbllxrsj", "联系人手机：", 0, 5, Right},
    {"txtbz", "bz", "lblbz", "备  注：", 0, 6, Full},
    {"txtyb", "yb", "lblyzbm", "邮政编码：", 1, 1, Left},
    {"txtsh", "sh", "lblsh", "税  号：", 1, 1, Right},
    {"txtwz", "wz", "lbldwwz", "公司网址：", 1, 2, Left},
    {"txtyx", "email", "lblemail", "电子信箱：", 1, 2, Right},
    {"txtkhyh", "khyh", "lblkhyh", "开户银行：", 1, 3, Left},
    {"txtyhzh", "yhzh", "lblyhzh", "银行账号：", 1, 3, Right},
    {"Text1", "fjsx1", "Label1", "附加属性1：", 1, 4, Left},
    {"Text2", "fjsx2", "Label2", "附加属性2：", 1, 4, Right},
};

// Arrow-key targets along the rows and columns of the layout; "a|b" goes to
// a while page 0 is shown and to b on page 1; "lxrsjUp" is the kind's own.
struct Arrow {
    // Box names, looked up once in setArrowKeys. An empty name gives the key no target, and the
    // "a|b" form is understood in `down` alone.
    const char *box, *up, *down, *left, *right;
};
// Down wraps round at the bottom: the remark and Text1 lead back to the code, Text2 to the name.
const Arrow kArrows[] = {
    {"txtdwbh", "", "txtdh|txtyb", "txtdwmc", "txtdwmc"},
    {"txtdwmc", "", "txtpysz|txtsh", "txtdwbh", "txtdwbh"},
    {"txtpysz", "txtdwmc", "txtcz", "", ""},
    // The box above the telephone is the category box, which takes no
    // focus: Up goes on to the code.
    {"txtdh", "txtdwbh", "txtdz", "txtcz", "txtcz"},
    {"txtcz", "txtpysz", "txtdz", "txtdh", "txtdh"},
    {"txtdz", "txtdh", "txtjhdz", "", ""},
    {"txtjhdz", "txtdz", "txtlxr", "", ""},
    {"txtlxr", "txtjhdz", "txtbz", "txtlxrsj", "txtlxrsj"},
    {"txtlxrsj", "lxrsjUp", "txtbz", "txtlxr", "txtlxr"},
    {"txtbz", "txtlxr", "txtdwbh", "", ""},
    {"txtyb", "txtdwbh", "txtwz", "txtsh", "txtsh"},
    {"txtsh", "txtdwmc", "txtyx", "txtyb", "txtyb"},
    {"txtwz", "txtyb", "txtkhyh", "txtyx", "txtyx"},
    {"txtyx", "txtsh", "txtyhzh", "txtwz", "txtwz"},
    {"txtkhyh", "txtwz", "Text1", "txtyhzh", "txtyhzh"},
    {"txtyhzh", "txtyx", "Text2", "txtkhyh", "txtkhyh"},
    {"Text1", "txtkhyh", "txtdwbh", "Text2", "Text2"},
    {"Text2", "txtyhzh", "txtdwmc", "Text1", "Text1"},
};

// Enter and Tab go this way, from one page into the other; the code box is
// reached with the mouse or the arrow keys.
const char *const kEnterOrder[] = {"txtdwmc", "cmdlb",    "txtpysz", "txtdh", "txtcz", "txtdz", "txtjhdz",
                                   "txtlxr",  "txtlxrsj", "txtbz",   "txtyb", "txtsh", "txtwz", "txtyx",
                                   "txtkhyh", "txtyhzh",  "Text1",   "Text2", "cmdqd", "cmdtc", "chkty"};

// The "*" beside a required field, in the palette's highlight colour. The parent owns it; its
// object name is how buildControls finds it again for the Label members.
QLabel *star(QWidget *parent, const char *name)
{
    auto *l = new QLabel(QStringLiteral("*"), parent);
    l->setObjectName(QLatin1String(name));
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, l->palette().color(QPalette::Highlight));
    l->setPalette(p);
    return l;
}
} // namespace

// Keeps a reference to the kind, which therefore has to outlive the dialog. The controls exist as
// soon as this returns, so a caller can set the category before showing the editor; the data waits
// for showEvent.
PartnerEditor::PartnerEditor(const PartnerKind &kind, QWidget *parent) : ui::KeptOnEscape(parent), kind_(kind)
{
    setObjectName(kind_.editorForm);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    buildControls();
}

// The order matters: the boxes and labels come first, then the members that point at them, then
// the tab order and arrow keys, which look widgets up by name.
void PartnerEditor::buildControls()
{
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    QWidget *pages[2] = {new QWidget, new QWidget};
    SSTab1->addTab(pages[0], QStringLiteral("基本信息"));
    SSTab1->addTab(pages[1], QStringLiteral("其它信息"));
    auto *top = new QWidget(this);
    QGridLayout *grids[3] = {new QGridLayout(top), new QGridLayout(pages[0]), new QGridLayout(pages[1])};

    // Right starts at column 3, everything else at 0. The mark goes to c + 2, a column that a Full
    // field covers, so a mark suits Left and Right fields only.
    auto place = [&](QGridLayout *grid, int row, Place where, QLabel *label, QWidget *field, QLabel *mark) {
        const int c = where == Right ? 3 : 0;
        grid->addWidget(label, row, c);
        grid->addWidget(field, row, c + 1, 1, where == Full ? 4 : 1);
        if (mark)
            grid->addWidget(mark, row, c + 2);
    };
    for (const Field &f : kFields) {
        QWidget *parent = f.page == kTopRow ? top : pages[f.page];
        auto *lbl = new QLabel(kind_.w(f.caption), parent);
        lbl->setObjectName(QLatin1String(f.label));
        auto *b = new QLineEdit(parent);
        b->setObjectName(QLatin1String(f.box));
        // The import measures its cells with the same partnerTextLength, so both ways in share one
        // limit per column.
        b->setMaxLength(partnerTextLength(QLatin1String(f.column)));
        glmk::InputBehaviour::attach(b);
        b->installEventFilter(this); // after the behaviour: its filter sees keys later
        boxes_[QLatin1String(f.column)] = b;
        labelsByKey_[QLatin1String(f.column)] = lbl;
        QLabel *mark = nullptr;
        if (f.page == kTopRow)
            mark = star(parent, f.place == Left ? "Label7" : "Label8");
        else if (qstrcmp(f.column, "pysz") == 0)
            mark = star(parent, "Label4");
        place(grids[f.page + 1], f.row, f.place, lbl, b, mark);
    }

    // The category: its name is shown, its key kept as the box's Tag; only
    // the picker behind ">" changes it.
    lbllb = new QLabel(QStringLiteral("类 别："), pages[0]);
    lbllb->setObjectName(QStringLiteral("lbllb"));
    labelsByKey_[QStringLiteral("sslb")] = lbllb;
    txtlb = new QLineEdit(pages[0]);
    txtlb->setObjectName(QStringLiteral("txtlb"));
    txtlb->setMaxLength(50);
    glmk::MakeDisplayBox(txtlb);
    cmdlb = new QPushButton(QStringLiteral(">"), pages[0]);
    cmdlb->setObjectName(QStringLiteral("cmdlb"));
    cmdlb->setFixedWidth(24);
    // The name box and its ">" button share one grid cell, so the pair lines up like a single
    // field in row 1, left of the initials.
    auto *category = new QWidget(pages[0]);
    auto *categoryRow = new QHBoxLayout(category);
    categoryRow->setContentsMargins(0, 0, 0, 0);
    categoryRow->setSpacing(0);
    categoryRow->addWidget(txtlb);
    categoryRow->addWidget(cmdlb);
    place(grids[1], 1, Left, lbllb, category, star(pages[0], "Label3"));

    chkty = new QCheckBox(QStringLiteral("停 用"), pages[1]);
    chkty->setObjectName(QStringLiteral("chkty"));
    grids[2]->addWidget(chkty, 5, 4);
    // The fields end at row 6, so the empty row 7 takes the spare height and keeps them together
    // at the top of both pages.
    for (QGridLayout *g : {grids[1], grids[2]})
        g->setRowStretch(7, 1);

    const listframe::OkExitButtons buttons = listframe::addOkExitButtons(
        this, QStringLiteral("确 定(&O)"), QStringLiteral("退 出(&X)"), [this] { cmdqd_Click(); },
        [this] { cmdtc_Click(); });
    cmdqd = buttons.ok;
    cmdtc = buttons.exit;
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(top);
    outer->addWidget(SSTab1, 1);
    outer->addLayout(buttons.row);

    // These members hold no value until assigned here, so code above this point must not use them.
    // The strings are column names from kFields; one that is not there would give null.
    txtdwbh = box(QStringLiteral("dwbh"));
    txtdwmc = box(QStringLiteral("dwmc"));
    txtpysz = box(QStringLiteral("pysz"));
    txtdh = box(QStringLiteral("dh"));
    txtcz = box(QStringLiteral("cz"));
    txtdz = box(QStringLiteral("dwdz"));
    txtjhdz = box(QStringLiteral("jhdz"));
    txtlxr = box(QStringLiteral("lxr"));
    txtlxrsj = box(QStringLiteral("lxrsj"));
    txtbz = box(QStringLiteral("bz"));
    txtyb = box(QStringLiteral("yb"));
    txtsh = box(QStringLiteral("sh"));
    txtwz = box(QStringLiteral("wz"));
    txtyx = box(QStringLiteral("email"));
    txtkhyh = box(QStringLiteral("khyh"));
    txtyhzh = box(QStringLiteral("yhzh"));
    Text1 = box(QStringLiteral("fjsx1"));
    Text2 = box(QStringLiteral("fjsx2"));
    auto label = [this](const char *name) { return findChild<QLabel *>(QLatin1String(name)); };
    lbldwbh = label("lbldwbh");
    lbldwmc = label("lbldwmc");
    lblpysz = label("lblpysz");
    lbldwdh = label("lbldwdh");
    lblcz = label("lblcz");
    lbldz = label("lbldz");
    lbljhdz = label("lbljhdz");
    lbllxr = label("lbllxr");
    lbllxrsj = label("lbllxrsj");
    lblbz = label("lblbz");
    lblyzbm = label("lblyzbm");
    lblsh = label("lblsh");
    lbldwwz = label("lbldwwz");
    lblemail = label("lblemail");
    lblkhyh = label("lblkhyh");
    lblyhzh = label("lblyhzh");
    Label1 = label("Label1");
    Label2 = label("Label2");
    Label7 = label("Label7");
    Label8 = label("Label8");
    Label3 = label("Label3");
    Label4 = label("Label4");

    // The code box is no stop of Tab and Enter.
    txtdwbh->setFocusPolicy(Qt::ClickFocus);
    QWidget *previous = nullptr;
    // Links each widget to the one before it. eventFilter moves only forward, and only from the
    // text boxes, so Shift+Tab and the step on from a button rely on this Qt order. A name that
    // finds no widget leaves a gap in the chain.
    for (const char *name : kEnterOrder) {
        auto *w = findChild<QWidget *>(QLatin1String(name));
        if (previous && w)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }

    setArrowKeys();
    connect(cmdlb, &QPushButton::clicked, this, &PartnerEditor::cmdlb_Click);
    // Every change of the name, typed or set by the program, renews the
    // initials; the user may still edit them afterwards.
    connect(txtdwmc, &QLineEdit::textChanged, this,
            [this](const QString &text) { glmk::SetStoredText(txtpysz, glmk::PinyinInitials(text)); });
    // Measured last, when all controls are in the layout: never under 590 by 342, larger if the
    // contents ask for it.
    setFixedSize(sizeHint().expandedTo(QSize(590, 342)));
}

// Resolves the names of kArrows into widgets once, so it has to run after every box has been
// created and named.
void PartnerEditor::setArrowKeys()
{
    auto *keys = new glmk::ArrowKeys(this);
    auto boxNamed = [this](const char *name) -> QWidget * {
        // "lxrsjUp" stands for a box name that the kind supplies; should that be empty, Up from
        // the contact's mobile has no target.
        const QString n = qstrcmp(name, "lxrsjUp") == 0 ? kind_.lxrsjUp : QString::fromLatin1(name);
        return n.isEmpty() ? nullptr : findChild<QLineEdit *>(n);
    };
    for (const Arrow &a : kArrows) {
        glmk::ArrowTargets t{boxNamed(a.up), nullptr, boxNamed(a.left), boxNamed(a.right)};
        const QString down = QString::fromLatin1(a.down);
        if (down.contains(QLatin1Char('|'))) {
            QWidget *onPage0 = findChild<QLineEdit *>(down.section(QLatin1Char('|'), 0, 0));
            QWidget *onPage1 = findChild<QLineEdit *>(down.section(QLatin1Char('|'), 1, 1));
            // Decided at the key press, not here, since the user may turn the page in between.
            // Down from the code goes to txtdh while page 0 is shown and to txtyb on page 1.
            t.downBy = [this, onPage0, onPage1] { return SSTab1->currentIndex() == 0 ? onPage0 : onPage1; };
        } else {
            t.down = boxNamed(a.down);
        }
        keys->set(findChild<QLineEdit *>(QLatin1String(a.box)), t);
    }
}

// Null for a column without a box. loadRecord, valuesOf and clearForNext use the result unchecked,
// so each column of partnerTextColumns() needs its entry in kFields.
QLineEdit *PartnerEditor::box(const QString &column) const
{
    auto it = boxes_.find(column);
    return it == boxes_.end() ? nullptr : it->second;
}

// Does not renew the code. When called before the first show, Form_Load proposes one from this
// key; later the caller has to run NextPartnerCode itself, as cmdlb_Click does.
void PartnerEditor::setCategory(const QString &key, const QString &text)
{
    txtlb->setText(text);
    txtlb->setProperty("Tag", key);
}

// Empty while no category has been set, because the missing property converts to an empty string.
QString PartnerEditor::categoryKey() const
{
    return txtlb->property("Tag").toString();
}

// Both modes insert a record; they part in saveNew, where "Add" alone touches the list.
bool PartnerEditor::isAdding() const
{
    return Editbz == QLatin1String("Add") || Editbz == QLatin1String("NewAdd");
}

// Loading waits for the first show because Editbz, dwid and the category are set after
// construction. loaded_ remembers that it has happened, so showing the dialog again keeps what the
// user typed.
void PartnerEditor::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    listframe::loadOnFirstShow(loaded_, [this] {
        Form_Load();
        txtdwmc->setFocus(Qt::TabFocusReason);
    });
}

// With any other Editbz nothing is loaded, and cmdqd_Click then closes the dialog without saving.
void PartnerEditor::Form_Load()
{
    listframe::lockWhenReadOnly(cmdqd);
    SSTab1->setCurrentIndex(0);
    applyLayoutCaptions();
    if (isAdding())
        NextPartnerCode();
    else if (Editbz == QLatin1String("Edit"))
        loadRecord();
}

// Layout keys without a label here are passed over, and a label whose key the layout lacks keeps
// its caption from kFields.
void PartnerEditor::applyLayoutCaptions()
{
    // The labels read as the list's columns are captioned.
    listframe::forEachLayoutCaption(kind_.listForm, QStringLiteral("VSFlexGrid1"),
                                    [this](const QString &key, const QString &text) {
                                        auto it = labelsByKey_.find(key);
                                        if (it != labelsByKey_.end())
                                            it->second->setText(text);
                                    });
}

// Relies on partnerTextColumns() giving dwmc ahead of pysz: setting the name fires textChanged,
// which fills the initials box, and a stored pysz then overwrites it. In the opposite order the
// stored initials would be lost. A null column is skipped, leaving its box as it is.
void PartnerEditor::loadRecord()
{
    auto r = readPartner(kind_, dwid);
    if (!listframe::recordLoaded(this, cmdqd, r, kind_.w("该%1已被网络上其他用户删除，无法修改！")))
        return;
    // The name before the initials: the stored initials then replace those
    // made from the name, and a partner without stored initials shows them.
    for (const QString &column : partnerTextColumns()) {
        if (!r->isNull(column))
            glmk::SetStoredText(box(column), r->text(column));
    }
    setCategory(r->text(QStringLiteral("lbkey")), r->text(QStringLiteral("ntext")));
    chkty->setChecked(r->integer(QStringLiteral("tybz")) == 1);
    // The record that ships with the database is shown, never changed.
    if (!kind_.systemCode.isEmpty() && r->text(QStringLiteral("dwbh")) == kind_.systemCode)
        cmdqd->setEnabled(false);
}

// Replaces whatever the code box holds, typed text included. Without a proposal the box is left
// alone.
void PartnerEditor::NextPartnerCode()
{
    if (const std::optional<QString> code = nextPartnerCode(kind_, categoryKey()))
        txtdwbh->setText(*code);
}

void PartnerEditor::cmdlb_Click()
{
    // The picker hands its choice over through loginState(), so it is read at once, before another
    // picker can replace it. A false result changes nothing. The category has to be set before the
    // code, which is worked out from categoryKey().
    if (!pickers::frmxz_lb::pick(this, kind_.pickerMode))
        return;
    setCategory(loginState().PickedCategoryKey, loginState().PickedCategoryText);
    NextPartnerCode();
}

// A box on the page behind is not visible, so its parent, the page, is brought to the front first.
// Boxes of the top row stay visible and leave the page as it is. Null and disabled boxes are
// ignored.
void PartnerEditor::focusBox(QLineEdit *b)
{
    if (b && b->isEnabled()) {
        if (b->parentWidget() != this && !b->isVisible())
            SSTab1->setCurrentWidget(b->parentWidget());
        b->setFocus(Qt::OtherFocusReason);
    }
}

// Stops at the first empty entry, so the user sees one message per attempt, in the order of the
// table. Blanks alone count as empty.
bool PartnerEditor::checkEntries()
{
    const struct {
        QLineEdit *box;
        QString message;
    } required[] = {{txtdwmc, kind_.w("%1名称不能为空！")},
                    {txtdwbh, kind_.w("%1编号不能为空！")},
                    {txtpysz, QStringLiteral("请填写拼音首字！")},
                    {txtlb, kind_.w("请选择%1类别！")}};
    for (const auto &r : required) {
        if (r.box->text().trimmed().isEmpty()) {
            ui::info(this, r.message);
            return false;
        }
    }
    return true;
}

// Gathers the entries for insertPartner and updatePartner alike. Texts go over as typed,
// untrimmed, and the category goes as its key, not the name shown.
static PartnerValues valuesOf(const PartnerEditor &e)
{
    PartnerValues v;
    for (const QString &column : partnerTextColumns())
        v.texts.insert(column, e.box(column)->text());
    v.disabled = e.chkty->isChecked();
    v.categoryKey = e.categoryKey();
    return v;
}

void PartnerEditor::cmdqd_Click()
{
    // The enabled state is tested here as well because this method is public: a direct call must
    // not get past the lock for read-only users or for the system record.
    if (!cmdqd->isEnabled() || !checkEntries())
        return;
    if (isAdding())
        saveNew();
    else if (Editbz == QLatin1String("Edit"))
        saveChanges();
    else
        accept();
}

// The refusals both saves share; true when the outcome was one of them.
static bool showRefusal(PartnerEditor *e, const SaveOutcome &o)
{
    // After a refusal the dialog stays open with the entries kept. A taken code moves the focus to
    // the code box, which Tab and Enter do not reach. Gone falls into the default and returns
    // false, so saveChanges has to deal with it first.
    switch (o.kind) {
    case SaveOutcome::CodeTaken:
        ui::info(e, e->kind().w("存在该%1编号，请更换！"));
        e->txtdwbh->setFocus(Qt::OtherFocusReason);
        return true;
    case SaveOutcome::NoCategory:
        ui::info(e, e->kind().w("请选择%1类别！"));
        return true;
    case SaveOutcome::Protected:
        ui::info(e, e->kind().w("此为系统定义%1，无法修改！"));
        return true;
    case SaveOutcome::Failed:
        ui::warn(e, QStringLiteral("保存失败：") + o.error);
        return true;
    default:
        return false;
    }
}

// Yes empties the form for another partner and No accepts. Leaving by the exit button after a Yes
// ends in reject(), so the dialog's result does not tell whether anything was stored.
void PartnerEditor::saveNew()
{
    const SaveOutcome o = insertPartner(kind_, valuesOf(*this));
    if (showRefusal(this, o))
        return;
    // The list shows the new partner at once when it shows its category.
    if (Editbz == QLatin1String("Add") && list && list->selectedKey() == categoryKey())
        list->appendPartner(o.id);
    if (ui::msgBox(this, kind_.w("%1信息添加成功,是否继续添加？"), ui::Buttons::YesNo, ui::Icon::Information) ==
        ui::Answer::Yes)
        clearForNext();
    else
        accept();
}

void PartnerEditor::saveChanges()
{
    const SaveOutcome o = updatePartner(kind_, dwid, valuesOf(*this));
    // Tested before showRefusal, which does not know this outcome and would let the success
    // message follow. With the record gone there is nothing left to correct, so the dialog closes.
    if (o.kind == SaveOutcome::Gone) {
        ui::info(this, kind_.w("该%1已被网络上其他用户删除，无法修改！"));
        reject();
        return;
    }
    if (showRefusal(this, o))
        return;
    ui::info(this, kind_.w("%1信息修改成功！"));
    // `list` is a QPointer and turns null if the list window has been destroyed meanwhile.
    if (list)
        list->rewritePartner(dwid);
    accept();
}

// The code is cleared with the other texts and then proposed afresh from the category that stays;
// without a proposal it remains empty.
void PartnerEditor::clearForNext()
{
    // The delivery address and the category stay for the next partner.
    for (const QString &column : partnerTextColumns()) {
        if (column != QLatin1String("jhdz"))
            box(column)->clear();
    }
    chkty->setChecked(false);
    NextPartnerCode();
    focusBox(txtdwmc);
}

void PartnerEditor::cmdtc_Click()
{
    reject();
}

// Looks for the next enabled widget after `from` in kEnterOrder, without wrapping at the end. From
// Text2 the focus goes to cmdqd, or to cmdtc while cmdqd is disabled.
bool PartnerEditor::moveByEnter(QWidget *from)
{
    const int n = int(std::size(kEnterOrder));
    int at = -1;
    for (int i = 0; i < n; ++i)
        if (from->objectName() == QLatin1String(kEnterOrder[i]))
            at = i;
    // The code box is not in the order, so Enter and Tab there are not consumed.
    if (at < 0)
        return false;
    for (int i = at + 1; i < n; ++i) {
        auto *w = findChild<QWidget *>(QLatin1String(kEnterOrder[i]));
        if (!w || !w->isEnabled())
            continue;
        // The order runs from the remark on to the other page: show it.
        if (!w->isVisible() && w->window() == this) {
            // From txtbz the next stop is txtyb on page 1: the loop finds the page that contains
            // it and turns to it before the focus moves.
            for (int p = 0; p < SSTab1->count(); ++p)
                if (SSTab1->widget(p)->isAncestorOf(w))
                    SSTab1->setCurrentIndex(p);
        }
        w->setFocus(Qt::TabFocusReason);
        return true;
    }
    return false;
}

// A true result consumes the key, so Enter moves on instead of pressing the dialog's default
// button. Tab with a modifier is left to Qt.
bool PartnerEditor::eventFilter(QObject *watched, QEvent *event)
{
    auto *edit = qobject_cast<QLineEdit *>(watched);
    if (edit && event->type() == QEvent::KeyPress) {
        auto *ke = static_cast<QKeyEvent *>(event);
        const int key = ke->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || (key == Qt::Key_Tab && ke->modifiers() == Qt::NoModifier))
            return moveByEnter(edit);
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace partners
