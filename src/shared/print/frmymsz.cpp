/*
 * Edits the stored print settings of one window's grid in a modal dialog and writes them back in
 * one save. The caller sets FormName and GridName before showing it; showEvent then runs
 * Form_Load, which fills the column grid, the title controls and the switches from the layout
 * store. OK gathers the controls again and passes them to savePageSettings, and bz tells the
 * caller afterwards whether that succeeded. Loading and saving both go through switches(), so they
 * share one pairing of element keys and check boxes.
 */
#include "shared/print/frmymsz.h"

#include "platform/grid/FlexGrid.h"
#include "platform/ui/Dialogs.h"
#include "shared/LoginState.h"
#include "shared/grid/GridLayout.h"
#include "shared/print/LayoutStore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace print
{
namespace
{
// A stored font or size that is not in these lists finds no entry in Form_Load, so its box stays
// blank and a save passes that value as unset.
const QStringList kFonts = {QStringLiteral("宋体"), QStringLiteral("隶书"), QStringLiteral("楷体_GB2312")};
const int kSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

QCheckBox *check(QWidget *parent, const char *name, const QString &caption)
{
    auto *c = new QCheckBox(caption, parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}
} // namespace

frmymsz::frmymsz(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmymsz"));
    setWindowTitle(QStringLiteral("页面设置"));
    setModal(true);

    VSFlexGrid1 = new ui::FlexGrid(this);
    VSFlexGrid1->setObjectName(QStringLiteral("VSFlexGrid1"));
    Check5 = check(this, "Check5", QStringLiteral("恢复默认"));
    txtbtnr = new QLineEdit(this);
    txtbtnr->setObjectName(QStringLiteral("txtbtnr"));
    cmbztmc = new QComboBox(this);
    cmbztmc->setObjectName(QStringLiteral("cmbztmc"));
    cmbztdx = new QComboBox(this);
    cmbztdx->setObjectName(QStringLiteral("cmbztdx"));
    chkct = check(this, "chkct", QString());
    chkzdr = check(this, "chkzdr", QStringLiteral("显示制单人"));
    chkjbr = check(this, "chkjbr", QStringLiteral("显示经办人"));
    chkdwqz = check(this, "chkdwqz", QStringLiteral("显示收货单位(签字)"));
    chkym = check(this, "chkym", QStringLiteral("显示页码"));
    chkwgx = check(this, "chkwgx", QStringLiteral("显示网格线"));
    chkywx2 = check(this, "chkywx2", QStringLiteral("显示页尾线2"));
    // Stays out of the layout below but remains in switches(), so its stored value is loaded and
    // written back unchanged.
    chkywx2->hide();
    Command1 = new QPushButton(QStringLiteral("确定(&O)"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("取消(&X)"), this);
    Command2->setObjectName(QStringLiteral("Command2"));

    auto *columns = new QGroupBox(QStringLiteral("显示列"), this);
    auto *left = new QVBoxLayout(columns);
    left->addWidget(VSFlexGrid1, 1);
    left->addWidget(Check5);

    auto *format = new QGroupBox(QStringLiteral("格式设置"), this);
    auto *right = new QVBoxLayout(format);
    auto *title = new QGroupBox(QStringLiteral("标题"), format);
    auto *titleForm = new QFormLayout(title);
    titleForm->addRow(QStringLiteral("标题内容："), txtbtnr);
    titleForm->addRow(QStringLiteral("字体名称："), cmbztmc);
    titleForm->addRow(QStringLiteral("字体大小："), cmbztdx);
    titleForm->addRow(QStringLiteral("粗体："), chkct);
    right->addWidget(title);
    for (QCheckBox *c : {chkzdr, chkjbr, chkdwqz, chkym, chkwgx})
        right->addWidget(c);
    right->addStretch();

    auto *body = new QHBoxLayout;
    body->addWidget(columns, 3);
    body->addWidget(format, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto *box = new QVBoxLayout(this);
    box->addLayout(body, 1);
    box->addLayout(buttons);
    resize(640, 420);

    // clicked is not emitted by setChecked, so the reset of Check5 in Form_Load does not refill
    // the grid a second time.
    connect(Check5, &QCheckBox::clicked, this, [this] { Check5_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

std::vector<std::pair<QString, QCheckBox *>> frmymsz::switches() const
{
    return {{QStringLiteral("PageFooter_field1"), chkzdr},  {QStringLiteral("PageFooter_field2"), chkjbr},
            {QStringLiteral("PageFooter_field3"), chkdwqz}, {QStringLiteral("PageFooter_field4"), chkym},
            {QStringLiteral("Detail_GridLine"), chkwgx},    {QStringLiteral("PageFooter_prtline2"), chkywx2}};
}

void frmymsz::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored; reloading then would throw away unsaved edits.
    if (!event->spontaneous())
        Form_Load();
}

void frmymsz::Form_Load()
{
    // Only a save in this showing may report a change.
    bz = 0;
    Check5->setChecked(false);
    // The layouts of a closed year stay as they are.
    Command1->setEnabled(loginState().isWritable());

    ui::FlexGrid *g = VSFlexGrid1;
    glmk::InitGrid(g, 1, 4);
    g->setEditable(true);
    g->setSortOnHeaderClick(false);
    g->setColCheckBox(ColPrint, true);
    g->setColEditable(ColNo, false);
    g->setColEditable(ColName, false);
    const QString captions[] = {QStringLiteral("列号"), QStringLiteral("列名"), QStringLiteral("列宽"),
                                QStringLiteral("是否打印")};
    // ColNo gets width 0 but still carries the column number that Command1_Click reads back to
    // identify each row.
    const int widths[] = {0, 1500, 1200, 800};
    const ui::Align aligns[] = {ui::Align::Center, ui::Align::Left, ui::Align::Right, ui::Align::Center};
    for (int c = 0; c < 4; ++c) {
        g->setTextMatrix(0, c, captions[c]);
        g->setColWidth(c, widths[c]);
        g->setColAlignment(c, aligns[c]);
        if (c <= ColWidth)
            g->setFixedAlignment(c, ui::Align::Center);
    }
    fillColumns(false, false);
    if (g->rows() > 1)
        g->select(1, ColNo);

    cmbztmc->clear();
    cmbztmc->addItems(kFonts);
    cmbztdx->clear();
    for (int s : kSizes)
        cmbztdx->addItem(QString::number(s));
    // Filling an empty combo box selects its first entry. Clearing the selection keeps a layout
    // without a title element from showing, and then saving, a font nobody chose.
    cmbztmc->setCurrentIndex(-1);
    cmbztdx->setCurrentIndex(-1);

    const PageSettingsElements elements = readPageSettingsElements(FormName);
    if (elements.title) {
        txtbtnr->setText(elements.title->text);
        // An unset font name searches for an empty text, which matches no entry and gives -1, a
        // blank box.
        cmbztmc->setCurrentIndex(cmbztmc->findText(elements.title->fontName.value_or(QString())));
        cmbztdx->setCurrentIndex(
            elements.title->fontSize ? cmbztdx->findText(QString::number(*elements.title->fontSize)) : -1);
        chkct->setChecked(elements.title->bold);
    }
    for (const auto &[key, box] : switches()) {
        auto it = elements.switches.find(key);
        if (it != elements.switches.end())
            box->setChecked(it.value());
    }
}

// Rebuilds the rows from the layout store, so widths and check marks edited since the last fill
// are lost.
void frmymsz::fillColumns(bool defaults, bool withRowNumbers)
{
    ui::FlexGrid *g = VSFlexGrid1;
    // Cutting back to one row keeps the header and drops the data rows.
    g->setRows(1);
    for (const PrintColumnSetting &c : readPrintColumnSettings(FormName, GridName, defaults, withRowNumbers)) {
        const int r = g->rows();
        g->setRows(r + 1);
        g->setTextMatrix(r, ColNo, QString::number(c.cols));
        g->setTextMatrix(r, ColName, c.colName);
        g->setTextMatrix(r, ColWidth, c.width);
        // A setting with no stored print flag leaves its cell blank rather than unchecked;
        // Command1_Click relies on the difference.
        if (c.printed)
            g->setCellChecked(r, ColPrint, *c.printed);
    }
}

void frmymsz::Check5_Click()
{
    // Shows the shipped defaults (or the stored values again); OK saves them.
    fillColumns(Check5->isChecked(), true);
    if (VSFlexGrid1->rows() > 1)
        VSFlexGrid1->select(1, ColName);
}

void frmymsz::Command1_Click()
{
    // Form_Load already disables the button in this case, but this method is public and can be
    // called without it.
    if (!loginState().isWritable()) {
        ui::info(this, QStringLiteral("当前为已结转年度的数据，打印设置不能修改！"));
        return;
    }
    ui::FlexGrid *g = VSFlexGrid1;
    std::vector<PrintColumnSetting> columns;
    for (int r = 1; r < g->rows(); ++r) {
        bool isNumber = false;
        PrintColumnSetting c;
        // Rows whose first cell is not a whole number cannot be matched to a grid column and are
        // left out of the save.
        c.cols = g->textMatrix(r, ColNo).trimmed().toInt(&isNumber);
        if (!isNumber)
            continue;
        c.width = g->textMatrix(r, ColWidth);
        // Keeps three states apart: a blank cell leaves printed unset, otherwise it becomes true
        // or false from the check mark.
        const QString flag = g->textMatrix(r, ColPrint).trimmed();
        if (!flag.isEmpty())
            c.printed = g->cellChecked(r, ColPrint);
        columns.push_back(c);
    }
    TitleSetting title;
    title.text = txtbtnr->text();
    // With nothing selected the font name stays unset instead of becoming an empty name; the size
    // below is handled the same way.
    if (cmbztmc->currentIndex() >= 0)
        title.fontName = cmbztmc->currentText();
    if (cmbztdx->currentIndex() >= 0)
        title.fontSize = cmbztdx->currentText().toInt();
    title.bold = chkct->isChecked();
    Switches values;
    for (const auto &[key, box] : switches())
        values.emplace_back(key, box->isChecked());

    QString error;
    // On failure the dialog stays open with the edits in place and bz still 0, so the user can try
    // again or cancel.
    if (!savePageSettings(FormName, GridName, columns, title, values, &error)) {
        ui::warn(this, QStringLiteral("打印设置保存失败：") + error);
        return;
    }
    // Set before the dialog closes, because rpt_jbxx::show reads bz as soon as the modal call
    // returns.
    bz = -1;
    accept();
}

void frmymsz::Command2_Click()
{
    // Closing with Escape or the title bar does not pass through here; bz is then still the 0 set
    // by Form_Load.
    bz = 0;
    reject();
}

} // namespace print
