#include "masterdata/Accounts.h"

#include "masterdata/References.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"
#include "shared/input/StoredFigure.h"
#include "shared/Format.h"
#include "shared/Glmk.h"
#include "shared/LoginState.h"
#include "shared/input/InputHelpers.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

namespace masterdata
{

bool readAmountText(const QString &text, double *value)
{
    static const QRegularExpression number(QStringLiteral("^-?[0-9,]*(\\.[0-9]*)?$"));
    if (!number.match(text).hasMatch() || !text.contains(QRegularExpression(QStringLiteral("[0-9]"))))
        return false;
    bool ok = false;
    const double v = QString(text).remove(QLatin1Char(',')).toDouble(&ok);
    if (ok && value)
        *value = v;
    return ok;
}

bool cashBalanceLocked()
{
    if (loginState().GoLiveFlag != 0)
        return true;
    auto r = glmk::ExecSql(QStringLiteral("SELECT qybz FROM xtglb ORDER BY id LIMIT 1"));
    // Unknown counts as live: an opening amount must not be rewritten by chance.
    return !r.ok() || (!r->eof() && r->integer(QStringLiteral("qybz")) != 0);
}

static bool isCashName(const QString &name)
{
    return name.trimmed() == QString::fromUtf8(kCashAccountName);
}

} // namespace masterdata

using namespace masterdata;

namespace
{
const QString kYhye = QStringLiteral("yhye");

listframe::EditorConfig accountEditorConfig()
{
    const QString yhbh = QStringLiteral("yhbh"), yhmc = QStringLiteral("yhmc"), yhzh = QStringLiteral("yhzh"),
                  bz = QStringLiteral("bz");
    listframe::EditorConfig c;
    c.table = QStringLiteral("yhzhb");
    c.listForm = QStringLiteral("frmjbxx_qtgl_yhzhgl");
    c.caption = QStringLiteral("银行账户管理_编辑");
    c.okCaption = QStringLiteral("确定(&O)");
    c.exitCaption = QStringLiteral("退出(&X)");
    c.codeColumn = yhbh;
    c.nameColumn = yhmc;
    c.codePrefix = QStringLiteral("YH");
    c.codeDigits = 2;
    c.fields = {{yhbh, QStringLiteral("银行编号："), 50, true},
                {yhmc, QStringLiteral("银行名称："), 50, true},
                {yhzh, QStringLiteral("银行账号："), 50},
                {kYhye, QStringLiteral("银行余额："), 15, false, false, true},
                {bz, QStringLiteral("备    注："), 255}};
    c.rows = {{yhbh, yhmc}, {yhzh, kYhye}, {bz}};
    c.tabOrder = {yhmc, yhzh, kYhye, bz, QStringLiteral("cmdqd"), QStringLiteral("cmdtc"), yhbh};
    // Left and Right walk code, name, number, remark; the balance box is
    // never a target.
    c.arrows = {{yhbh, {bz, yhzh, bz, yhmc}},
                {yhmc, {bz, bz, yhbh, yhzh}},
                {yhzh, {yhbh, bz, yhmc, bz}},
                {bz, {yhzh, yhbh, yhzh, yhbh}}};
    c.texts = {QStringLiteral("银行编号不允许为空！"),           QStringLiteral("银行名称不允许为空！"),
               QStringLiteral("银行编号已存在，请重新输入！"),   QStringLiteral("银行名称已存在，请重新输入！"),
               QStringLiteral("该账户已被网络上其他用户删除！"), QStringLiteral("该银行已被其他用户删除！")};
    return c;
}
} // namespace

frmjbxx_qtgl_yhzhgl_edit::frmjbxx_qtgl_yhzhgl_edit(QWidget *parent)
    : EditorFrame(accountEditorConfig(), parent), txtyhbh(box(QStringLiteral("yhbh"))),
      txtyhmc(box(QStringLiteral("yhmc"))), txtyhzh(box(QStringLiteral("yhzh"))), txtyhye(box(kYhye)),
      txtbz(box(QStringLiteral("bz")))
{
    setObjectName(QStringLiteral("frmjbxx_qtgl_yhzhgl_edit"));
    // The balance box filters no keys: any text goes in as typed, and only a
    // number is shown in the amount format once the box is left. Its width
    // is that of the amounts it shows, which may be longer than what can be
    // typed.
    const int typedLength = txtyhye->maxLength();
    txtyhye->setMaxLength(32767);
    glmk::FitAmounts(txtyhye);
    txtyhye->setMaxLength(typedLength);
    txtyhye->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtyhye->setText(QStringLiteral("0"));
    connect(txtyhye, &QLineEdit::editingFinished, this, [this] { formatBalance(); });
    openBalance(false);
}

void frmjbxx_qtgl_yhzhgl_edit::formatBalance()
{
    const QString typed = txtyhye->text();
    double amount = 0;
    if (!readAmountText(typed, &amount) || !fmt::amountHeldWhole(amount))
        return;
    const QString shown = fmt::amount(fmt::roundAmount(amount));
    // Unchanged, a stored balance keeps the figure it was shown with; the
    // format may be longer than what can be typed, and shows whole.
    if (shown != typed)
        glmk::SetStoredText(txtyhye, shown);
}

bool frmjbxx_qtgl_yhzhgl_edit::balanceTyped() const
{
    return txtyhye->isEnabled() && (isAdding() || cash_) && !glmk::ShowsStoredFigure(txtyhye);
}

void frmjbxx_qtgl_yhzhgl_edit::openBalance(bool open)
{
    // Open, the box takes an opening amount; closed, it only shows the balance.
    label(kYhye)->setText(open ? QStringLiteral("期初金额：") : QStringLiteral("银行余额："));
    txtyhye->setEnabled(open);
    QPalette p = txtyhye->palette();
    p.setColor(QPalette::Base, ui::fromVbColor(open ? 0x80000005u : 0x80000018u));
    txtyhye->setPalette(p);
}

QString frmjbxx_qtgl_yhzhgl_edit::displayText(const QString &column, const db::Recordset &rs) const
{
    return column == kYhye ? fmt::amount(rs.number(kYhye)) : EditorFrame::displayText(column, rs);
}

void frmjbxx_qtgl_yhzhgl_edit::prepareNew()
{
    openBalance(true);
    txtyhye->setText(fmt::amount(0));
}

void frmjbxx_qtgl_yhzhgl_edit::showRecord(const db::Recordset &rs)
{
    cash_ = isCashName(rs.text(QStringLiteral("yhmc")));
    if (!cash_)
        return;
    // Left as shown, the opening amount keeps the digits it was stored with.
    glmk::ShowStoredAmount(txtyhye, rs.number(kYhye));
    txtyhbh->setEnabled(false);
    txtyhmc->setEnabled(false);
    txtyhzh->setEnabled(false);
    openBalance(!cashBalanceLocked());
}

frmjbxx_qtgl_yhzhgl_edit::Refusal frmjbxx_qtgl_yhzhgl_edit::ownRefusal(db::Connection &conn)
{
    if (Refusal cash = cashNameRefusal(conn); !cash.notice.isEmpty())
        return cash;
    // An opening amount that is no number the balance holds would store 0
    // (or leave the cash account's balance as it was) under "添加成功" or
    // "修改成功", while the box shows what was typed. Nothing is stored.
    const QString typed = txtyhye->text();
    double amount = 0;
    if (balanceTyped() && !typed.isEmpty() && (!readAmountText(typed, &amount) || !fmt::amountHeldWhole(amount)))
        return {QStringLiteral("“%1”不是数字，请重新输入！").arg(typed.left(40)), kYhye};
    return {};
}

frmjbxx_qtgl_yhzhgl_edit::Refusal frmjbxx_qtgl_yhzhgl_edit::cashNameRefusal(db::Connection &conn)
{
    if (!isCashName(trimmed(QStringLiteral("yhmc"))))
        return {};
    const qint64 self = isEditing() ? yhid : 0;
    const qint64 cashId = loginState().CashAccountId;
    // The stored rows decide as well, so a second "现金" cannot appear while
    // the login state holds no cash-account id.
    const bool another = (cashId != 0 && self != cashId) ||
                         conn.scalar(QStringLiteral("SELECT 1 FROM yhzhb WHERE trim(yhmc)=? AND id<>?"),
                                     {QString::fromUtf8(kCashAccountName), self})
                             .isValid();
    if (!another)
        return {};
    return {QStringLiteral("现金为系统默认，不能保存！"), QStringLiteral("yhmc")};
}

QVariantMap frmjbxx_qtgl_yhzhgl_edit::valuesToWrite() const
{
    QVariantMap values = EditorFrame::valuesToWrite();
    values.remove(kYhye);
    if (cash_) {
        // The cash account keeps its code, name and number.
        values.remove(QStringLiteral("yhbh"));
        values.remove(QStringLiteral("yhmc"));
        values.remove(QStringLiteral("yhzh"));
    }
    // Only an opening amount is written: a new account's, or the cash
    // account's before go-live. A balance that postings move is never
    // written back from what the box showed.
    double amount = 0;
    if (balanceTyped() && readAmountText(txtyhye->text(), &amount))
        values.insert(kYhye, fmt::roundAmount(amount));
    return values;
}

void frmjbxx_qtgl_yhzhgl_edit::afterAdded(qint64 id)
{
    listframe::showSavedRecord(list, QStringLiteral("yhzhb"), id, true);
}

void frmjbxx_qtgl_yhzhgl_edit::afterEdited()
{
    listframe::showSavedRecord(list, QStringLiteral("yhzhb"), yhid, false);
}

frmjbxx_qtgl_yhzhgl::frmjbxx_qtgl_yhzhgl(QWidget *parent)
    : ListFrame({QStringLiteral("frmjbxx_qtgl_yhzhgl"), QStringLiteral("银行账户管理"),
                 QStringLiteral("路径：基本信息\\银行账户"), QStringLiteral("新增账户(&A)"),
                 QStringLiteral("修改账户(&E)"), QStringLiteral("删除账户(&D)"), 12,
                 QStringLiteral("SELECT * FROM yhzhb"), QStringLiteral("银行账户查询")},
                parent)
{
}

listframe::CellFormat frmjbxx_qtgl_yhzhgl::cellFormat(const QString &key, const db::Recordset &rs) const
{
    if (key == kYhye && rs.hasField(kYhye))
        return listframe::fieldNumber(rs, kYhye, &fmt::amount);
    return ListFrame::cellFormat(key, rs);
}

void frmjbxx_qtgl_yhzhgl::openEditor(listframe::EditorMode mode, qint64 id)
{
    frmjbxx_qtgl_yhzhgl_edit editor(this);
    listframe::showFromList(editor, this, mode, id,
                            mode == listframe::EditorMode::Add ? QStringLiteral("银行账户－新增")
                                                               : QStringLiteral("银行账户－修改"));
}

bool frmjbxx_qtgl_yhzhgl::allowModify(int row)
{
    const int nameCol = keyColumn(QStringLiteral("yhmc"));
    if (nameCol < 0 || VSFlexGrid1->textMatrix(row, nameCol) != QString::fromUtf8(kCashAccountName))
        return true;
    // The cash account opens only while no document of these names it. A
    // login without a cash-account id asks by the row's own id, as 0 means
    // "no account" in the documents.
    qint64 cashId = loginState().CashAccountId;
    if (cashId == 0 && !currentId(&cashId))
        return false;
    const auto use = listframe::checkReferences(cashAccountUseChecks(), cashId);
    if (use.kind == listframe::CheckOutcome::Free)
        return true;
    if (use.kind == listframe::CheckOutcome::Failed)
        ui::warn(this, glmk::QueryFailureMessage(windowTitle(), use.message));
    else
        ui::info(this, use.message);
    return false;
}

bool frmjbxx_qtgl_yhzhgl::allowDelete(qint64 id)
{
    // Known by the stored name, not by what the grid shows.
    auto r = glmk::ExecSql(QStringLiteral("SELECT yhmc FROM yhzhb WHERE id=?"), {id});
    if (!r.ok()) {
        ui::warn(this, glmk::QueryFailureMessage(windowTitle(), r.error()));
        return false;
    }
    if (!r->eof() && isCashName(r->text(QStringLiteral("yhmc")))) {
        ui::info(this, QStringLiteral("现金账户无法删除！"));
        return false;
    }
    return true;
}

listframe::DeleteRules frmjbxx_qtgl_yhzhgl::deleteRules() const
{
    return {QStringLiteral("确认删除该银行账户吗？"), {}, accountDeletePlan()};
}
