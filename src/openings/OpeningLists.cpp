/*
 * Builds the four opening-balance list windows on one frame. Each constructor hands OpeningList
 * one row query, which fills the grid and, with an id condition added, reads a single saved row
 * back for showSaved. openEditor passes the editor its list, the row id and the mode before
 * running it, so the editor can report back through the list pointer. Deleting goes the other way:
 * cmdsc_Click asks, runs the window's own removeRow through posting::onDataFile, and drops the
 * grid row only after that succeeds. loginSession carries the login's date, decimals and writable
 * state into those postings.
 */
#include "openings/OpeningLists.h"
#include "documents/core/DataFile.h"

#include "openings/OpeningEditors.h"
#include "platform/db/Recordset.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/Dialogs.h"
#include "shared/Format.h"
#include "shared/Glmk.h"
#include "shared/grid/GridLayout.h"
#include "shared/LoginState.h"

#include <QPushButton>

namespace openings {

namespace {

// Opening rows are entered, changed and deleted with right 14; the lists
// open with right 13 (the menu and the navigation screen test it).
constexpr int kEditRight = 14;

// The inner joins leave out an opening row whose warehouse, goods or category record is missing.
// The opening table must keep the alias q, because showSaved adds its condition on q.id to this
// text.
const QString kGoodsQuery = QStringLiteral(
    "SELECT q.*, l.ntext, l.ntext AS sslb, s.spbh, s.spmc, s.ggxh, s.spdw, c.ckbh, c.ckmc, q.qcsl * q.qcdj AS qchj "
    "FROM qckcb q INNER JOIN ckglb c ON q.ckid = c.id INNER JOIN spxxb s ON q.spid = s.id "
    "INNER JOIN spxxb_lb l ON s.lbkey = l.nkey");
const QString kArticleQuery =
    QStringLiteral("SELECT q.*, q.qcsl * q.qcdj AS qchj, h.wpbh, h.wpmc FROM qckcb_wp q "
                   "INNER JOIN hswpb h ON q.wpid = h.id");

QString debtQuery(DebtKind kind)
{
    // One stored column, kxje, comes out as qcyfk for payables and qcysk for receivables.
    // cellFormat knows both names and shows either as an amount.
    const QString amount = kind == DebtKind::Payable ? QStringLiteral("qcyfk") : QStringLiteral("qcysk");
    return QStringLiteral("SELECT q.*, q.kxje AS %1, w.dwbh, w.dwmc FROM qckb q INNER JOIN wldwb w ON q.dwid = w.id "
                          "WHERE q.djlx = %2")
        .arg(amount)
        .arg(debtSide(kind).qckbKind);
}

listframe::ListFrameConfig listConfig(const QString &form, const QString &caption, const QString &path,
                                  const QString &query, int cols)
{
    listframe::ListFrameConfig c;
    c.formName = form;
    c.caption = caption;
    c.path = path;
    c.addCaption = QStringLiteral("新增期初(&A)");
    c.modifyCaption = QStringLiteral("修改期初(&E)");
    c.deleteCaption = QStringLiteral("删除期初(&D)");
    c.editRight = kEditRight;
    c.defaultQuery = query;
    c.gridCols = cols;
    return c;
}

} // namespace

// Copied anew at each call, so a delete works with the login state of that moment and not with
// that of the window's opening.
posting::Session loginSession()
{
    const LoginState &s = loginState();
    posting::Session out;
    out.businessDate = s.BusinessDate;
    out.operatorName = s.SessionOperatorName;
    out.amountDecimals = s.AmountDecimals;
    out.quantityDecimals = s.QuantityDecimals;
    out.writable = s.isWritable();
    return out;
}

OpeningList::OpeningList(listframe::ListFrameConfig config, QString rowQuery, QString deleteQuestion, QWidget *parent)
    : ListFrame(std::move(config), parent), rowQuery_(std::move(rowQuery)), deleteQuestion_(std::move(deleteQuestion))
{
    // These lists have no search, refresh or grid settings of their own.
    for (QPushButton *b : {cmdcz, cmdsx, cmdgrid})
        b->hide();
    // Drops whatever connections the base frame made from this button to this object, so one click
    // cannot start a second delete handler. It has to stand before the connect below, which it
    // would otherwise undo as well.
    cmdsc->disconnect(this);
    connect(cmdsc, &QPushButton::clicked, this, &OpeningList::cmdsc_Click);
}

void OpeningList::showEvent(QShowEvent *event)
{
    // The base runs first, so that the disabling below has the last word on the three buttons.
    // Either condition is enough, and nothing here enables a button again.
    ListFrame::showEvent(event);
    // After go-live the opening balances are read only; printing and export stay.
    if (loginState().GoLiveFlag == 1 || !loginState().isWritable()) {
        cmdxz->setEnabled(false);
        cmdxg->setEnabled(false);
        cmdsc->setEnabled(false);
    }
}

// The column key picks the format: qcsl as a quantity, prices and sums as amounts, the rest as
// text. A row with qcsl 3 and qcdj 2.5 has a qchj of 7.5, worked out in the query, which goes
// through fmt::amount.
listframe::CellFormat OpeningList::cellFormat(const QString &key, const db::Recordset &rs) const
{
    if (key.isEmpty())
        return listframe::emptyCell();
    if (listframe::isOneOf(key, {"qcsl"}))
        return listframe::fieldNumber(rs, key, fmt::quantity);
    if (listframe::isOneOf(key, {"qcdj", "qchj", "qcyfk", "qcysk"}))
        return listframe::fieldNumber(rs, key, fmt::amount);
    return listframe::fieldText(rs, key);
}

void OpeningList::showSaved(qint64 id, bool asNewRow)
{
    // The debt query already has a WHERE for its side, so the id is joined with AND; the stock
    // queries have none and get their own. The search is for the word in capitals with a space on
    // both sides, so a row query has to be written that way.
    const QString where = rowQuery_.contains(QLatin1String(" WHERE ")) ? QStringLiteral(" AND q.id=?")
                                                                        : QStringLiteral(" WHERE q.id=?");
    auto r = glmk::ExecSql(rowQuery_ + where, {id});
    // A failed read, or a row the joins leave out, leaves the grid as it was and shows no message.
    if (!r.ok() || r->eof())
        return;
    if (asNewRow) {
        appendRecord(r.rs());
    } else {
        // Without asNewRow the saved data goes into whichever row is current, so the selection
        // must still be on the edited row.
        rewriteRow(VSFlexGrid1->row(), r.rs());
        // saveGoods stores a changed row under a new id. The id cell has to follow, or the next
        // modify or delete would ask for a row that no longer exists.
        const int col = idColumn();
        if (col >= 0)
            VSFlexGrid1->setTextMatrix(VSFlexGrid1->row(), col, QString::number(id));
    }
}

// The handler is public and can be called without a click, so it tests the button itself; a delete
// barred in showEvent stays barred.
void OpeningList::cmdsc_Click()
{
    qint64 id = 0;
    if (!cmdsc->isEnabled() || !currentId(&id))
        return;
    if (ui::msgBox(this, deleteQuestion_, ui::Buttons::YesNo, ui::Icon::Question) != ui::Answer::Yes)
        return;
    // The row number is taken before the delete and used after it. On failure the function returns
    // early and the grid still shows the row.
    const int row = VSFlexGrid1->row();
    const Outcome out = posting::onDataFile([&](db::Connection &conn) { return removeRow(conn, id); });
    if (!out.ok()) {
        ui::info(this, out.message);
        return;
    }
    VSFlexGrid1->removeItem(row);
    // Closes the gap the removed row left in the numbering.
    glmk::NumberGridRows(VSFlexGrid1);
}

// ---------------------------------------------------------------- goods

frmjbxx_qcxx_qckc::frmjbxx_qcxx_qckc(QWidget *parent)
    : OpeningList(listConfig(QStringLiteral("frmjbxx_qcxx_qckc"), QStringLiteral("期初库存-商品"),
                         QStringLiteral("路径：基本信息\\期初信息\\商品期初库存"), kGoodsQuery, 14),
                  kGoodsQuery, QStringLiteral("确认删除该商品期初吗？"), parent)
{
}

// Mode and id are set before the dialog runs, since isEditing() and the save depend on them. The
// editor lives on the stack and is gone when this returns.
void frmjbxx_qcxx_qckc::openEditor(listframe::EditorMode mode, qint64 id)
{
    frmjbxx_qcxx_qckc_edit editor(this);
    editor.list = this;
    editor.qckcid = id;
    editor.Editbz = mode == listframe::EditorMode::Add ? QStringLiteral("Add") : QStringLiteral("Edit");
    editor.setWindowTitle(mode == listframe::EditorMode::Add ? QStringLiteral("期初商品库存－新增")
                                                             : QStringLiteral("期初商品库存－修改"));
    ui::execModal(&editor);
}

Outcome frmjbxx_qcxx_qckc::removeRow(db::Connection &conn, qint64 id)
{
    return removeGoods(conn, id, loginSession());
}

// ---------------------------------------------------------------- articles

frmjbxx_qcxx_qckcwp::frmjbxx_qcxx_qckcwp(QWidget *parent)
    : OpeningList(listConfig(QStringLiteral("frmjbxx_qcxx_qckcwp"), QStringLiteral("期初库存-回收物品"),
                         QStringLiteral("路径：基本信息\\期初信息\\回收物品期初库存"), kArticleQuery, 8),
                  kArticleQuery, QStringLiteral("确认删除该物品期初吗？"), parent)
{
}

// Adding to an article that already has a row changes that row, which may stand anywhere in the
// list, so the whole list is read again instead of appending a line.
void frmjbxx_qcxx_qckcwp::refillAt(qint64 id)
{
    fill(config().defaultQuery);
    const int col = idColumn();
    if (col < 0)
        return;
    const int row = VSFlexGrid1->findRow(QString::number(id), col);
    // Row 0 or a negative result selects nothing; only a row below the first can become current.
    if (row > 0)
        VSFlexGrid1->select(row, 0);
}

void frmjbxx_qcxx_qckcwp::openEditor(listframe::EditorMode mode, qint64 id)
{
    frmjbxx_qcxx_qckcwp_edit editor(this);
    editor.list = this;
    editor.qckcid = id;
    editor.Editbz = mode == listframe::EditorMode::Add ? QStringLiteral("Add") : QStringLiteral("Edit");
    editor.setWindowTitle(mode == listframe::EditorMode::Add ? QStringLiteral("期初物品库存－新增")
                                                             : QStringLiteral("期初物品库存－修改"));
    ui::execModal(&editor);
}

Outcome frmjbxx_qcxx_qckcwp::removeRow(db::Connection &conn, qint64 id)
{
    return removeArticle(conn, id, loginSession());
}

// ---------------------------------------------------------------- debts

DebtList::DebtList(DebtKind kind, QWidget *parent)
    : OpeningList(kind == DebtKind::Payable
                      ? listConfig(QStringLiteral("frmjbxx_qcxx_qcyfk"), QStringLiteral("期初应付款"),
                               QStringLiteral("路径：基本信息\\期初应付款管理"), debtQuery(kind), 7)
                      : listConfig(QStringLiteral("frmjbxx_qcxx_qcysk"), QStringLiteral("期初应收款"),
                               QStringLiteral("路径：基本信息\\期初应收款管理"), debtQuery(kind), 7),
                  debtQuery(kind), QStringLiteral("确认删除该期初记录吗？"), parent),
      kind_(kind)
{
}

// The kind decides which editor class is made, while the rest works through the shared base. The
// title joins the side's remark and the mode, for example 期初应付款 and －新增.
void DebtList::openEditor(listframe::EditorMode mode, qint64 id)
{
    const bool add = mode == listframe::EditorMode::Add;
    const QString word = debtSide(kind_).remark;
    std::unique_ptr<DebtEditor> editor;
    if (kind_ == DebtKind::Payable)
        editor = std::make_unique<frmjbxx_qcxx_qcyfk_edit>(this);
    else
        editor = std::make_unique<frmjbxx_qcxx_qcysk_edit>(this);
    editor->list = this;
    editor->qckbid = id;
    editor->Editbz = add ? QStringLiteral("Add") : QStringLiteral("Edit");
    editor->setWindowTitle(word + (add ? QStringLiteral("－新增") : QStringLiteral("－修改")));
    ui::execModal(editor.get());
}

// The kind goes along so that readDebt can turn down an id belonging to the other side.
Outcome DebtList::removeRow(db::Connection &conn, qint64 id)
{
    return removeDebt(conn, kind_, id, loginSession());
}

} // namespace openings
