#pragma once
// Purchase recycling (采购回收单: returnable articles handed back to a
// supplier) and sales recycling (销售回收单: taken back from a customer):
// their entry windows, article-line editors and lists, each a configuration
// of the document frames.

#include "documents/frames/DocumentListFrame.h"
#include "documents/frames/EntryFrame.h"
#include "documents/recycling/ArticleLineEditor.h"

class QLabel;

namespace recycling
{

class frmjxcgl_cghsd_edit : public ArticleLineEditor
{
    Q_OBJECT
public:
    explicit frmjxcgl_cghsd_edit(ui::FlexGrid *documentGrid, QWidget *parent = nullptr);
};

class frmjxcgl_xshsd_edit : public ArticleLineEditor
{
    Q_OBJECT
public:
    explicit frmjxcgl_xshsd_edit(ui::FlexGrid *documentGrid, QWidget *parent = nullptr);
};

class frmjxcgl_cghsd : public frames::EntryFrame
{
    Q_OBJECT
public:
    explicit frmjxcgl_cghsd(QWidget *parent = nullptr);
    qint64 &hsbid = documentId;
};

class frmjxcgl_xshsd : public frames::EntryFrame
{
    Q_OBJECT
public:
    explicit frmjxcgl_xshsd(QWidget *parent = nullptr);
    qint64 &hsbid = documentId;
};

class frmjxcgl_cghsgl : public frames::DocumentListFrame
{
    Q_OBJECT
public:
    explicit frmjxcgl_cghsgl(QWidget *parent = nullptr);
    QLabel *const Imgcg;
    void cghsgl_wgfz() { refill(); }
    void hsbsql_wgfz(const QString &sql, const QVariantList &params = {}) { sqlFill(sql, params); }
};

class frmjxcgl_xshsgl : public frames::DocumentListFrame
{
    Q_OBJECT
public:
    explicit frmjxcgl_xshsgl(QWidget *parent = nullptr);
    QLabel *const Imgxs;
    void xshsgl_wgfz() { refill(); }
    void hsbsql_wgfz(const QString &sql, const QVariantList &params = {}) { sqlFill(sql, params); }
};

} // namespace recycling
