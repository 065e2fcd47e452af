#pragma once
// The entry window of the goods documents (purchase receipts and returns,
// sales issues and returns...), written once. A kind gives what is its own
// as data: captions, its posting descriptor (partner side, money it posts),
// which money boxes it has, its line editor and its list; the frame does the
// rest: header with partner type-ahead and picker, date, number, warehouse,
// account and employee drop-downs, the lines grid, the money chain, fees,
// save through the posting module, opening a stored document with its
// locks, clearing, grid settings, printing and the unsaved-close question.

#include "documents/core/DocumentKind.h"
#include "documents/frames/LineCommands.h"
#include "documents/frames/LineEditorFrame.h"

#include "platform/ui/KeptOnEscape.h"
#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui
{
class DesignPlaces;
class DropDownGrid;
class FlexGrid;
} // namespace ui

namespace posting
{
struct Draft;
struct Header;
struct Result;
} // namespace posting

namespace db
{
class Connection;
}

namespace frames
{

class PartnerField;
class MoneyBoxes;

// One kind of a table the window switches between in its drop-down cbodjlx
// (报损/报溢, 借入/借出...), with the captions it shows while chosen.
struct KindChoice {
    QString text;  // the drop-down's item: "报损"
    posting::KindId kind;
    QString title;        // caption and title while chosen: "报损单"
    QString linesCaption; // "报损明细"
    QString heading = {}; // the title label when it differs: "报 损 单"
};

// The fields of an entry window's header.
enum class HeaderField { Partner, Date, Number, Warehouse, Destination, Account, Kind, Employee, Remark, Maker };

struct HeaderSlot {
    HeaderField field;
    int span = 1; // the editor stretches over this many fields' room
};

// Where a kind places its header fields: rows of the header frame, left to
// right; fields in one row under the grid, after the money boxes; the fields
// marked "*". Empty rows: the goods documents' arrangement.
struct HeaderArrangement {
    std::vector<std::vector<HeaderSlot>> rows;
    std::vector<HeaderField> underGrid = {};
    std::vector<HeaderField> required;
};

// The goods documents' header arrangement, which a kind may start from.
HeaderArrangement goodsArrangement();

struct EntryKind {
    posting::KindId posting;
    QString formName;      // "frmjxcgl_cgrkd": layout, print layout, object name
    QString title;         // caption and title: "采购入库单"
    QString partnerLabel = {}; // "供 应 商："
    QString dateLabel = {};    // "采购日期："
    QString warehouseLabel = {};
    QString accountLabel = {};
    QString linesCaption = {}; // "采购明细"; the line editor's captions add "_新增"/"_修改"
    QString totalLabel = {};   // "采购合计："
    QString paidLabel = {};    // "实付采购款："
    QString owedLabel = QStringLiteral("欠款金额：");
    bool rebatePayment = false; // the boxes 返利付款 and 总付款
    bool totalPaidTyped = false; // 总付款 can be typed over (else it only shows the sum)
    // The client area as laid out, in twips; the window is wider only as far
    // as its controls need.
    int clientWidth = 12720, clientHeight = 7260;
    // A counter sale: the owed box shows the change (paid - after discount).
    bool change = false;
    // A kind sold to one fixed partner (the walk-in customer's code "lskh"):
    // the partner box shows it and takes no input.
    QString fixedPartnerCode = {};
    bool disabledPartnersOffered = false; // the partner type-ahead lists them too
    // How the partner box looks names up (PartnerFieldSpec): a name taken
    // from the list, and a stored document's, as typed; after the picker the
    // next change starts none.
    bool partnerChoiceLooksUp = false;
    bool storedPartnerLooksUp = false;
    bool partnerPickerSkipsNextChange = false;
    // Enter in the partner box takes a row only while its list is shown.
    bool partnerEnterNeedsShownList = false;
    bool fees = true;     // the fee box and the fees sheet
    bool clearing = true; // 清帐
    // The employee and warehouse marked as default (sfmr = 1) come chosen.
    bool markedDefaults = false;
    QString newRemark = {}; // the remark a new document starts with
    bool askBeforeClosingUnsaved = true;
    // The line editor's captions when they differ from linesCaption.
    QString editorCaption = {};
    QString listName = {};     // the list refreshed after a save
    QString alsoListName = {}; // another list that shows the same documents
    int gridCols = 10;
    // Check texts.
    QString noPartner = {};    // "请选择供应商！"
    QString wrongPartner = {}; // "无该供应商，请重新选择供应商！"
    QString noLines = {};      // "无采购明细，无法保存!"
    QString noWarehouse = {};  // "请选择收货仓库"
    QString noAccount = {};    // "请选择付款账户"
    std::function<LineDialog *(ui::FlexGrid *, QWidget *)> lineEditor = {};
    // When the master data has no item at all; empty: "无商品信息！" or, for
    // article lines, "无该物品信息！".
    QString noItems = {};
    // An empty partner, warehouse or account label leaves that field out:
    // documents of stock alone name no partner or account, an article
    // document no warehouse. A total label alone shows only the line total.
    // The kinds the window switches between; empty: `posting` only.
    std::vector<KindChoice> choices = {};
    QString choiceLabel = QStringLiteral("单据类型：");
    // A transfer's destination: the drop-down cboshck with its checks.
    QString destinationLabel = {};
    QString noDestination = {};
    QString goneWarehouse = QStringLiteral("该仓库已经删除！");
    QString goneDestination = {};
    HeaderArrangement arrangement = {};
    QString remarkLabel = QStringLiteral("备 注：");
    // The grid keys a grid-layout change carries over to the new layout;
    // empty: every key the document windows know.
    QStringList parkedKeys = {};
    // The partner is checked after the lines, not first.
    bool partnerAfterLines = false;
    // The modes (Editbz) in which the window opens a stored document.
    QStringList storedModes = {QStringLiteral("Edit")};
    // false: the kind keeps its money boxes agreeing itself (boxes of its
    // own between the line total and the debt).
    bool moneyChain = true;
    // The button 表格设置 that lays the lines grid out anew.
    bool gridSettings = true;
    // The fee total is checked to be a number right after the employee
    // ("请正确填写附加费用！").
    bool feeCheck = false;
    // The amounts are checked beside the fee total and the empty account
    // beside the account's own look-up (the delivery), not after the
    // warehouse as most documents check them.
    bool moneyChecksBesideFees = false;
    // Tab reaches the fee button before the lines grid (the purchase
    // return), not after it.
    bool feesBeforeLines = false;
    // The window follows its size by the document windows' rules (lines
    // frame and grid growing with it, the buttons at its foot, save and exit
    // at its right edge, header and title as designed, no minimum size);
    // false: its controls share the room as its layout gives it.
    bool resizeRules = false;
};

// A return of goods (to a supplier or from a customer): the captions and
// checks both returns share. The kind adds its partner texts, its account
// check and its line editor.
EntryKind returnEntry(posting::KindId kind, const QString &formName, const QString &title, const QString &listName);

class EntryFrame : public ui::KeptOnEscape
{
    Q_OBJECT
public:
    EntryFrame(EntryKind kind, QWidget *parent = nullptr);
    ~EntryFrame() override;

    const EntryKind &entryKind() const { return kind_; }
    // The kind a save posts now: the one chosen in cbodjlx, else the window's.
    const posting::DocumentKind &postingKind() const;

    // Set by the caller before the window shows: "Add" or "Edit", and the
    // stored document's id in "Edit". A new document keeps 0 until a save
    // has committed.
    QString Editbz;
    qint64 documentId = 0;

    QLabel *Label7, *lbltx;
    QLineEdit *txtfjfy;
    QPushButton *cmdfjfy;
    QLineEdit *txtdwmc;
    QPushButton *cmddwmc;
    QDateEdit *dtpdqrq;
    QLineEdit *txtdjh;
    QString txtdjhTag; // the generated number
    QComboBox *cbockmc, *cboyhzh, *cbojbr;
    QComboBox *cboshck; // the destination warehouse, where the kind has one
    QComboBox *cbodjlx; // the kind chosen, where the window switches kinds
    QLineEdit *txtbz, *txtzdr;
    ui::FlexGrid *VSFlexGrid1;
    QLineEdit *txthjje, *txtyhhje, *txtsfje, *txtflfk, *txtzfk, *txtqkje;
    QPushButton *cmdxz, *cmdxg, *cmdsc, *cmdqz, *cmdbgsz, *cmddy, *cmdbc, *cmdtc;
    ui::DropDownGrid *VSFlexGrid2;

    // The partner chosen: its id as text, "" when none.
    QString txtdwmcTag() const;
    // The id kept with a drop-down's current item (0 for the add item).
    static qint64 comboTag(const QComboBox *box);

    void Form_Load();
    void cmddwmc_Click();
    void cmdxz_Click();
    void cmdxg_Click();
    void cmdsc_Click();
    void cmdfjfy_Click();
    void cmdbc_Click();
    void cmdqz_Click();
    void cmdbgsz_Click();
    void cmddy_Click();
    void cmdtc_Click();
    // The sum of the lines' figures into the line total (after every line
    // command); lines still as stored show the total stored with them.
    virtual void recomputeTotal();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;
    // A kind's own refusal after the common checks; true to go on.
    virtual bool kindChecks() { return true; }
    // A kind's own test of the amounts, right after they were found numbers.
    virtual bool amountChecks() { return true; }
    // What a kind stores differently from what the boxes show.
    virtual void kindDraft(posting::Draft &) const {}
    // After the commit and "保存成功!": the list shows the save and the
    // window closes; a kind may instead stay open for the next document.
    virtual void saved();
    void refreshList();
    // Draws the next number as the proposal of a new document.
    void proposeNumber();
    // Shows a stored document in the window: header, lines and locks. A
    // kind stored by its own module reads it its own way.
    virtual void openStored();
    // The stored header's fields into the header boxes, the money boxes the
    // frame has and the fees sheet; false (saving off, said) when the fee
    // lines cannot be read.
    bool showHeader(const posting::Header &h);
    // Saves the checked draft: by the posting module unless the kind stores
    // its documents through a module of its own.
    virtual posting::Result store(db::Connection &conn, const posting::Draft &draft, qint64 existingId);
    // After the load in every mode, for what a kind sets up on its own.
    virtual void kindLoaded() {}
    // After a line command that acted: 新增商品 always, 修改商品 and
    // 删除商品 only on a current line (删除 whatever the answer).
    virtual void lineCommandDone() {}

private:
    // 总付款 is a box of its own the user types into.
    bool totalPaidIsTyped() const { return kind_.rebatePayment && kind_.totalPaidTyped; }
    void buildControls();
    std::vector<QWidget *> headerEditors(HeaderField f) const;
    void startNew();
    bool checkEntries();
    posting::Draft draft() const;
    void showLines();
    void showFixedPartner();
    void showChosenKind();
    bool itemsAreArticles() const;
    bool checkPartner();
    bool checkAmounts();
    bool checkAccountChosen();
    // A stored document of this kind, or of one the window switches to.
    bool opens(posting::KindId id) const;
    void chooseMarkedDefaults();

    EntryKind kind_;
    const posting::DocumentKind &posting_;
    PartnerField *partner_ = nullptr;
    ui::DesignPlaces *places_ = nullptr;
    QLabel *feeLabel_ = nullptr;
    std::unique_ptr<MoneyBoxes> money_;
    // The lines and total of the stored document shown.
    StoredLines stored_;
    bool loaded_ = false;
};

} // namespace frames
