#pragma once
// The two search dialogs, frmjbxx_search for the master-data lists and
// frmjxcgl_search for the document and money lists, built on one frame: a
// condition drop-down (the list's offered column captions, then "全部"), a
// keyword box and 查询/退出. Each search hands the narrowed statement to the
// list's fill method and leaves the dialog open for the next one; the list
// keeps the last result after the dialog closes.
//
// The opener sets SourceForm, SourceGrid, the list and the caption, then
// calls Form_Load and shows the dialog modally (Register.cpp does this for
// every list through the list frame's search hook).

#include "search/SearchSources.h"

#include <QDialog>
#include <QPointer>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace search
{

struct Outcome;

class SearchDialog : public QDialog
{
    Q_OBJECT
public:
    QString SourceForm;
    QString SourceGrid = QStringLiteral("VSFlexGrid1");

    QGroupBox *Frame1;
    QComboBox *cmbcxtj;
    QLineEdit *txtgjz;
    QPushButton *cmdcx, *cmdtc;

    // The list whose fill method takes the results.
    void setSourceList(QWidget *list) { list_ = list; }
    QWidget *sourceList() const { return list_; }

    // Builds the condition list for SourceForm and SourceGrid.
    void Form_Load();
    void cmdcx_Click();
    void cmdtc_Click();

protected:
    SearchDialog(const QString &objectName, bool documents, QWidget *parent);
    // The source of SourceForm in this dialog's table, or nullptr.
    const Source *source() const;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void txtgjz_Change();
    void hand(const Outcome &outcome);

    bool documents_;
    QPointer<QWidget> list_;
};

} // namespace search

// The master-data lists' search: typing in the pinyin column's condition
// narrows the list at every keystroke.
class frmjbxx_search : public search::SearchDialog
{
    Q_OBJECT
public:
    explicit frmjbxx_search(QWidget *parent = nullptr);
};

// The document and money lists' search, within the period the list shows.
class frmjxcgl_search : public search::SearchDialog
{
    Q_OBJECT
public:
    explicit frmjxcgl_search(QWidget *parent = nullptr);
};
