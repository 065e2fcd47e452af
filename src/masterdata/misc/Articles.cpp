#include "masterdata/misc/Articles.h"

#include "platform/db/Recordset.h"
#include "shared/Format.h"
#include "shared/input/StoredFigure.h"
#include "shared/input/InputHelpers.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace masterdata::misc
{

listframe::DeletePlan articleDeletePlan()
{
    const QStringList wpid{QStringLiteral("wpid")};
    return {QStringLiteral("hswpb"),
            {{QStringLiteral("hsb_mx"), wpid, QStringLiteral("回收信息中含有该回收物品记录，无法删除！")},
             {QStringLiteral("bsbyb_wpmx"), wpid, QStringLiteral("报损报溢信息中含有该回收物品记录，无法删除！")},
             {QStringLiteral("qckcb_wp"), wpid, QStringLiteral("期初信息中含有该回收物品记录，无法删除！")}},
            {}};
}

} // namespace masterdata::misc

namespace
{
const QString kTable = QStringLiteral("hswpb");
const QString kWpbh = QStringLiteral("wpbh"), kWpmc = QStringLiteral("wpmc"), kPysz = QStringLiteral("pysz");
const QString kPriceKh = QStringLiteral("hsjg_kh"), kPriceGys = QStringLiteral("hsjg_gys");
const QString kBz = QStringLiteral("bz"), kTybz = QStringLiteral("tybz"), kChkty = QStringLiteral("chkty");

listframe::EditorConfig articleEditorConfig()
{
    listframe::EditorConfig c;
    c.table = kTable;
    c.listForm = QStringLiteral("frmjbxx_hswpgl");
    c.caption = QStringLiteral("回收物品_编辑");
    c.codeColumn = kWpbh;
    c.nameColumn = kWpmc;
    c.codePrefix = QStringLiteral("WP");
    c.codeDigits = 4;
    c.pinyinColumn = kPysz;
    // The name comes before the initials: a stored record's own initials
    // replace those its name gives.
    c.fields = {{kWpbh, QStringLiteral("物品编号："), 50, true},
                {kWpmc, QStringLiteral("物品名称："), 20, true},
                {kPysz, QStringLiteral("拼音首字："), 50},
                {kPriceKh, QStringLiteral("回收价格（客户）："), 50},
                {kPriceGys, QStringLiteral("回收价格（供应商）："), 50},
                {kBz, QStringLiteral("备   注："), 250}};
    c.rows = {{kWpbh, kWpmc}, {kPriceKh, kPysz}, {kPriceGys, kChkty}, {kBz}};
    c.tabOrder = {kWpmc, kPriceKh, kPriceGys, kPysz, kBz, QStringLiteral("cmdqd"), QStringLiteral("cmdtc"), kWpbh};
    c.arrows = {{kWpbh, {kBz, kPriceKh, kWpmc, kWpmc}},    {kWpmc, {kWpbh, kPysz, kWpbh, kWpbh}},
                {kPysz, {kWpmc, kBz, kPriceKh, kPriceKh}}, {kPriceKh, {kWpbh, kPriceGys, kPysz, kPysz}},
                {kPriceGys, {kPriceKh, kBz, {}, {}}},      {kBz, {kPriceGys, kWpbh, {}, {}}}};
    c.texts = {QStringLiteral("物品编号不允许为空！"),           QStringLiteral("物品名称不允许为空！"),
               QStringLiteral("物品编号已存在，请重新输入！"),   QStringLiteral("物品名称已存在，请重新输入！"),
               QStringLiteral("该物品已被网络上其他用户删除！"), QStringLiteral("该物品已被其他用户删除！")};
    return c;
}
} // namespace

frmjbxx_hswpgl_edit::frmjbxx_hswpgl_edit(QWidget *parent)
    : EditorFrame(articleEditorConfig(), parent), txtwpbh(box(kWpbh)), txtwpmc(box(kWpmc)), txtpysz(box(kPysz)),
      txthsjg_kh(box(kPriceKh)), txthsjg_gys(box(kPriceGys)), txtbz(box(kBz))
{
    setObjectName(QStringLiteral("frmjbxx_hswpgl_edit"));
    // The disabled flag stands beside the supplier price. It is no default
    // flag kept on one row, so the frame's flag box does not serve.
    QWidget *frame = txtwpbh->parentWidget();
    chkty = new QCheckBox(QStringLiteral("停 用"), frame);
    chkty->setObjectName(kChkty);
    if (auto *grid = qobject_cast<QGridLayout *>(frame->layout()))
        grid->addWidget(chkty, 2, 3, 1, 3);
    QWidget::setTabOrder(txtwpbh, chkty);

    for (QLineEdit *price : {txthsjg_kh, txthsjg_gys}) {
        price->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        glmk::InputBehaviour::attachAmount(price);
    }
}

void frmjbxx_hswpgl_edit::afterContinueAdding()
{
    txthsjg_kh->setText(fmt::amount(0));
    txthsjg_gys->setText(fmt::amount(0));
    chkty->setChecked(false);
}

QString frmjbxx_hswpgl_edit::displayText(const QString &column, const db::Recordset &rs) const
{
    if (column == kPriceKh || column == kPriceGys)
        return fmt::amount(rs.number(column));
    return EditorFrame::displayText(column, rs);
}

void frmjbxx_hswpgl_edit::showRecord(const db::Recordset &rs)
{
    chkty->setChecked(rs.integer(kTybz) == 1);
    // The stored prices as the boxes' figures: saved unchanged, as stored.
    for (const auto &[column, box] : {std::pair{kPriceKh, txthsjg_kh}, std::pair{kPriceGys, txthsjg_gys}})
        if (!rs.isNull(column))
            glmk::ShowAmount(box, rs.number(column));
}

QVariantMap frmjbxx_hswpgl_edit::valuesToWrite() const
{
    QVariantMap values = EditorFrame::valuesToWrite();
    // A price box without a number keeps what is stored (0 for a new article).
    for (const auto &[price, box] : {std::pair{kPriceKh, txthsjg_kh}, std::pair{kPriceGys, txthsjg_gys}}) {
        values.remove(price);
        // A lone "-" or "." is what a user leaves half typed, not a price of 0.
        if (const std::optional<double> figure = glmk::FigureIfAny(box))
            values.insert(price, glmk::ShowsGivenFigure(box) ? *figure : fmt::roundAmount(*figure));
    }
    values.insert(kTybz, chkty->isChecked() ? 1 : 0);
    return values;
}

void frmjbxx_hswpgl_edit::afterAdded(qint64 id)
{
    listframe::showSavedRecord(list, kTable, id, true);
    // A new article's stock shows once the list is filled again.
    if (list && list->VSFlexGrid1->rows() > 1)
        list->VSFlexGrid1->setText(list->VSFlexGrid1->rows() - 1, QStringLiteral("kcsl"), QString());
}

void frmjbxx_hswpgl_edit::afterEdited()
{
    // The stock and its average price are not the editor's: they stay as the
    // list showed them, also when a document moved them meanwhile.
    listframe::showSavedRecord(list, kTable, wpid, false, {QStringLiteral("kcsl"), QStringLiteral("pjdj")});
}

frmjbxx_hswpgl::frmjbxx_hswpgl(QWidget *parent)
    : ListFrame({QStringLiteral("frmjbxx_hswpgl"), QStringLiteral("回收物品管理"),
                 QStringLiteral("路径：基本信息\\回收物品管理"), QStringLiteral("新增物品(&A)"),
                 QStringLiteral("修改物品(&E)"), QStringLiteral("删除物品(&D)"), 8,
                 QStringLiteral("SELECT * FROM hswpb"), QStringLiteral("回收物品查询"), 10},
                parent)
{
}

listframe::CellFormat frmjbxx_hswpgl::cellFormat(const QString &key, const db::Recordset &rs) const
{
    const QString k = key.toLower();
    if (k == kTybz)
        return listframe::fieldFlag(rs, k, QStringLiteral("是"), QStringLiteral("否"));
    if (k == QLatin1String("id") || k == kWpbh || k == kWpmc || k == kPysz || k == kBz)
        return ListFrame::cellFormat(k, rs);
    if (k == QLatin1String("kcsl"))
        return listframe::fieldNumber(rs, k, &fmt::quantity);
    if (k == kPriceKh || k == kPriceGys)
        return listframe::fieldNumber(rs, k, &fmt::amount);
    // Other columns (the average price among them) are not shown here.
    return listframe::emptyCell();
}

void frmjbxx_hswpgl::openEditor(listframe::EditorMode mode, qint64 id)
{
    frmjbxx_hswpgl_edit editor(this);
    listframe::showFromList(editor, this, mode, id,
                            mode == listframe::EditorMode::Add ? QStringLiteral("回收物品－新增")
                                                               : QStringLiteral("回收物品－修改"));
}

listframe::DeleteRules frmjbxx_hswpgl::deleteRules() const
{
    return {QStringLiteral("确认删除该回收物品吗？"), {}, masterdata::misc::articleDeletePlan()};
}
