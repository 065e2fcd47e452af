#pragma once
// The frame of the small master-data editors (warehouse, employee, account
// and the like): a modal dialog over one table row with a code and a name
// that are unique in the table, a proposed first free code, optional pinyin
// initials filled from the name and an optional default flag kept on one row.
//
// A window is a configuration plus the few hooks where it truly differs:
//
//     EditorConfig c;
//     c.table = "ckglb"; c.listForm = "frmjbxx_ckgl"; c.caption = "仓库_编辑";
//     c.codeColumn = "ckbh"; c.nameColumn = "ckmc"; c.codePrefix = "CK"; c.codeDigits = 4;
//     c.pinyinColumn = "pysz"; c.flagBox = "chkmrck"; c.flagCaption = "默认仓库";
//     c.fields = {{"ckbh", "仓库编号：", 50, true}, {"ckmc", "仓库名称：", 20, true}, ...};
//     c.rows = {{"ckbh", "chkmrck"}, {"ckmc", "pysz"}, {"bz"}};
//     c.tabOrder = {"ckmc", "pysz", "bz", "cmdqd", "cmdtc", "ckbh", "chkmrck"};
//     c.arrows = {{"ckbh", {"bz", "ckmc"}}, ...};
//     c.texts = {"仓库编号不允许为空！", ...};
//
// Modes (`Editbz`, set before the dialog is shown): "Add" and "Edit" from
// the list that set `list`, "NewAdd" from a document window's drop-down (no
// list is touched). Boxes are named txt<column>, labels lbl<column>.

#include "shared/listframe/ListFrame.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <map>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace db
{
class Connection;
class Recordset;
} // namespace db

namespace listframe
{

struct EditorField {
    QString column;
    QString caption; // design caption of the label, with its colon
    int maxLength = 0;
    bool required = false;         // a "*" beside the box
    bool captionFromLayout = true; // the list's column caption replaces it
    bool keptForNext = false;      // not emptied after "continue adding?"
};

// Arrow-key moves between boxes by column; empty: no move. Left and Right
// move only from the start or the end of the text.
struct ArrowMoves {
    QString up, down, left, right;
};

struct EditorTexts {
    QString codeEmpty, nameEmpty, codeTaken, nameTaken;
    QString goneOnLoad; // the record to modify is missing when the dialog opens
    QString goneOnSave; // ... when OK is pressed
};

struct EditorConfig {
    QString table;
    QString listForm; // GridSet rows (grid "VSFlexGrid1") that caption the labels
    QString caption;  // design caption; "NewAdd" keeps it
    QString okCaption = QStringLiteral("确 定(&O)");
    QString exitCaption = QStringLiteral("退 出(&X)");
    QString codeColumn, nameColumn;
    QString codePrefix;
    int codeDigits = 4;
    QString pinyinColumn; // empty: no pinyin box filled from the name
    QString flagColumn = QStringLiteral("sfmr");
    QString flagBox, flagCaption;    // empty: no default flag
    std::vector<EditorField> fields; // in the order a stored row fills them
    std::vector<QStringList> rows;   // layout rows of columns (and flagBox)
    QStringList tabOrder;            // columns, "cmdqd", "cmdtc", flagBox
    std::map<QString, ArrowMoves> arrows;
    EditorTexts texts;
};

class EditorFrame : public QDialog
{
    Q_OBJECT
public:
    explicit EditorFrame(EditorConfig config, QWidget *parent = nullptr);
    ~EditorFrame() override;

    QString Editbz;
    qint64 recordId = 0;
    // The list that opened the editor in "Add" or "Edit"; null otherwise.
    QPointer<ListFrame> list;

    QPushButton *cmdqd = nullptr;
    QPushButton *cmdtc = nullptr;
    QCheckBox *flagBox = nullptr; // null without a default flag

    const EditorConfig &config() const { return config_; }
    QLineEdit *box(const QString &column) const;
    QLabel *label(const QString &column) const;

    void Form_Load();
    void cmdqd_Click();
    void cmdtc_Click();

    bool isAdding() const;
    bool isEditing() const { return Editbz == QLatin1String("Edit"); }

protected:
    // Text of a stored column in its box.
    virtual QString displayText(const QString &column, const db::Recordset &rs) const;
    // After the boxes of a new record are prepared (code proposed).
    virtual void prepareNew() {}
    // After a stored record filled the boxes.
    virtual void showRecord(const db::Recordset &rs) {}
    // A refusal of the window's own before the uniqueness checks: the notice
    // and the box to focus; empty notice: none. Runs inside the save's
    // transaction.
    struct Refusal {
        QString notice;
        QString focusColumn;
    };
    virtual Refusal ownRefusal(db::Connection &conn) { return {}; }
    // Column values written by the save (the flag is added by the frame).
    virtual QVariantMap valuesToWrite() const;
    // After the saved row is committed: "Add" refills the list by default,
    // "Edit" likewise.
    virtual void afterAdded(qint64 id);
    virtual void afterEdited();
    // After "continue adding?" was answered Yes and the boxes were emptied
    // for the next record.
    virtual void afterContinueAdding() {}

    QString trimmed(const QString &column) const;
    void focusBox(const QString &column);
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Outcome;
    void buildControls();
    void applyLayoutCaptions();
    void proposeCode();
    void loadRecord();
    void clearForNext();
    Outcome save();
    void focusFirst();
    bool moveByArrow(QLineEdit *from, int key);

    EditorConfig config_;
    std::map<QString, QLineEdit *> boxes_;
    std::map<QString, QLabel *> labels_;
    bool loaded_ = false;
};

// Shows an editor modally for a list's add or modify: sets the mode, the
// record id (0 for an add), the list to update and the caption.
int showFromList(EditorFrame &editor, ListFrame *list, EditorMode mode, qint64 id, const QString &caption);
// Shows an editor modally in "NewAdd", for a document window's drop-down.
int showNewAdd(EditorFrame &editor);

} // namespace listframe
