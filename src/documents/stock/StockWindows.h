/*
 * Declares a line editor, a document window and a list for each of four stock documents, as thin
 * classes over the shared frames. Apart from the transfer window's kindLoaded, they override
 * nothing here; behaviour comes from the configurations passed in the constructors. The document
 * windows and the article editor give base members further names through references, so both names
 * reach one object and a change through either is seen by both. The lists offer the same refill
 * and query calls under their own names.
 */
#pragma once
// The stock documents: warehouse transfers (仓库调拨单), loss and surplus of
// goods and of returnable articles (报损/报溢), and borrowing and lending
// (借入借出). Each entry window, line editor and list is a configuration of
// the document frames; what they share among themselves is below.

#include "documents/frames/DocumentListFrame.h"
#include "documents/frames/EntryFrame.h"
#include "documents/frames/LineEditorFrame.h"

#include <QPushButton>

namespace stock
{

// ---------------------------------------------------------------- transfers

class frmjxcgl_ckdbd_edit : public frames::LineEditorFrame
{
    Q_OBJECT
public:
    explicit frmjxcgl_ckdbd_edit(ui::FlexGrid *transferGrid, QWidget *parent = nullptr);
};

class frmjxcgl_ckdbd : public frames::EntryFrame
{
    Q_OBJECT
public:
    explicit frmjxcgl_ckdbd(QWidget *parent = nullptr);
    // A reference, not a copy: assigning ckdbid changes the base's documentId. The window
    // therefore has one id, whichever name the code uses.
    qint64 &ckdbid = documentId;
    QComboBox *&cbofhck = cbockmc;
    QLabel *&Label1 = Label7;

protected:
    // Replaces the base's hook without calling it, and fixes the window's size.
    void kindLoaded() override;
};

class frmjxcgl_ckdbgl : public frames::DocumentListFrame
{
    Q_OBJECT
public:
    explicit frmjxcgl_ckdbgl(QWidget *parent = nullptr);
    // A copy of the base's pointer taken once at construction, unlike the references in the
    // document windows; it would not follow if the base member were pointed at another label.
    QLabel *const Imgck;
    void ckdbgl_wgfz() { refill(); }
    // Fills the list from a caller's query. The result must contain the fields the list's columns
    // read, such as fhckmc and shckmc.
    void dbbsql_wgfz(const QString &sql, const QVariantList &params = {}) { sqlFill(sql, params); }
};

// ------------------------------------------------- goods loss and surplus

class frmjxcgl_bsbyd_edit : public frames::LineEditorFrame
{
    Q_OBJECT
public:
    explicit frmjxcgl_bsbyd_edit(ui::FlexGrid *documentGrid, QWidget *parent = nullptr);
};

class frmjxcgl_bsbyd : public frames::EntryFrame
{
    Q_OBJECT
public:
    explicit frmjxcgl_bsbyd(QWidget *parent = nullptr);
    qint64 &bsbyid = documentId;
    QPushButton *&cmdxzsp = cmdxz;
    QPushButton *&cmdxgsp = cmdxg;
    QPushButton *&cmdscsp = cmdsc;
    // Same label as the base's Label7; the constructor gives it this name as its object name too.
    QLabel *&lblTitle = Label7;
};

class frmjxcgl_bsbygl : public frames::DocumentListFrame
{
    Q_OBJECT
public:
    explicit frmjxcgl_bsbygl(QWidget *parent = nullptr);
    QLabel *const Imgck;
    void bsbygl_wgfz() { refill(); }
    void bsbybsql_wgfz(const QString &sql, const QVariantList &params = {}) { sqlFill(sql, params); }
};

// ----------------------------------------------- article loss and surplus

class frmjxcgl_bsbywpd_edit : public frames::LineEditorFrame
{
    Q_OBJECT
public:
    explicit frmjxcgl_bsbywpd_edit(ui::FlexGrid *documentGrid, QWidget *parent = nullptr);
    // Both names mean one box, so shared editor code that works on txtspmc acts on the article's
    // name as well.
    QLineEdit *&txtwpmc = txtspmc;
    QPushButton *&cmdwpmc = cmdspmc;
};

class frmjxcgl_bsbywpd : public frames::EntryFrame
{
    Q_OBJECT
public:
    explicit frmjxcgl_bsbywpd(QWidget *parent = nullptr);
    // Named like the id in the goods window, as both kinds of document are rows of bsbyb.
    qint64 &bsbyid = documentId;
    QPushButton *&cmdxzwp = cmdxz;
    QPushButton *&cmdxgwp = cmdxg;
    QPushButton *&cmdscwp = cmdsc;
    QLabel *&lblTitle = Label7;
};

class frmjxcgl_bsbywpgl : public frames::DocumentListFrame
{
    Q_OBJECT
public:
    explicit frmjxcgl_bsbywpgl(QWidget *parent = nullptr);
    QLabel *const Imgck;
    void bsbywpgl_wgfz() { refill(); }
    void bsbybsql_wgfz(const QString &sql, const QVariantList &params = {}) { sqlFill(sql, params); }
};

// ------------------------------------------------- borrowing and lending

class frmjxcgl_jrjcd_edit : public frames::LineEditorFrame
{
    Q_OBJECT
public:
    explicit frmjxcgl_jrjcd_edit(ui::FlexGrid *documentGrid, QWidget *parent = nullptr);
};

class frmjxcgl_jrjcd : public frames::EntryFrame
{
    Q_OBJECT
public:
    explicit frmjxcgl_jrjcd(QWidget *parent = nullptr);
    qint64 &jrjcbid = documentId;
    QComboBox *&cmbdjlx = cbodjlx;
    QLabel *&lblbt = Label7;
};

class frmjxcgl_jrjcgl : public frames::DocumentListFrame
{
    Q_OBJECT
public:
    explicit frmjxcgl_jrjcgl(QWidget *parent = nullptr);
    QLabel *const Imgck;
    // Refills this list of borrowings, whatever its name suggests.
    void jhbgl_wgfz() { refill(); }
    void jrjcsql_wgfz(const QString &sql, const QVariantList &params = {}) { sqlFill(sql, params); }
};

} // namespace stock
