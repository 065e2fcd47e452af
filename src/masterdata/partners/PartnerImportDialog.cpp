/*
 * Builds the import window in code from two tables, one naming the boxes and their database
 * columns, the other their places, and runs the import the user sets up in it. The file and
 * category buttons fill their boxes, and the import button checks file, start row and category in
 * that order before turning the letters into an ImportColumns map. importPartners then does the
 * work behind a progress window, on values copied out of the widgets. Its outcome decides what
 * follows: success refreshes the partner list and closes the window, anything else leaves the
 * window open with its entries.
 */
#include "masterdata/partners/PartnerImportDialog.h"

#include "masterdata/partners/PartnerImport.h"
#include "masterdata/partners/PartnerList.h"
#include "pickers/frmxz_lb.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Progress.h"
#include "shared/LoginState.h"
#include "shared/input/InputHelpers.h"
#include "shared/input/StoredFigure.h"
#include "shell/WindowRegistry.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <vector>

namespace partners
{

namespace
{
// One row ties a box's object name to its caption and to the wldwb column it feeds. Creation,
// captions and the mapping at import all run from this table, so a new field needs a row here and
// a place in the layout.
struct ColumnBox {
    const char *box, *caption, *column; // caption: "%1" is the noun
};
// In the order each row's cells are read.
const ColumnBox kColumns[] = {
    {"txtdwbh", "%1编号：", "dwbh"},   {"txtdwmc", "%1名称：", "dwmc"},   {"txtpysz", "拼音首字：", "pysz"},
    {"txtdz", "地  址：", "dwdz"},     {"txtjhdz", "交货地址：", "jhdz"}, {"txtyb", "邮政编码：", "yb"},
    {"txtdh", "单位电话：", "dh"},     {"txtcz", "传  真：", "cz"},       {"txtwz", "公司网址：", "wz"},
    {"txtyx", "电子信箱：", "email"},  {"txtlxr", "联 系 人：", "lxr"},   {"txtlxrsj", "联系人手机：", "lxrsj"},
    {"txtsh", "税  号：", "sh"},       {"txtbz", "备  注：", "bz"},       {"txtkhyh", "开户银行：", "khyh"},
    {"txtyhzh", "银行账号：", "yhzh"}, {"Text1", "附加属性1：", "fjsx1"}, {"Text2", "附加属性2：", "fjsx2"},
    {"txtqkje", "欠款金额：", "qkje"},
};
// The boxes as the window shows them, four to a row after code and name.
const char *const kLayout[][4] = {{"txtdh", "txtpysz", "txtcz", "txtdz"},
                                  {"txtjhdz", "txtlxr", "txtlxrsj", "txtbz"},
                                  {"txtyb", "txtsh", "txtyx", "txtwz"},
                                  {"txtkhyh", "txtyhzh", "Text1", "Text2"},
                                  {"txtqkje", nullptr, nullptr, nullptr}};

// Looks at the ending alone and does not open the file. Both tests are needed: "a.xlsx" does not
// end in ".xls".
bool isWorkbookName(const QString &path)
{
    // In lower case, as the dialog offers them: BOOK.XLS is refused.
    return path.endsWith(QLatin1String(".xls")) || path.endsWith(QLatin1String(".xlsx"));
}
} // namespace

// Keeps a reference to the kind, which must outlive the window. The two shared kinds do, being
// function statics.
PartnerImportDialog::PartnerImportDialog(const PartnerKind &kind, QWidget *parent) : QDialog(parent), kind_(kind)
{
    setObjectName(kind_.importForm);
    setWindowTitle(kind_.w("%1数据导入"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    buildControls();
}

void PartnerImportDialog::buildControls()
{
    auto *frame = new QGroupBox(this);
    auto *grid = new QGridLayout(frame);
    auto named = [](QWidget *w, const char *name) {
        w->setObjectName(QLatin1String(name));
        return w;
    };
    // The column boxes first: the window opens at the code box, and Tab
    // comes back to it after the file box.
    for (const ColumnBox &c : kColumns) {
        auto *b = new QLineEdit(frame);
        named(b, c.box);
        // One character is all columnOfLetter takes, so sheet columns past Z cannot be mapped.
        b->setMaxLength(1);
        b->setFixedWidth(48);
        glmk::InputBehaviour::attach(b);
        columnBoxes_[QLatin1String(c.box)] = b;
    }
    txtwj = new QLineEdit(frame);
    named(txtwj, "txtwj");
    // Filled by the file button only, yet a Tab stop: its path can be read
    // and copied.
    glmk::MakeReadOnlyBox(txtwj);
    cmdxzwj = new QPushButton(QStringLiteral(">"), frame);
    named(cmdxzwj, "cmdxzwj");
    // Starting at 2 leaves out row 1 of the sheet unless the user asks for it.
    txtqsh = new QLineEdit(QStringLiteral("2"), frame);
    named(txtqsh, "txtqsh");
    txtqsh->setMaxLength(50);
    glmk::InputBehaviour::attach(txtqsh);
    glmk::FilterNumbers(txtqsh); // after the behaviour, whose text validator it replaces
    txtlb = new QLineEdit(frame);
    named(txtlb, "txtlb");
    txtlb->setMaxLength(50);
    // Only the picker fills it, so its name and key always come together.
    glmk::MakeDisplayBox(txtlb);
    cmdlb = new QPushButton(QStringLiteral(">"), frame);
    named(cmdlb, "cmdlb");
    for (QPushButton *b : {cmdxzwj, cmdlb})
        b->setFixedWidth(24);

    grid->addWidget(new QLabel(QStringLiteral("导入数据源文件（Excel）："), frame), 0, 0, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("数据起始行："), frame), 0, 6);
    grid->addWidget(txtqsh, 0, 7);
    auto *file = new QHBoxLayout;
    file->setSpacing(0);
    file->addWidget(txtwj);
    file->addWidget(cmdxzwj);
    grid->addLayout(file, 1, 0, 1, 8);

    // Finds a box's caption by name. The noun goes in where the text has "%1" ("%1编号：" reads
    // "供应商编号：" for suppliers); other captions come through unchanged.
    auto caption = [&](const QString &box) {
        for (const ColumnBox &c : kColumns)
            if (box == QLatin1String(c.box))
                return kind_.w(c.caption);
        return QString();
    };
    // Each of the four places in a row takes two grid columns, label then box: place 3 puts its
    // label in column 6 and its box in column 7.
    auto put = [&](const char *box, int row, int col) {
        grid->addWidget(new QLabel(caption(QLatin1String(box)), frame), row, col * 2);
        grid->addWidget(columnBox(QLatin1String(box)), row, col * 2 + 1);
    };
    put("txtdwbh", 2, 0);
    put("txtdwmc", 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("类 别："), frame), 2, 4);
    auto *category = new QHBoxLayout;
    category->setSpacing(0);
    category->addWidget(txtlb);
    category->addWidget(cmdlb);
    // Spans columns 5 to 7, the rest of the row beside code and name, since the category needs a
    // wider box than a letter does.
    grid->addLayout(category, 2, 5, 1, 3);
    // Grid rows 0 to 2 are taken by file, start row, code, name and category, so layout row r
    // lands in row 3 + r. The null entries after the balance are passed over.
    for (int r = 0; r < int(std::size(kLayout)); ++r)
        for (int c = 0; c < 4; ++c)
            if (kLayout[r][c])
                put(kLayout[r][c], 3 + r, c);

    auto *hint = new QLabel(QStringLiteral("提示：各文本框输入该属性对应的Excel的列，如A、B"), this);
    QPalette hp = hint->palette();
    hp.setColor(QPalette::WindowText, hint->palette().color(QPalette::Highlight));
    hint->setPalette(hp);
    cmdqd = new QPushButton(QStringLiteral("导 入(&I)"), this);
    named(cmdqd, "cmdqd");
    cmdtc = new QPushButton(QStringLiteral("退 出(&X)"), this);
    named(cmdtc, "cmdtc");
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(hint);
    bottom->addStretch();
    for (QPushButton *b : {cmdqd, cmdtc})
        bottom->addWidget(b);
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(frame);
    outer->addLayout(bottom);

    // Tab reads the column boxes as they stand, the balance last, then goes
    // back through the buttons and boxes above them.
    std::vector<QWidget *> order{columnBox(QStringLiteral("txtdwbh")), columnBox(QStringLiteral("txtdwmc"))};
    for (const auto &row : kLayout)
        for (const char *box : row)
            if (box)
                order.push_back(columnBox(QLatin1String(box)));
    order.insert(order.end(), {cmdtc, cmdqd, cmdlb, txtqsh, cmdxzwj, txtwj});
    // Each call puts the second widget right after the first, so the pairs must be linked from
    // front to back to form one chain.
    for (size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);

    connect(cmdxzwj, &QPushButton::clicked, this, &PartnerImportDialog::cmdxzwj_Click);
    connect(cmdlb, &QPushButton::clicked, this, &PartnerImportDialog::cmdlb_Click);
    connect(cmdqd, &QPushButton::clicked, this, &PartnerImportDialog::cmdqd_Click);
    connect(cmdtc, &QPushButton::clicked, this, &PartnerImportDialog::cmdtc_Click);
    // Comes last because the size hint covers only what the layouts already hold.
    setFixedSize(sizeHint());
}

// Null for an unknown name. The layout, the Tab order and the import use the result without a
// test, so every box named there must have a row in kColumns.
QLineEdit *PartnerImportDialog::columnBox(const QString &name) const
{
    auto it = columnBoxes_.find(name);
    return it == columnBoxes_.end() ? nullptr : it->second;
}

void PartnerImportDialog::cmdxzwj_Click()
{
    const QString path =
        ui::getOpenFileName(this, kind_.w("%1数据导入"), QString(), QStringLiteral("Excel 文件 (*.xls *.xlsx)"));
    if (path.isEmpty())
        return; // cancelled: the workbook chosen before stays
    // Shown before the check, so the refused name is visible behind the message. A refused file
    // then empties the box, dropping an earlier choice too, and the import button stops at its
    // first check.
    txtwj->setText(path);
    if (!isWorkbookName(path.trimmed())) {
        ui::info(this, QStringLiteral("选择了非法文件，请重新选择！"));
        txtwj->clear();
    }
}

void PartnerImportDialog::cmdlb_Click()
{
    if (!pickers::frmxz_lb::pick(this, kind_.pickerMode))
        return;
    // The picker leaves its choice in the login state, to be read as soon as it returns. The box
    // shows the text; the key goes in the "Tag" property, from which cmdqd_Click takes it.
    txtlb->setText(loginState().PickedCategoryText);
    txtlb->setProperty("Tag", loginState().PickedCategoryKey);
}

// The pointer turns null by itself if the list is destroyed. The window registered under the
// kind's list name then stands in, and the cast gives null when that is not a partner list.
PartnerList *PartnerImportDialog::listToRefresh() const
{
    if (list)
        return list;
    return qobject_cast<PartnerList *>(shell::WindowRegistry::instance().find(kind_.listForm));
}

void PartnerImportDialog::cmdqd_Click()
{
    if (txtwj->text().trimmed().isEmpty()) {
        ui::info(this, QStringLiteral("请正确选择导入的Excel文件！"));
        return;
    }
    const std::optional<int> firstRow = startRowOf(glmk::FigureIfAny(txtqsh));
    if (!firstRow) {
        ui::info(this, QStringLiteral("请正确输入数据起始行！"));
        return;
    }
    if (txtlb->text().trimmed().isEmpty()) {
        ui::info(this, kind_.w("请选择%1类别！"));
        return;
    }
    ImportColumns columns;
    // A box without a letter gives -1 and its field stays out of the map. "C" in txtdh stores
    // text["dh"] = 2, and "t" in txtqkje stores balance = 19. The balance is kept apart because it
    // is read as a number, not as text.
    for (const ColumnBox &c : kColumns) {
        const int col = columnOfLetter(columnBox(QLatin1String(c.box))->text());
        if (col < 0)
            continue;
        if (qstrcmp(c.column, "qkje") == 0)
            columns.balance = col;
        else
            columns.text[QLatin1String(c.column)] = col;
    }
    // Neither a second import nor leaving can be started from these buttons until the run is over.
    cmdqd->setEnabled(false);
    cmdtc->setEnabled(false);
    // Off the window's thread: a large workbook neither freezes the program
    // nor keeps the user from cancelling (which stores nothing).
    ImportOutcome o;
    // Widgets may be used only on the window's own thread, so their contents are copied here and
    // the work sees just the copies. It writes o by reference, and o is read after runWithSteps
    // has returned.
    const QString file = txtwj->text().trimmed();
    const QString category = txtlb->property("Tag").toString();
    const int first = *firstRow;
    ui::runWithSteps(this, kind_.w("正在导入%1，请稍候..."), [&](const ui::ProgressReport &report) {
        o = importPartners(kind_, file, first, category, columns, report.keepGoing, report.noCancel);
    });
    cmdqd->setEnabled(true);
    cmdtc->setEnabled(true);
    switch (o.kind) {
    case ImportOutcome::Cancelled:
        ui::info(this, kind_.w("导入已取消，没有导入任何%1。"));
        return;
    case ImportOutcome::Unreadable:
        ui::warn(this, QStringLiteral("导入失败：") + o.error);
        return;
    case ImportOutcome::NoCategory:
        ui::info(this, kind_.w("请选择%1类别！"));
        return;
    case ImportOutcome::Failed:
    case ImportOutcome::Refused:
        // One transaction: nothing of the workbook was stored.
        ui::warn(this, QStringLiteral("导入失败：") + o.error);
        return;
    case ImportOutcome::Done:
        break;
    }
    ui::info(this, QStringLiteral("导入完成！"));
    // The new partners show only after a refresh, as the import writes to the database and not to
    // the grid.
    if (PartnerList *l = listToRefresh())
        l->cmdsx_Click();
    accept();
}

void PartnerImportDialog::cmdtc_Click()
{
    reject();
}

} // namespace partners
