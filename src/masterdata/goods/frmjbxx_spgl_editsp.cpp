/*
 * Edits one goods record in three modes chosen by Editbz: "Add" from the goods list, "NewAdd" from
 * a picker, and "Edit" of the record in spid. The constructor builds the controls, and the first
 * show fills them according to the mode. On OK the entries are checked, gathered into a
 * GoodsValues and inserted or updated, and then the list row is appended or rewritten. Figures
 * shown from the record are remembered as text, so an edit can tell which ones the user changed.
 */
#include "masterdata/goods/frmjbxx_spgl_editsp.h"

#include "masterdata/goods/GoodsRecord.h"
#include "masterdata/goods/frmjbxx_spgl.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/ChoiceBox.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"
#include "shared/Format.h"
#include "shared/input/StoredFigure.h"
#include "shared/Glmk.h"
#include "shared/LoginState.h"
#include "shared/grid/GridLayout.h"
#include "shared/input/InputHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

const QString frmjbxx_spgl_editsp::kAddUnitItem = QStringLiteral("添加新单位...");

namespace
{
// Layout keys of the goods list's columns that caption the editor's labels.
const std::pair<const char *, const char *> kLabelKeys[] = {
    {"sslb", "lbllb"},   {"spmc", "lblspmc"}, {"spbh", "lblspbh"}, {"pysz", "lblpysz"}, {"spdw", "lbldw"},
    {"tm", "lbltm"},     {"sb", "lblsb"},     {"bz", "lblbz"},     {"ggxh", "lblggxh"}, {"sxbj", "lblsxbj"},
    {"xxbj", "lblxxbj"}, {"fjsx1", "Label1"}, {"fjsx2", "Label2"}, {"fjsx3", "Label3"}, {"fjsx4", "Label4"}};

QLabel *star(const char *name, QWidget *parent)
{
    auto *l = new QLabel(QStringLiteral("*"), parent);
    l->setObjectName(QString::fromLatin1(name));
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, ui::fromVbColor(0x8000000D));
    l->setPalette(p);
    return l;
}

// A box's figure: the one the window gave it, or what the user typed; a
// lone sign or point is not a number.
bool readNumber(const QLineEdit *box, double *value)
{
    // *value is written only when there is a figure. Callers must preset it or test the result
    // before using it.
    const std::optional<double> figure = glmk::FigureIfAny(box);
    if (figure)
        *value = *figure;
    return figure.has_value();
}

// Blank and zero look the same here. Where they must differ, as for the rebate prices, call
// readNumber and test its result.
double numberOf(const QLineEdit *box)
{
    double v = 0;
    return readNumber(box, &v) ? v : 0;
}
} // namespace

frmjbxx_spgl_editsp::frmjbxx_spgl_editsp(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmjbxx_spgl_editsp"));
    setWindowTitle(QStringLiteral("商品编辑"));
    // Has to come first: it creates the boxes and sorts them into the field lists by kind.
    buildControls();
    setUpInput();
    setUpArrows();
}

// Places a label and its box in a block of three grid columns: label at col * 3, box after it, and
// the third left for a star or a button. For col = 1 these are columns 3, 4 and 5. The kind
// decides which field list the box joins; a Display box joins none. The label is also filed by
// name, so that applyLayoutCaptions can rename it.
QLineEdit *frmjbxx_spgl_editsp::addField(QGridLayout *grid, int row, int col, const char *box, const char *labelName,
                                         const QString &caption, Kind kind, int span)
{
    // The grid must already be the layout of its page, or there is no parent widget to build on.
    QWidget *page = grid->parentWidget();
    auto *lbl = new QLabel(caption, page);
    lbl->setObjectName(QString::fromLatin1(labelName));
    labels_.insert(lbl->objectName(), lbl);
    auto *edit = new QLineEdit(page);
    edit->setObjectName(QString::fromLatin1(box));
    // The general limit; a field with another length sets it after this call, as the remark box
    // does.
    edit->setMaxLength(goods::kBoxLength);
    grid->addWidget(lbl, row, col * 3, Qt::AlignRight);
    grid->addWidget(edit, row, col * 3 + 1, 1, span);
    switch (kind) {
    case Kind::Text:
        textFields_ << edit;
        break;
    case Kind::Amount:
        amountFields_ << edit;
        edit->setAlignment(Qt::AlignRight);
        break;
    case Kind::Quantity:
        quantityFields_ << edit;
        edit->setAlignment(Qt::AlignRight);
        break;
    case Kind::Display:
        edit->setAlignment(Qt::AlignRight);
        glmk::MakeDisplayBox(edit);
        break;
    }
    return edit;
}

void frmjbxx_spgl_editsp::buildControls()
{
    auto *top = new QWidget(this);
    auto *topGrid = new QGridLayout(top);
    topGrid->setContentsMargins(0, 0, 0, 0);
    txtspbh = addField(topGrid, 0, 0, "txtspbh", "lblspbh", QStringLiteral("商品编号："), Kind::Text);
    // Clicking is the one way the focus policy itself leaves to enter the code box.
    txtspbh->setFocusPolicy(Qt::ClickFocus); // reached by the arrows, passed over by Tab and Enter
    topGrid->addWidget(star("Label9", top), 0, 2);
    txtspmc = addField(topGrid, 0, 1, "txtspmc", "lblspmc", QStringLiteral("商品名称："), Kind::Text);
    topGrid->addWidget(star("Label17", top), 0, 5);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->addTab(buildBasicPage(), QStringLiteral("基本信息"));
    SSTab1->addTab(buildPricePage(), QStringLiteral("价格信息"));
    SSTab1->addTab(buildStockPage(), QStringLiteral("库存信息"));

    cmdqd = new QPushButton(QStringLiteral("确 定(&O)"), this);
    cmdqd->setObjectName(QStringLiteral("cmdqd"));
    cmdtc = new QPushButton(QStringLiteral("退 出(&X)"), this);
    cmdtc->setObjectName(QStringLiteral("cmdtc"));
    cmdtc->setToolTip(QStringLiteral("退出商品信息窗口"));
    connect(cmdqd, &QPushButton::clicked, this, &frmjbxx_spgl_editsp::cmdqd_Click);
    connect(cmdtc, &QPushButton::clicked, this, &frmjbxx_spgl_editsp::cmdtc_Click);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdqd);
    buttons->addWidget(cmdtc);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(top);
    lay->addWidget(SSTab1, 1);
    lay->addLayout(buttons);
    resize(640, 420);
}

QWidget *frmjbxx_spgl_editsp::buildBasicPage()
{
    auto *page = new QWidget;
    auto *g = new QGridLayout(page);
    txtlb = addField(g, 0, 0, "txtlb", "lbllb", QStringLiteral("所属类别："), Kind::Display);
    // Undoes the right alignment that addField gives a Display box, which suits figures but not a
    // category name.
    txtlb->setAlignment(Qt::AlignLeft);
    cmdxz = new QPushButton(QStringLiteral(">"), page);
    cmdxz->setObjectName(QStringLiteral("cmdxz"));
    cmdxz->setFixedWidth(28);
    auto *category = new QHBoxLayout;
    category->addWidget(cmdxz);
    category->addWidget(star("Label11", page));
    g->addLayout(category, 0, 2);

    auto *unitLabel = new QLabel(QStringLiteral("商品单位："), page);
    unitLabel->setObjectName(QStringLiteral("lbldw"));
    // The unit is a combo box and does not pass through addField, so its label is filed by hand.
    // Without this, applyLayoutCaptions would get a null label for "lbldw".
    labels_.insert(unitLabel->objectName(), unitLabel);
    cmbspdw = new QComboBox(page);
    cmbspdw->setObjectName(QStringLiteral("cmbspdw"));
    cmbspdw->setEditable(true);
    cmbspdw->setInsertPolicy(QComboBox::NoInsert);
    // A unit is typed as it stands; the add item opens its editor only when
    // chosen in the list.
    ui::chooseOnlyInList(cmbspdw);
    // A unit is copied from the unit list: the box takes what a unit holds.
    cmbspdw->lineEdit()->setMaxLength(goods::textLength(QStringLiteral("spdw")));
    glmk::InputBehaviour::attach(cmbspdw->lineEdit());
    g->addWidget(unitLabel, 0, 3, Qt::AlignRight);
    g->addWidget(cmbspdw, 0, 4);
    g->addWidget(star("Label6", page), 0, 5);

    txtpysz = addField(g, 1, 0, "txtpysz", "lblpysz", QStringLiteral("拼音首字："), Kind::Text);
    g->addWidget(star("Label7", page), 1, 2);
    txtggxh = addField(g, 1, 1, "txtggxh", "lblggxh", QStringLiteral("规格型号："), Kind::Text);
    txttm = addField(g, 2, 0, "txttm", "lbltm", QStringLiteral("条    码："), Kind::Text);
    txtsb = addField(g, 2, 1, "txtsb", "lblsb", QStringLiteral("商    标："), Kind::Text);
    // A span of 4 from grid column 1 reaches column 4, so the remark runs under both blocks of the
    // rows above.
    txtbz = addField(g, 3, 0, "txtbz", "lblbz", QStringLiteral("备    注："), Kind::Text, 4);
    txtbz->setMaxLength(goods::textLength(QStringLiteral("bz")));
    Text1 = addField(g, 4, 0, "Text1", "Label1", QStringLiteral("附加属性1："), Kind::Text);
    Text2 = addField(g, 4, 1, "Text2", "Label2", QStringLiteral("附加属性2："), Kind::Text);
    Text3 = addField(g, 5, 0, "Text3", "Label3", QStringLiteral("附加属性3："), Kind::Text);
    Text4 = addField(g, 5, 1, "Text4", "Label4", QStringLiteral("附加属性4："), Kind::Text);
    chkty = new QCheckBox(QStringLiteral("停 用"), page);
    chkty->setObjectName(QStringLiteral("chkty"));
    // At the right of the last row of attributes.
    g->addWidget(chkty, 5, 5);
    g->setRowStretch(6, 1);

    connect(cmdxz, &QPushButton::clicked, this, &frmjbxx_spgl_editsp::cmdxz_Click);
    // `activated` fires only on a choice by the user, so filling or resetting the box in code does
    // not call the handler.
    connect(cmbspdw, qOverload<int>(&QComboBox::activated), this, &frmjbxx_spgl_editsp::cmbspdw_Click);
    return page;
}

QWidget *frmjbxx_spgl_editsp::buildPricePage()
{
    auto *page = new QWidget;
    auto *g = new QGridLayout(page);
    txtyssj = addField(g, 0, 0, "txtyssj", "lblyssj", QStringLiteral("预设售价："), Kind::Amount);
    txtysjj = addField(g, 0, 1, "txtysjj", "lblysjj", QStringLiteral("预设进价："), Kind::Amount);
    txtpfsj = addField(g, 1, 0, "txtpfsj", "lblpfsj", QStringLiteral("批发售价："), Kind::Amount);
    txtpfjj = addField(g, 1, 1, "txtpfjj", "lblpfjj", QStringLiteral("批发进价："), Kind::Amount);
    txthysj = addField(g, 2, 0, "txthysj", "lblhysj", QStringLiteral("会员售价："), Kind::Amount);
    txthyjj = addField(g, 2, 1, "txthyjj", "lblhyjj", QStringLiteral("会员进价："), Kind::Amount);
    // The latest prices belong to the documents that post them.
    txtzjsj = addField(g, 3, 0, "txtzjsj", "lblzhsj", QStringLiteral("最近一次售价："), Kind::Display);
    txtzjjj = addField(g, 3, 1, "txtzjjj", "lblzhjj", QStringLiteral("最近一次进价："), Kind::Display);
    for (QLineEdit *shown : {txtzjsj, txtzjjj})
        glmk::FitAmounts(shown);
    txtfljg_kh = addField(g, 4, 0, "txtfljg_kh", "lblfljg_kh", QStringLiteral("默认返利价格（客户）："), Kind::Amount);
    txtfljg_gys =
        addField(g, 4, 1, "txtfljg_gys", "lblfljg_gys", QStringLiteral("默认返利价格（供应商）："), Kind::Amount);
    g->setRowStretch(5, 1);
    return page;
}

QWidget *frmjbxx_spgl_editsp::buildStockPage()
{
    auto *page = new QWidget;
    auto *g = new QGridLayout(page);
    txtsxbj = addField(g, 0, 0, "txtsxbj", "lblsxbj", QStringLiteral("上限报警："), Kind::Quantity);
    txtxxbj = addField(g, 0, 1, "txtxxbj", "lblxxbj", QStringLiteral("下限报警："), Kind::Quantity);
    txtzsl = addField(g, 0, 2, "txtzsl", "lblzsl", QStringLiteral("总数量："), Kind::Quantity);
    // addField has just put the box among the quantities, so it is taken out again before
    // setUpInput runs.
    quantityFields_.removeAll(txtzsl); // shown only: no input behaviour
    glmk::FitQuantities(txtzsl);
    glmk::MakeDisplayBox(txtzsl, QPalette::Highlight);
    VSFlexGrid1 = new ui::FlexGrid(page);
    VSFlexGrid1->setObjectName(QStringLiteral("VSFlexGrid1"));
    // Nine columns are the three blocks of three above, so the grid takes the full width of the
    // page.
    g->addWidget(VSFlexGrid1, 1, 0, 1, 9);
    g->setRowStretch(1, 1);
    return page;
}

// Gives null for a name that was never filed.
QLabel *frmjbxx_spgl_editsp::label(const QString &name) const
{
    return labels_.value(name);
}

void frmjbxx_spgl_editsp::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only the first show loads; a later one would overwrite the user's entries. Editbz, spid,
    // `list` and the newAdd fields are read during this load, so callers set them between
    // construction and execModal.
    if (loaded_)
        return;
    loaded_ = true;
    Form_Load();
}

void frmjbxx_spgl_editsp::Form_Load()
{
    if (!loginState().isWritable())
        cmdqd->setEnabled(false);
    // The units are listed before any record is loaded, so the record's own unit is the last thing
    // written to the edit line.
    fillUnits();

    glmk::InitGrid(VSFlexGrid1, 1, 4);
    const struct {
        const char *caption;
        int width;
        ui::Align align;
    } columns[] = {{"id", 0, ui::Align::Center},
                   {"仓库编号", 2000, ui::Align::Left},
                   {"仓库名称", 2000, ui::Align::Right},
                   {"库存数量", 2000, ui::Align::Right}};
    for (int c = 0; c < 4; ++c) {
        VSFlexGrid1->setTextMatrix(0, c, QString::fromUtf8(columns[c].caption));
        VSFlexGrid1->setColWidth(c, columns[c].width);
        VSFlexGrid1->setColAlignment(c, columns[c].align);
        VSFlexGrid1->setFixedAlignment(c, ui::Align::Center);
    }

    applyLayoutCaptions();
    // Each adding mode sets txtlbTag before it calls NextGoodsCode, because the code is derived
    // from that key. Without a selected node in the list, an "Add" starts with no category, and
    // checkEntries then demands one.
    if (Editbz == QLatin1String("Add")) {
        if (list && list->TreeView1->currentItem()) {
            txtlb->setText(list->TreeView1->currentItem()->text(0));
            txtlbTag = list->selectedKey();
        }
        NextGoodsCode();
    } else if (Editbz == QLatin1String("NewAdd")) {
        txtlb->setText(newAddCategoryText);
        txtlbTag = newAddCategoryKey;
        NextGoodsCode();
    } else if (Editbz == QLatin1String("Edit")) {
        loadRecord();
    }
    SSTab1->setCurrentIndex(0);
}

// Lets the labels follow the column names stored for the goods list. A failed query or a null name
// leaves the built-in caption. The keys are compared without regard to case, so a row SPMC named
// 品名 turns lblspmc into "品名：".
void frmjbxx_spgl_editsp::applyLayoutCaptions()
{
    auto r = glmk::ExecSql(QStringLiteral("SELECT ColsSign, ColName FROM GridSet WHERE FormName=? AND GridName=?"),
                           {QStringLiteral("frmjbxx_spgl"), QStringLiteral("VSFlexGrid1")});
    if (!r.ok())
        return;
    for (r->moveFirst(); !r->eof(); r->moveNext()) {
        if (r->isNull(QStringLiteral("ColName")))
            continue;
        const QString key = r->text(QStringLiteral("ColsSign"));
        // An entry in kLabelKeys must name a label held in labels_, since the pointer found is
        // used without a test.
        for (const auto &[k, name] : kLabelKeys)
            if (key.compare(QLatin1String(k), Qt::CaseInsensitive) == 0)
                labels_.value(QString::fromLatin1(name))
                    ->setText(r->text(QStringLiteral("ColName")) + QStringLiteral("："));
    }
}

void frmjbxx_spgl_editsp::loadRecord()
{
    // Failure and a missing record both disable OK, so the empty boxes cannot be saved over a
    // goods.
    const goods::GoodsLoad load = goods::loadGoods(spid);
    // A goods that cannot be loaded cannot be saved: the boxes never held it.
    if (load.kind == goods::GoodsLoad::Failed) {
        cmdqd->setEnabled(false);
        ui::warn(this, glmk::QueryFailureMessage(windowTitle(), load.error));
        return;
    }
    if (load.kind == goods::GoodsLoad::Missing) {
        cmdqd->setEnabled(false);
        ui::info(this, QStringLiteral("该商品已被网络上其他用户删除！"));
        return;
    }
    const db::Recordset &g = load.goods;
    auto has = [&g](const char *c) { return !g.isNull(QString::fromLatin1(c)); };
    auto text = [&g](const char *c) { return g.text(QString::fromLatin1(c)); };
    // A null column leaves its box untouched, which on this first load means blank.
    auto fill = [&](QLineEdit *box, const char *c) {
        if (has(c))
            glmk::SetStoredText(box, text(c));
    };
    // The name first: it computes the initials, which the stored ones replace.
    fill(txtspbh, "spbh");
    fill(txtspmc, "spmc");
    if (has("lbkey"))
        txtlbTag = text("lbkey");
    fill(txtlb, "ntext");
    fill(txtpysz, "pysz");
    fill(cmbspdw->lineEdit(), "spdw");
    fill(txtggxh, "ggxh");
    fill(txttm, "tm");
    fill(txtsb, "sb");
    fill(txtbz, "bz");
    auto number = [&](QLineEdit *box, const char *c, bool amount) {
        if (has(c)) {
            const double v = g.number(QString::fromLatin1(c));
            box->setText(amount ? fmt::amount(v) : fmt::quantity(v));
        }
    };
    number(txtzsl, "dqsl", false);
    number(txtsxbj, "sxbj", false);
    number(txtxxbj, "xxbj", false);
    fill(Text1, "fjsx1");
    fill(Text2, "fjsx2");
    fill(Text3, "fjsx3");
    fill(Text4, "fjsx4");
    number(txtfljg_kh, "fljg_kh", true);
    number(txtfljg_gys, "fljg_gys", true);
    // Taken after the boxes are filled, as the exact text shown. leftAsShown compares against it,
    // so a figure nobody touched is not sent back in its displayed form. A null column is
    // remembered as blank text.
    for (const QLineEdit *box : {txtsxbj, txtxxbj, txtfljg_kh, txtfljg_gys})
        shownNumbers_[box] = box->text();
    // Any value other than 1 counts as still in use.
    chkty->setChecked(g.integer(QStringLiteral("tybz")) == 1);

    const db::Recordset &p = load.prices;
    // Without a price row the price boxes stay blank and nothing is remembered for them, so
    // leftAsShown is false and the save sends all eight prices.
    if (p.isOpen() && !p.eof()) {
        // The boxes are matched to goods::kPriceColumns by position alone. Reordering or extending
        // that list needs the same change here, or prices land in the wrong boxes.
        QLineEdit *boxes[] = {txtysjj, txtpfjj, txthyjj, txtzjjj, txtyssj, txtpfsj, txthysj, txtzjsj};
        for (size_t i = 0; i < goods::kPriceColumns.size(); ++i) {
            const QString c = QString::fromLatin1(goods::kPriceColumns[i]);
            if (!p.isNull(c))
                boxes[i]->setText(fmt::amount(p.number(c)));
            shownNumbers_[boxes[i]] = boxes[i]->text();
        }
    }
    zcx_kcslwgfz();
}

void frmjbxx_spgl_editsp::NextGoodsCode()
{
    // With no code to offer, the box keeps what it holds and the user can type one.
    if (const std::optional<QString> code = goods::nextGoodsCode(txtlbTag))
        txtspbh->setText(*code);
}

void frmjbxx_spgl_editsp::zcx_kcslwgfz()
{
    // Cuts the grid down to its heading first, so a failed query or a goods without stock shows an
    // empty grid.
    VSFlexGrid1->setRows(1);
    const auto rows = goods::stockRows(spid);
    if (!rows || rows->empty())
        return;
    // The heading is row 0 and data starts at 1: three warehouses make four rows.
    VSFlexGrid1->setRows(1 + int(rows->size()));
    int r = 1;
    for (const goods::StockRow &s : *rows) {
        VSFlexGrid1->setTextMatrix(r, 0, QString::number(s.warehouseId));
        // An invalid QVariant becomes a blank cell, so a missing quantity is not shown as 0.
        VSFlexGrid1->setTextMatrix(r, 1, s.code.isValid() ? s.code.toString() : QString());
        VSFlexGrid1->setTextMatrix(r, 2, s.name.isValid() ? s.name.toString() : QString());
        VSFlexGrid1->setTextMatrix(r, 3, s.quantity.isValid() ? fmt::quantity(s.quantity.toDouble()) : QString());
        ++r;
    }
    // Row 1 is certain to exist here, as the empty case has returned above.
    VSFlexGrid1->select(1, 0);
}

bool frmjbxx_spgl_editsp::checkEntries()
{
    const struct {
        QString text;
        const char *notice;
        QWidget *focus;
    } required[] = {{txtspmc->text(), "请填写商品名称！", txtspmc},
                    {txtspbh->text(), "请填写商品编号！", txtspbh},
                    {txtpysz->text(), "请填写拼音首字！", txtpysz},
                    {txtlb->text(), "请选择商品类别！", nullptr},
                    {cmbspdw->currentText(), "请选择商品单位！", nullptr}};
    // The table's order is the order of the notices, and only the first gap is reported. Entries
    // of blanks count as empty. A null focus gives the notice without moving the cursor, as for
    // category and unit.
    for (const auto &r : required) {
        if (!r.text.trimmed().isEmpty())
            continue;
        ui::info(this, QString::fromUtf8(r.notice));
        if (r.focus)
            focusField(r.focus);
        return false;
    }
    // A number box that holds no number takes 0, as the user then sees.
    for (QLineEdit *box : {txtsxbj, txtxxbj, txtyssj, txtpfsj, txthysj, txtzjsj, txtysjj, txtpfjj, txthyjj, txtzjjj}) {
        double v = 0;
        if (!readNumber(box, &v))
            box->setText(QStringLiteral("0"));
    }
    return true;
}

goods::GoodsValues frmjbxx_spgl_editsp::collectValues() const
{
    goods::GoodsValues v;
    const std::pair<const char *, QString> texts[] = {{"spmc", txtspmc->text()},
                                                      {"spbh", txtspbh->text()},
                                                      {"ggxh", txtggxh->text()},
                                                      {"pysz", txtpysz->text()},
                                                      {"spdw", cmbspdw->currentText()},
                                                      {"tm", txttm->text()},
                                                      {"sb", txtsb->text()},
                                                      {"bz", txtbz->text()},
                                                      {"fjsx1", Text1->text()},
                                                      {"fjsx2", Text2->text()},
                                                      {"fjsx3", Text3->text()},
                                                      {"fjsx4", Text4->text()}};
    for (const auto &[column, text] : texts)
        v.texts[QString::fromLatin1(column)] = text.trimmed();
    // The category goes by its key; the name in txtlb is not saved from here.
    v.texts[QStringLiteral("lbkey")] = txtlbTag;
    // An untouched figure is not assigned, so its field in GoodsValues keeps its initial state.
    if (!leftAsShown(txtsxbj))
        v.sxbj = numberOf(txtsxbj);
    if (!leftAsShown(txtxxbj))
        v.xxbj = numberOf(txtxxbj);
    double rebate = 0;
    // `rebate` is shared by both fields, which is sound because readNumber must succeed before it
    // is used: a blank second box cannot take over the first one's figure.
    if (!leftAsShown(txtfljg_kh) && readNumber(txtfljg_kh, &rebate))
        v.fljg_kh = rebate;
    if (!leftAsShown(txtfljg_gys) && readNumber(txtfljg_gys, &rebate))
        v.fljg_gys = rebate;
    v.disabled = chkty->isChecked();
    const std::pair<const char *, QLineEdit *> prices[] = {{"yssj", txtyssj}, {"pfsj", txtpfsj}, {"hysj", txthysj},
                                                           {"zjsj", txtzjsj}, {"ysjj", txtysjj}, {"pfjj", txtpfjj},
                                                           {"hyjj", txthyjj}, {"zjjj", txtzjjj}};
    // Only changed prices enter the map. If all eight were loaded with figures and the user turns
    // yssj from 10 into 12, the map holds yssj = 12 alone. An add sends all eight.
    for (const auto &[column, box] : prices) {
        if (leftAsShown(box))
            continue;
        v.prices[QString::fromLatin1(column)] = numberOf(box);
    }
    return v;
}

// Compares text, not value: 5.00 retyped as 5 counts as changed. Outside "Edit" the answer is
// false, so an add sends its figures in full.
bool frmjbxx_spgl_editsp::leftAsShown(const QLineEdit *box) const
{
    auto shown = shownNumbers_.find(box);
    return Editbz == QLatin1String("Edit") && shown != shownNumbers_.end() && shown->second == box->text();
}

void frmjbxx_spgl_editsp::cmdqd_Click()
{
    // checkEntries comes before collectValues because it puts 0 into the empty number boxes, which
    // are then read.
    if (!cmdqd->isEnabled() || !checkEntries())
        return;
    const bool adding = Editbz == QLatin1String("Add") || Editbz == QLatin1String("NewAdd");
    if (!adding && Editbz != QLatin1String("Edit"))
        return;
    const goods::GoodsValues values = collectValues();
    const goods::GoodsSave saved = adding ? goods::insertGoods(values) : goods::updateGoods(spid, values);
    // A refusal and a failure both return with the window open and the entries kept; only a saved
    // record goes on to update the list.
    switch (saved.kind) {
    case goods::GoodsSave::Refused:
        ui::info(this, saved.message);
        if (saved.focus == goods::GoodsSave::Focus::Code)
            focusField(txtspbh);
        return;
    case goods::GoodsSave::Failed:
        ui::warn(this, QStringLiteral("保存失败：") + saved.message);
        return;
    case goods::GoodsSave::Saved:
        break;
    }
    if (adding)
        afterAdded(saved.id);
    else
        afterEdited();
}

void frmjbxx_spgl_editsp::afterAdded(qint64 id)
{
    spid = id;
    // The list shows the new goods when it shows its category; its average
    // sale price, which the documents keep, shows once the list is filled again.
    if (Editbz == QLatin1String("Add") && list && txtlbTag == list->selectedKey()) {
        if (const auto row = goods::goodsListRow(id)) {
            list->appendRecord(*row, {QStringLiteral("pjsj")});
            list->VSFlexGrid1->select(list->VSFlexGrid1->rows() - 1, 0);
        }
    }
    // Yes keeps the window in its adding mode, so the next OK inserts another record. No closes it
    // as accepted.
    if (ui::msgBox(this, QStringLiteral("添加商品成功,是否继续添加？"), ui::Buttons::YesNo) == ui::Answer::Yes)
        clearForNext();
    else
        accept();
}

void frmjbxx_spgl_editsp::afterEdited()
{
    if (list && list->VSFlexGrid1->rows() > 1) {
        // The editor was opened modally on the list's current row, so that row is still the edited
        // one. Its number is kept because it is needed again for the selection after the rewrite.
        const int row = list->VSFlexGrid1->row();
        // Stock and prices the documents keep stay in the row as it showed them.
        if (const auto stored = goods::goodsListRow(spid))
            list->rewriteRow(row, *stored, {QStringLiteral("dqsl"), QStringLiteral("pjjj"), QStringLiteral("pjsj")});
        // Selects the row even when the stored record could not be read back and the row was left
        // as it was.
        list->VSFlexGrid1->select(row, 0);
    }
    ui::info(this, QStringLiteral("修改成功！"));
    accept();
}

void frmjbxx_spgl_editsp::clearForNext()
{
    // Category and the disabled mark are not cleared and carry over to the next goods. txtpysz
    // comes after txtspmc in the list, because a change of the name computes the initials again.
    for (QLineEdit *box : {txtspbh, txtspmc, txtggxh, txtbz,   txttm,   txtsb,      txtpysz,    txtyssj,
                           txtpfsj, txthysj, txtzjsj, txtysjj, txtpfjj, txthyjj,    txtzjjj,    txtsxbj,
                           txtxxbj, Text1,   Text2,   Text3,   Text4,   txtfljg_kh, txtfljg_gys})
        box->clear();
    cmbspdw->setCurrentIndex(-1);
    // A typed unit may leave the index at -1 already. Setting -1 then changes nothing, so the text
    // has to be emptied separately.
    cmbspdw->setEditText(QString());
    // Comes after the clearing, which would otherwise wipe the new code, and uses the category
    // that was kept.
    NextGoodsCode();
    focusField(txtspmc);
}

void frmjbxx_spgl_editsp::cmdtc_Click()
{
    reject();
}
