/*
 * Builds a form from a table of column boxes and turns it into one import request. Two maps keyed
 * by box name join each box to the goods column it stands for, so the import handler can gather
 * the entries without naming a box. The handler checks file, first row and category, runs the
 * import under a progress window, and reads the outcome only afterwards. Success refreshes the
 * list and closes the dialog; a cancelled or failed run leaves it open with its entries.
 */
#include "masterdata/goods/frmjbxx_spgl_dr.h"

#include "masterdata/goods/GoodsImport.h"
#include "masterdata/goods/frmjbxx_spgl.h"
#include "pickers/frmxz_lb.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Progress.h"
#include "shared/LoginState.h"
#include "shared/input/InputHelpers.h"
#include "shared/input/StoredFigure.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
// One cell of the form. A null `box` marks an empty cell, which is what {} in the table gives.
// `maxLength` limits the column letters typed, not the goods data: 1 allows a single letter such
// as A, while 50 also lets AB through. `number` only sets the alignment of the box.
struct BoxDef {
    const char *box;
    const char *column;
    const char *caption;
    int maxLength;
    bool number;
};

// Six rows of column boxes as the window shows them; the category sits in
// the first row after the name.
const BoxDef kRows[6][4] = {
    {{"txtspbh", "spbh", "商品编号：", 1, false}, {"txtspmc", "spmc", "商品名称：", 1, false}, {}, {}},
    {{"txtpysz", "pysz", "拼音首字：", 50, false},
     {"txtspdw", "spdw", "商品单位：", 50, false},
     {"txtggxh", "ggxh", "规格型号：", 50, false},
     {"txttm", "tm", "条    码：", 50, false}},
    {{"txtsb", "sb", "商    标：", 50, false},
     {"txtbz", "bz", "备    注：", 250, false},
     {"txtsxbj", "sxbj", "上限报警：", 50, true},
     {"txtxxbj", "xxbj", "下限报警：", 50, true}},
    {{"Text1", "fjsx1", "附加属性1：", 50, false},
     {"Text2", "fjsx2", "附加属性2：", 50, false},
     {"Text3", "fjsx3", "附加属性3：", 50, false},
     {"Text4", "fjsx4", "附加属性4：", 50, false}},
    {{"txtyssj", "yssj", "预设售价：", 50, true},
     {"txtpfsj", "pfsj", "批发售价：", 50, true},
     {"txthysj", "hysj", "会员售价：", 50, true},
     {"txtfljg_kh", "fljg_kh", "返利价格（客户）：", 50, true}},
    {{"txtysjj", "ysjj", "预设进价：", 50, true},
     {"txtpfjj", "pfjj", "批发进价：", 50, true},
     {"txthyjj", "hyjj", "会员进价：", 50, true},
     {"txtfljg_gys", "fljg_gys", "返利价格（供应商）：", 50, true}}};

// Enter moves on from the first-row box, which takes a number as typed.
class FirstRowKeys : public QObject
{
public:
    using QObject::QObject;

protected:
    // Returning true swallows the key. EnterToTab reports 0 when it has dealt with Enter, so the
    // key must then go no further, or the dialog could take it as a press of its default button.
    // Both Enter keys are passed on as 13.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *box = qobject_cast<QLineEdit *>(watched);
        if (!box || event->type() != QEvent::KeyPress)
            return false;
        auto *ke = static_cast<QKeyEvent *>(event);
        if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter)
            return glmk::EnterToTab(13, box) == 0;
        return false;
    }
};
} // namespace

frmjbxx_spgl_dr::frmjbxx_spgl_dr(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmjbxx_spgl_dr"));
    setWindowTitle(QStringLiteral("商品数据导入"));

    auto *source = new QGridLayout;
    txtwj = new QLineEdit(this);
    txtwj->setObjectName(QStringLiteral("txtwj"));
    // Filled by the file button only, yet a Tab stop: its path can be read
    // and copied.
    glmk::MakeReadOnlyBox(txtwj);
    cmdxzwj = new QPushButton(QStringLiteral(">"), this);
    cmdxzwj->setObjectName(QStringLiteral("cmdxzwj"));
    txtqsh = new QLineEdit(QStringLiteral("2"), this);
    txtqsh->setObjectName(QStringLiteral("txtqsh"));
    txtqsh->setMaxLength(50);
    glmk::FilterNumbers(txtqsh);
    // The box owns its filter, so the two are destroyed together.
    txtqsh->installEventFilter(new FirstRowKeys(txtqsh));
    source->addWidget(new QLabel(QStringLiteral("导入数据源文件（Excel）："), this), 0, 0);
    source->addWidget(txtwj, 0, 1);
    source->addWidget(cmdxzwj, 0, 2);
    source->addWidget(new QLabel(QStringLiteral("数据起始行："), this), 1, 0);
    source->addWidget(txtqsh, 1, 1);

    auto *frame = new QGroupBox(this);
    auto *grid = new QGridLayout(frame);
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 4; ++c) {
            const BoxDef &d = kRows[r][c];
            if (!d.box)
                continue;
            auto *box = new QLineEdit(frame);
            box->setObjectName(QString::fromLatin1(d.box));
            box->setMaxLength(d.maxLength);
            glmk::InputBehaviour::attach(box);
            if (d.number)
                box->setAlignment(Qt::AlignRight);
            // Both maps take the same key, and cmdqd_Click looks up one with the keys of the
            // other. A box added to only one of them would be sent under an empty column name.
            boxes_.insert(box->objectName(), box);
            columnOfBox_.insert(box->objectName(), QString::fromLatin1(d.column));
            // Each table column takes two grid columns, label then box: c = 3 gives 6 and 7. In
            // row 0 the cells c = 2 and c = 3 are empty, which leaves grid columns 4 to 7 for the
            // category label and its box.
            grid->addWidget(new QLabel(QString::fromUtf8(d.caption), frame), r, c * 2, Qt::AlignRight);
            grid->addWidget(box, r, c * 2 + 1);
        }
    }
    txtlb = new QLineEdit(frame);
    txtlb->setObjectName(QStringLiteral("txtlb"));
    // The user cannot type here, so the text shown and the key in txtlbTag change together, in
    // cmdlb_Click.
    txtlb->setEnabled(false);
    QPalette p = txtlb->palette();
    p.setColor(QPalette::Base, ui::fromVbColor(0x80000018));
    txtlb->setPalette(p);
    cmdlb = new QPushButton(QStringLiteral(">"), frame);
    cmdlb->setObjectName(QStringLiteral("cmdlb"));
    auto *category = new QHBoxLayout;
    category->addWidget(txtlb, 1);
    category->addWidget(cmdlb);
    grid->addWidget(new QLabel(QStringLiteral("商品类别："), frame), 0, 4, Qt::AlignRight);
    grid->addLayout(category, 0, 5, 1, 3);

    auto *hint = new QLabel(QStringLiteral("提示：各文本框输入该属性对应的Excel的列，如A、B"), this);
    hint->setObjectName(QStringLiteral("lblts"));
    cmdqd = new QPushButton(QStringLiteral("导 入(&I)"), this);
    cmdqd->setObjectName(QStringLiteral("cmdqd"));
    cmdtc = new QPushButton(QStringLiteral("退 出(&X)"), this);
    cmdtc->setObjectName(QStringLiteral("cmdtc"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(hint, 1);
    buttons->addWidget(cmdqd);
    buttons->addWidget(cmdtc);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(source);
    lay->addWidget(frame);
    lay->addLayout(buttons);

    // A closed year's copy takes no goods.
    if (!loginState().isWritable())
        cmdqd->setEnabled(false);
    connect(cmdxzwj, &QPushButton::clicked, this, &frmjbxx_spgl_dr::cmdxzwj_Click);
    connect(cmdlb, &QPushButton::clicked, this, &frmjbxx_spgl_dr::cmdlb_Click);
    connect(cmdqd, &QPushButton::clicked, this, &frmjbxx_spgl_dr::cmdqd_Click);
    connect(cmdtc, &QPushButton::clicked, this, &frmjbxx_spgl_dr::cmdtc_Click);
}

// An unknown name gives a null pointer.
QLineEdit *frmjbxx_spgl_dr::columnBox(const QString &name) const
{
    return boxes_.value(name);
}

void frmjbxx_spgl_dr::cmdxzwj_Click()
{
    // A cancelled dialog returns an empty string and leaves the earlier path in place.
    const QString chosen =
        ui::getOpenFileName(this, QString(), txtwj->text(), QStringLiteral("Excel 文件 (*.xls *.xlsx)"));
    if (!chosen.isEmpty())
        txtwj->setText(chosen);
    const QString name = txtwj->text().trimmed();
    // The ending in lower case, as the dialog offers it: BOOK.XLS is refused.
    if (!name.isEmpty() && !name.endsWith(QLatin1String(".xls")) && !name.endsWith(QLatin1String(".xlsx"))) {
        ui::info(this, QStringLiteral("选择了非法文件，请重新选择！"));
        txtwj->clear();
    }
}

void frmjbxx_spgl_dr::cmdlb_Click()
{
    if (!pickers::frmxz_lb::pick(this, QStringLiteral("sp")))
        return;
    // The picker leaves its choice in the shared login state, where another pick may replace it,
    // so text and key are copied at once. A cancelled pick has returned above and keeps the
    // earlier category.
    txtlb->setText(loginState().PickedCategoryText);
    txtlbTag = loginState().PickedCategoryKey;
}

void frmjbxx_spgl_dr::cmdqd_Click()
{
    // The handler can also be called directly, so it respects the disabled state that the
    // constructor sets when the login is not writable.
    if (!cmdqd->isEnabled())
        return;
    if (txtwj->text().trimmed().isEmpty()) {
        ui::info(this, QStringLiteral("请正确选择导入的Excel文件！"));
        return;
    }
    // The figure may be missing or unusable as a row number; both come back as an empty optional
    // and end in the same notice.
    const std::optional<int> first = goods::firstDataRow(glmk::FigureIfAny(txtqsh));
    if (!first) {
        ui::info(this, QStringLiteral("请正确输入数据起始行！"));
        return;
    }
    if (txtlb->text().trimmed().isEmpty()) {
        ui::info(this, QStringLiteral("请选择商品类别！"));
        return;
    }
    goods::ImportRequest request;
    request.file = txtwj->text();
    request.firstRow = *first;
    // The category is sent by key; its text served only for the check above.
    request.categoryKey = txtlbTag;
    // Every box is sent, a blank one as empty text. With A typed in txtspbh, designations["spbh"]
    // becomes "A".
    for (auto it = boxes_.cbegin(); it != boxes_.cend(); ++it)
        request.designations[columnOfBox_.value(it.key())] = it.value()->text();

    // Neither button can be clicked while the import runs. Both come back before the outcome is
    // looked at, so the early returns below leave a usable window for another try.
    cmdqd->setEnabled(false);
    cmdtc->setEnabled(false);
    // Off the window's thread: a large workbook neither freezes the program
    // nor keeps the user from cancelling (which stores nothing).
    goods::ImportOutcome out;
    // The work gets its own copy of the request and reads no widget. The lambda is mutable because
    // it adds the two progress hooks to that copy. `out` is written through a reference, so
    // nothing may read it before runWithSteps has returned.
    ui::runWithSteps(this, QStringLiteral("正在导入商品，请稍候..."), [&out, request](const ui::ProgressReport &report) mutable {
        request.keepGoing = report.keepGoing;
        request.noCancel = report.noCancel;
        out = goods::importGoods(request);
    });
    cmdqd->setEnabled(true);
    cmdtc->setEnabled(true);
    // Cancelling is tested before `ok`, so a run the user stopped is not reported as a failure.
    if (out.cancelled) {
        ui::info(this, QStringLiteral("导入已取消，没有导入任何商品。"));
        return;
    }
    if (!out.ok) {
        // All or nothing: no goods of this workbook were stored.
        ui::warn(this, QStringLiteral("导入失败：") + out.error);
        return;
    }
    ui::info(this, QStringLiteral("导入完成！"));
    // `list` is a QPointer and turns null if the list window is destroyed in the meantime.
    if (list)
        list->cmdsx_Click();
    accept();
}

void frmjbxx_spgl_dr::cmdtc_Click()
{
    reject();
}
