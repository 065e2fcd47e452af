// Which operator opens which window, over every way a window is opened: the
// menu, the navigation screen, a report's drill-down, a picker's add button,
// a document window's add item, a list's buttons and double-click, a
// voucher's 查看单据, the overdue reminder, the debt query and the deposit
// statistics. The window a path starts from is opened with every right; the
// operator then takes over and tries the path.
#include "app/Wiring.h"
#include "documents/core/Posting.h"
#include "documents/money/Memos.h"
#include "documents/money/Vouchers.h"
#include "documents/purchase/PurchaseReceipt.h"
#include "masterdata/MasterCombo.h"
#include "masterdata/misc/NameCombo.h"
#include "masterdata/partners/PartnerList.h"
#include "openings/frmjbxx_qkcx.h"
#include "pickers/PartnerPicker.h"
#include "pickers/frmxz_sp.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/Dialogs.h"
#include "reports/ReportWindow.h"
#include "shared/Glmk.h"
#include "shared/LoginState.h"
#include "shared/tree/CategoryTree.h"
#include "shell/ClickLabel.h"
#include "shell/MDIfrmmain.h"
#include "shell/MainMenu.h"
#include "shell/NavTable.h"
#include "shell/UCtrl.h"
#include "shell/WindowRegistry.h"
#include "shell/WindowRights.h"
#include "shell/frmbbcx_txyysk.h"
#include "shell/frmdhjm.h"
#include "support/TestEnv.h"
#include "support/UserClicks.h"

#include <QAction>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <functional>
#include <optional>

namespace
{

// Compared whole with the text of each recorded message, so a change of wording in the program has
// to be made here too, or the refused Message paths fail.
const QString kRefusal = QStringLiteral("无此权限，请与管理员联系！");

// The positions count from 1 and stand for characters of the rights string; become() turns them
// into ones and holds() compares them with a path's needs.
struct Operator {
    const char *name;
    std::vector<int> positions;
};

// No rights, one area's rights each, and every right.
const Operator kOperators[] = {
    {"no rights", {}},
    {"purchase", {1, 2, 21, 22, 41}},
    {"sales", {23, 24, 42}},
    {"all", {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 21, 22, 23, 24,
             25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 41, 42, 43, 44, 45, 46, 47, 48}},
};

// How a refusal shows: the menu's message, or a control that is off.
enum class Refusal { Message, ControlOff };

// One row of the table that paths() builds. The test runs every row once for each operator: `from`
// with every right, then `step` with the operator's rights, so both must work again and again on
// the same seeded data.
struct Path {
    const char *what;
    const char *target;
    // Each group needs one of its positions.
    std::vector<std::vector<int>> needs;
    // Chooses what a refused operator must meet. With Message, kRefusal has to be among the
    // recorded messages. With ControlOff it must not be, and the state that `step` returned, if it
    // returned one, has to equal the operator's right.
    Refusal refusal;
    // The window the path starts from, opened with every right (none: the
    // path starts from nothing the operator has not opened himself).
    std::function<QWidget *()> from;
    // The user's step; returns whether the control it used was on, for a
    // path whose refusal is a control that is off.
    std::function<std::optional<bool>(QWidget *from)> step;
};

// Path targets are bare class names while Qt reports qualified ones: "purchase::frmjxcgl_cgrkd"
// gives "frmjxcgl_cgrkd". A name without "::" comes back whole.
QString withoutNamespace(const char *className)
{
    return QString::fromLatin1(className).section(QStringLiteral("::"), -1);
}

// Finds the category by its key, such as the seeded "key0902". ASSERT_NE works only in a function
// returning void, and it leaves only this function: the calling step still goes on to its next
// line.
void clickNode(QTreeWidget *tree, const QString &key)
{
    QTreeWidgetItem *node = glmk::findCategoryNode(tree, key);
    ASSERT_NE(node, nullptr);
    testenv::clickNode(tree, node);
}

// The first data row whose column `key` reads `text`.
int rowOf(ui::FlexGrid *grid, const QString &key, const QString &text)
{
    // Row 0 holds the headings, so the search starts at row 1.
    for (int r = 1; r < grid->rows(); ++r)
        if (grid->text(r, key) == text)
            return r;
    // The paths hand the result straight to the row clicks, so a record missing from the list
    // reaches them as row -1.
    return -1;
}

// Holds one small set of records shared by all the paths. The ids are fields because the steps
// look their rows up by them; paths() is therefore of use only after SetUp() has run seed().
class RightsTest : public testenv::DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        auto &registry = shell::WindowRegistry::instance();
        // The registry is one object for the whole process, so what an earlier test left there
        // goes before the program's windows are registered.
        registry.clear();
        app::registerAllWindows(registry);
        loginAs(QStringLiteral("system"), QDate(2009, 3, 15));
        loginState().GoLiveFlag = 1;
        loginState().AmountDecimals = 2;
        // Comes after the login: save() takes the business date and the session from the login
        // state set above.
        seed();
    }
    // The registry is emptied and the windows are closed before the base class takes its own part
    // down.
    void TearDown() override
    {
        shell::WindowRegistry::instance().clear();
        testenv::closeTopLevelWindows();
        DataFixture::TearDown();
    }

    // Takes the table name from the third word of the statement: "INSERT INTO ckglb (ckbh..."
    // gives "ckglb". The statement must therefore start with exactly these words, single spaces
    // between them, and the table needs an id column. The id returned is the highest in the table,
    // which is the new row's as long as ids rise and nothing else inserts in between.
    static qint64 insert(const QString &sql, const QVariantList &params = {})
    {
        testenv::exec(sql, params);
        const QString table = sql.section(QLatin1Char(' '), 2, 2);
        return testenv::scalar(QStringLiteral("SELECT max(id) FROM ") + table).toLongLong();
    }

    // Posts a new document with one line of beer through the program's own posting code, so that
    // its side effects, such as the voucher of a part payment, arise as they do in use. The line
    // and the total both carry `amount`, which keeps them equal. Warehouse, employee and beer must
    // have been inserted before.
    qint64 save(posting::KindId id, qint64 partner, double amount, double paid)
    {
        const posting::DocumentKind &k = posting::kind(id);
        const posting::Draft d{.djh = QStringLiteral("new"),
                               .autodjh = QStringLiteral("new"),
                               .ywrq = loginState().BusinessDate,
                               .dwid = partner,
                               .ckid = warehouse,
                               .jbrid = employee,
                               .yhzhid = 1,
                               .yhhje = amount,
                               .sfje = paid,
                               .lines = {{beer, 1, amount, {}}}};
        auto conn = glmk::OpenData();
        const posting::Result r = posting::save(*conn, k, d, 0, posting::Session::fromLogin());
        // EXPECT and not ASSERT, since the function returns a value; a failed save is reported
        // with its message and the id is still returned.
        EXPECT_TRUE(r.ok()) << r.message.toStdString();
        return r.id;
    }

    // Master records come first because the documents refer to their ids, then the stock, then the
    // documents. The category key 'key0902' is used for customers and for goods alike, so the
    // pickers and the customer list can all be clicked at the same key.
    void seed()
    {
        warehouse = insert(QStringLiteral("INSERT INTO ckglb (ckbh, ckmc) VALUES ('CK0001', '一号仓库')"));
        employee = insert(QStringLiteral("INSERT INTO ygxxb (ygbh, ygmc) VALUES ('YG00001', '张三')"));
        insert(QStringLiteral("INSERT INTO wldwb_lb (dwlx, nkey, ntext) VALUES (2, 'key0902', '饭店')"));
        insert(QStringLiteral("INSERT INTO spxxb_lb (nkey, ntext) VALUES ('key0902', '啤酒')"));
        const QString partner = QStringLiteral("INSERT INTO wldwb (dwlx, lbkey, dwbh, dwmc, pysz, tybz) "
                                               "VALUES (?, ?, ?, ?, ?, 0)");
        supplier = insert(partner, {1, QString(), "GYS001", "青岛啤酒厂", "QDPJC"});
        customer = insert(partner, {2, "key0902", "KH001", "青岛饭店", "QDFD"});
        beer = insert(QStringLiteral("INSERT INTO spxxb (lbkey, spbh, spmc, pysz, spdw) "
                                     "VALUES ('key0902', 'SP001', '青岛啤酒', 'QDPJ', '箱')"));
        insert(QStringLiteral("INSERT INTO spxxb_jg (spid, ysjj) VALUES (?, 50)"), {beer});
        // The stock of 100 is entered twice, here for the warehouse and below on the goods record,
        // so that both figures agree before the documents are posted.
        testenv::exec(QStringLiteral("INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (?, ?, 100)"), {warehouse, beer});
        testenv::exec(QStringLiteral("UPDATE spxxb SET dqsl = 100 WHERE id=?"), {beer});
        // Part paid: the receipt brings a payment voucher of its own.
        receipt = save(posting::KindId::PurchaseReceipt, supplier, 300, 100);
        // Nothing is paid on this issue, so its 200 stay owed; the overdue reminder and the debt
        // query start from it.
        issue = save(posting::KindId::SalesIssue, customer, 200, 0);
        // The voucher was made by posting the receipt, so its id is read back from the table. The
        // issue, with nothing paid, follows the receipt and is not a purchase.
        settlement = testenv::scalar(QStringLiteral("SELECT id FROM fkb WHERE sys=1")).toLongLong();
        testenv::exec(QStringLiteral("UPDATE xtglb SET txts=0"));
    }

    // Used before a starting window is opened and again before the windows are closed, so that
    // neither depends on the operator being tried.
    static void asAdministrator()
    {
        loginState().SessionUser = QStringLiteral("system");
        loginState().SessionRights = QString(48, QLatin1Char('1'));
    }
    // Replaces the user name as well as the rights, since asAdministrator() sets both.
    static void become(const Operator &op)
    {
        QString rights(48, QLatin1Char('0'));
        // Positions count from 1 and the string from 0: position 21 sets character 20. A position
        // must lie between 1 and 48, the length of the string.
        for (int p : op.positions)
            rights[p - 1] = QLatin1Char('1');
        loginState().SessionUser = QStringLiteral("zhang");
        loginState().SessionRights = rights;
    }
    // Every group must be met, and one position is enough to meet a group. {{21}, {22}} asks for
    // both rights, which "purchase" has; {{1, 3}} asks for either, which "purchase" meets by 1 and
    // "sales" not at all. No groups at all means anyone may, while an empty group can never be
    // met.
    static bool holds(const Operator &op, const std::vector<std::vector<int>> &needs)
    {
        for (const std::vector<int> &group : needs)
            if (std::none_of(group.begin(), group.end(), [&op](int p) {
                    return std::find(op.positions.begin(), op.positions.end(), p) != op.positions.end();
                }))
                return false;
        return true;
    }

    // Hands the window back with its own type, so that it can be made, shown and used in one
    // expression.
    template <class W> static W *shown(W *w)
    {
        w->show();
        return w;
    }
    // Opens the report by its registered name, clicks cmdcx and then chooses row 1, the row that
    // drill() and doubleClick() work from. Returns null when the registry gives no report window
    // of that name, which the test catches before it runs the step.
    static reports::ReportWindow *report(const char *name)
    {
        auto *w =
            qobject_cast<reports::ReportWindow *>(shell::WindowRegistry::instance().open(QString::fromLatin1(name)));
        if (w) {
            w->cmdcx->click();
            testenv::clickRow(w->VSFlexGrid1, 1);
        }
        return w;
    }

    std::vector<Path> paths();

    // Zero until seed() has run.
    qint64 warehouse = 0, employee = 0, supplier = 0, customer = 0, beer = 0;
    qint64 receipt = 0, issue = 0, settlement = 0;
};

// Builds the table of paths. The steps run after this function has returned, so they hold their
// helpers and texts by value; those that need a seeded id hold the fixture and read the id when
// they run.
std::vector<Path> RightsTest::paths()
{
    auto &registry = shell::WindowRegistry::instance();
    auto click = [](QPushButton *b) -> std::optional<bool> {
        // Read before the click, which may change it. A button that is off is clicked all the
        // same, to show that nothing opens.
        const bool on = b->isEnabled();
        QTest::mouseClick(b, Qt::LeftButton);
        return on;
    };
    // Makes the step for a report's cmddj button. The button's state is dropped because these
    // paths are refused by a message; `name` serves only to tell which report failed.
    auto drill = [click](const char *name) {
        return [click, name](QWidget *from) -> std::optional<bool> {
            auto *w = qobject_cast<reports::ReportWindow *>(from);
            EXPECT_NE(w, nullptr) << name;
            if (w)
                click(w->cmddj);
            return std::nullopt;
        };
    };
    // A double-click on a row has no control whose state could be reported, hence the empty
    // result.
    auto doubleClick = [](QWidget *from) -> std::optional<bool> {
        auto *w = qobject_cast<reports::ReportWindow *>(from);
        if (w)
            testenv::doubleClickRow(w->VSFlexGrid1, 1);
        return std::nullopt;
    };
    // A drop-down's last item adds a record: offered, and doing so, only with
    // the right. The keys reach an item the list shows greyed out as well.
    auto addItem = [](std::function<void(QComboBox *)> fill, std::function<void(QComboBox *)> choose) {
        // Gives back a step that builds its own drop-down, so the list is filled with the
        // operator's rights in force.
        return [fill, choose](QWidget *) -> std::optional<bool> {
            auto *box = shown(new QComboBox);
            fill(box);
            // The add item is the last one, so `fill` must put at least that item in the list.
            const int add = box->count() - 1;
            // A combo box keeps its items in a QStandardItemModel unless it is given another
            // model; the cast relies on that.
            const bool offered = qobject_cast<QStandardItemModel *>(box->model())->item(add)->isEnabled();
            // setCurrentIndex() also accepts an item that is greyed out, which lets the step try
            // the refused choice as the keys would.
            box->setCurrentIndex(add);
            choose(box);
            // Holds for every operator: refused, or offered and the editor then cancelled, the box
            // must end on no item and not on the add item.
            EXPECT_EQ(box->currentIndex(), -1);
            return offered;
        };
    };
    using masterdata::misc::NameTable;
    const QString feeItem = QStringLiteral("新增费用...");
    auto openNav = [&registry] { return registry.open(QStringLiteral("frmdhjm")); };
    const QString customerName = QStringLiteral("青岛饭店");
    // Each row gives the name, the target window, the needed rights, the kind of refusal, the
    // start and the step. A null start means that the step opens its own window, already under the
    // operator's rights.
    return {
        {"menu 采购入库单",
         "frmjxcgl_cgrkgl",
         {{21}},
         Refusal::Message,
         [] {
             auto *m = new MDIfrmmain;
             m->show();
             return m;
         },
         [](QWidget *from) -> std::optional<bool> {
             // QAction::trigger() does nothing on a disabled action, so the refusal message can
             // come only if the menu item stays enabled for an operator without the right.
             static_cast<MDIfrmmain *>(from)->menuItem(QStringLiteral("jxcgl_cgrk"))->trigger();
             return std::nullopt;
         }},
        {"navigation 销售出库",
         "frmjxcgl_xsckgl",
         {{23}},
         Refusal::Message,
         openNav,
         [](QWidget *from) -> std::optional<bool> {
             auto *nav = static_cast<frmdhjm *>(from);
             QTest::mouseClick(nav->sectionLabel(QStringLiteral("lblxsgl")), Qt::LeftButton);
             // The point (40, 40) is in the button's own coordinates; without it the click would
             // go to the middle.
             QTest::mouseClick(nav->button(QStringLiteral("UCxsck")), Qt::LeftButton, {}, QPoint(40, 40));
             return std::nullopt;
         }},
        {"单据 in 供应商供货明细表",
         "frmjxcgl_cgrkd",
         {{21}},
         Refusal::Message,
         [] { return report("frmbbcx_cgbb_gysghmxb"); },
         drill("frmbbcx_cgbb_gysghmxb")},
        {"double-click in 采购明细表",
         "frmjxcgl_cgrkd",
         {{21}},
         Refusal::Message,
         [] { return report("frmbbcx_cgbb_cgmxb"); },
         doubleClick},
        {"单据 in 客户销售明细表",
         "frmjxcgl_xsckd",
         {{23}},
         Refusal::Message,
         [] { return report("frmbbcx_xsbb_khxsmxb"); },
         drill("frmbbcx_xsbb_khxsmxb")},
        {"double-click in 销售明细表",
         "frmjxcgl_xsckd",
         {{23}},
         Refusal::Message,
         [] { return report("frmbbcx_xsbb_xsmxb"); },
         doubleClick},
        {"新增客户 of the customer picker",
         "frmjbxx_khgl_editkh",
         {{4}},
         Refusal::ControlOff,
         nullptr,
         [click](QWidget *) -> std::optional<bool> {
             // Built inside the step, after the operator has taken over, because the button's
             // state is what this path tests.
             auto *w = shown(new pickers::frmxz_kh);
             // The category is chosen before the button is read and clicked, so the state reported
             // is the one a user meets with a category selected.
             clickNode(w->TreeView1, QStringLiteral("key0902"));
             return click(w->cmdxzdw);
         }},
        {"新增商品 of the goods picker",
         "frmjbxx_spgl_editsp",
         {{6}},
         Refusal::ControlOff,
         nullptr,
         [click](QWidget *) -> std::optional<bool> {
             auto *w = shown(new pickers::frmxz_sp);
             clickNode(w->TreeView1, QStringLiteral("key0902"));
             return click(w->cmdxzsp);
         }},
        {"新增仓库... of a warehouse drop-down",
         "frmjbxx_ckgl_edit",
         {{10}},
         Refusal::ControlOff,
         nullptr,
         addItem([](QComboBox *box) { masterdata::fillMasterCombo(box, masterdata::MasterKind::Warehouse); },
                 [](QComboBox *box) { masterdata::handleAddItem(box, masterdata::MasterKind::Warehouse, box); })},
        {"新增费用... of a fee drop-down",
         "frmjbxx_qtgl_fjfy_edit",
         {{12}},
         Refusal::ControlOff,
         nullptr,
         addItem([feeItem](QComboBox *box) { masterdata::misc::refillNameCombo(box, NameTable::FeeTypes, feeItem); },
                 [feeItem](QComboBox *box) {
                     // Gets the same item text as the fill above.
                     masterdata::misc::handleNameAddItem(box, NameTable::FeeTypes, feeItem, box);
                 })},
        {"新增 of the receipt list",
         "frmjxcgl_cgrkd",
         {{21}, {22}},
         Refusal::ControlOff,
         nullptr,
         [click](QWidget *) -> std::optional<bool> {
             // Two groups, so the operator must hold both 21 and 22 for the button to be on.
             auto *w = shown(new purchase::frmjxcgl_cgrkgl);
             return click(w->cmdxz);
         }},
        {"double-click in the receipt list",
         "frmjxcgl_cgrkd",
         {{21}, {22}},
         Refusal::ControlOff,
         nullptr,
         [](QWidget *) -> std::optional<bool> {
             auto *w = shown(new purchase::frmjxcgl_cgrkgl);
             // The step has no state to report, so for a refused operator the test checks that the
             // entry window stays closed and that no refusal message appears.
             testenv::doubleClickRow(w->VSFlexGrid1, 1);
             return std::nullopt;
         }},
        {"新增 of the customer list",
         "frmjbxx_khgl_editkh",
         {{4}},
         Refusal::ControlOff,
         nullptr,
         [click](QWidget *) -> std::optional<bool> {
             auto *w = shown(new frmjbxx_khgl);
             clickNode(w->TreeView1, QStringLiteral("key0902"));
             return click(w->cmdxz);
         }},
        {"查看单据 in a payment voucher",
         "frmjxcgl_cgrkd",
         {{21}},
         Refusal::Message,
         [this] {
             auto *w = new money::frmjxcgl_fkd;
             // The window is told its mode and its voucher before it is shown; row 1 is then
             // chosen for the 查看单据 button that the step clicks.
             w->Editbz = QStringLiteral("Edit");
             w->fkbid = settlement;
             w->show();
             testenv::clickRow(w->VSFlexGrid1, 1);
             return w;
         },
         [click](QWidget *from) -> std::optional<bool> {
             click(static_cast<money::frmjxcgl_fkd *>(from)->cmdckdj);
             return std::nullopt;
         }},
        {"double-click in the overdue reminder",
         "frmjxcgl_xsckd",
         {{23}},
         Refusal::Message,
         [] { return shown(new frmbbcx_txyysk); },
         [this](QWidget *from) -> std::optional<bool> {
             ui::FlexGrid *g = static_cast<frmbbcx_txyysk *>(from)->VSFlexGrid1;
             // The row is looked up by the id of the seeded issue, so the order of the reminder's
             // rows does not matter.
             testenv::doubleClickRow(g, rowOf(g, QStringLiteral("xsbid"), QString::number(issue)));
             return std::nullopt;
         }},
        {"欠款查询 of the customer list",
         "frmjbxx_qkcx",
         {{1, 3}},
         Refusal::Message,
         [customerName] {
             auto *w = shown(new frmjbxx_khgl);
             // The customer is found by name and selected while every right is held; the
             // operator's only act is the click on the button.
             testenv::clickRow(w->VSFlexGrid1, rowOf(w->VSFlexGrid1, QStringLiteral("dwmc"), customerName));
             return w;
         },
         [click](QWidget *from) -> std::optional<bool> {
             click(static_cast<frmjbxx_khgl *>(from)->cmdqk);
             return std::nullopt;
         }},
        {"单据 in the debt query",
         "frmjxcgl_xsckd",
         {{23}},
         Refusal::Message,
         [this] {
             auto *w = new openings::frmjbxx_qkcx;
             // Set before the window is shown, so that it opens on the seeded customer, whose
             // unpaid issue is the row chosen next.
             w->dwid = customer;
             w->show();
             testenv::clickRow(w->VSFlexGrid1, 1);
             return w;
         },
         [click](QWidget *from) -> std::optional<bool> {
             click(static_cast<openings::frmjbxx_qkcx *>(from)->cmddj);
             return std::nullopt;
         }},
        {"统计 of the deposit list",
         "frmqtgl_djgl_bbcx",
         {{33}},
         Refusal::Message,
         [] { return shown(new money::frmqtgl_djgl); },
         [click](QWidget *from) -> std::optional<bool> {
             click(static_cast<money::frmqtgl_djgl *>(from)->cmdbbtj);
             return std::nullopt;
         }},
    };
}

// Tries every path with every operator. Each round opens the starting window as administrator,
// becomes the operator, runs the step, compares what opened with what the rights allow, and closes
// everything. The comparison works both ways: a window that opens without the right fails, and so
// does one that stays shut with it.
TEST_F(RightsTest, EveryPathOpensAWindowExactlyWhenTheRightsAllowIt)
{
    auto &registry = shell::WindowRegistry::instance();
    for (const Path &path : paths()) {
        for (const Operator &op : kOperators) {
            const std::string where = std::string(path.what) + " / " + op.name;
            asAdministrator();
            ui::testing::install();
            // A QPointer turns null if the window is deleted, so no dangling pointer is passed to
            // the step.
            QPointer<QWidget> from = path.from ? path.from() : nullptr;
            if (path.from) {
                // Ends the whole test, as the step would work on a null window; the checks further
                // down only record a failure and let the other rounds go on.
                ASSERT_NE(from, nullptr) << where;
            }

            become(op);
            ui::testing::install();
            QStringList dialogs;
            // A step may bring up more than one modal dialog, so three answers stand ready. Each
            // cancels its dialog, which lets the step return and keeps the editors from being
            // completed.
            for (int i = 0; i < 3; ++i)
                ui::testing::queueModal([&dialogs](QDialog *d) {
                    // Both the class name and the object name are noted, so a target matches by
                    // either.
                    dialogs << withoutNamespace(d->metaObject()->className()) << d->objectName();
                    return int(QDialog::Rejected);
                });
            const std::optional<bool> controlOn = path.step(from);
            const QString target = QString::fromLatin1(path.target);
            // A window can open in two ways: as a modal dialog, by now cancelled and known only
            // from the list, or through the registry, where it is still open.
            const bool opened = dialogs.contains(target) || registry.find(target) != nullptr;
            const bool allowed = holds(op, path.needs);
            EXPECT_EQ(opened, allowed) << where;
            bool refusedAloud = false;
            for (const auto &m : ui::testing::messages())
                refusedAloud = refusedAloud || m.text == kRefusal;
            // Someone with the right must never see the refusal, and neither must someone whose
            // control is simply off. Only a refused Message path has to show it.
            if (allowed || path.refusal == Refusal::ControlOff)
                EXPECT_FALSE(refusedAloud) << where;
            else
                EXPECT_TRUE(refusedAloud) << where;
            // Skipped when the step returned nothing, as the double-click in the receipt list
            // does.
            if (path.refusal == Refusal::ControlOff && controlOn) {
                EXPECT_EQ(*controlOn, allowed) << where;
            }

            asAdministrator();
            // Closes the windows opened by name, so that a target left open by this round is not
            // taken for one opened by the next.
            for (const QString &name : registry.names())
                registry.close(name);
            // Takes care of the windows that the paths made with `new` and that the registry was
            // not asked to open.
            testenv::closeTopLevelWindows();
        }
    }
}

// Every window the program registers has its rights decided, and each takes
// the test of the menu item, button or link that opens it.
TEST_F(RightsTest, EveryWindowHasItsRightsAndMenuAndNavigationAgree)
{
    auto &registry = shell::WindowRegistry::instance();
    const QStringList decided = shell::windowsWithRights();
    // A window that is newly registered fails here until its rights have been decided.
    for (const QString &name : registry.names())
        EXPECT_TRUE(decided.contains(name)) << name.toStdString();
    // Menu entries that open no window have nothing to compare and are passed over.
    for (const shell::MenuItemDef &d : shell::menuItems()) {
        if (d.window) {
            EXPECT_EQ(shell::windowGate(QString::fromLatin1(d.window)), d.gate) << d.name;
        }
    }
    // The button carries a gate of its own, which must equal the one the window is opened by;
    // otherwise the same window would be allowed on one way and refused on another.
    for (const shell::nav::Button &b : shell::nav::buttons())
        EXPECT_EQ(shell::windowGate(QString::fromLatin1(b.window)), b.gate) << b.name;
    // A link carries only a position, which is made into a gate before the two are compared.
    for (const shell::nav::Link &k : shell::nav::links())
        EXPECT_EQ(shell::windowGate(QString::fromLatin1(k.window)), shell::Gate::at(k.position)) << k.name;
    // An entry window takes its list's test.
    EXPECT_EQ(shell::windowGate(QStringLiteral("frmjxcgl_cgrkd")), shell::Gate::at(21));
    EXPECT_EQ(shell::windowGate(QStringLiteral("frmjxcgl_xsckd")), shell::Gate::at(23));
    EXPECT_EQ(shell::windowGate(QStringLiteral("frmqtgl_djgl_bbcx")), shell::Gate::at(33));
}

} // namespace
