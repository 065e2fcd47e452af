#pragma once
// The partner debt query "欠款查询": for one supplier or customer the
// documents that still carry an open amount (purchase or sales documents,
// then recycling documents as credits), their signed total and the
// partner's opening debt; each listed document opens for viewing only.
// It only reads. Opened modally by the partner lists' "欠款明细" button,
// which sets `dwid`.

#include <QDialog>
#include <vector>

class QDateEdit;
class QLabel;
class QPushButton;
class QRadioButton;

namespace ui {
class FlexGrid;
}

namespace openings {

class frmjbxx_qkcx : public QDialog {
    Q_OBJECT
    Q_PROPERTY(qint64 dwid MEMBER dwid)
public:
    explicit frmjbxx_qkcx(QWidget *parent = nullptr);

    qint64 dwid = 0;
    int partnerKind = 0; // wldwb.dwlx: 1 supplier, otherwise customer

    QLabel *Label2, *lbldwmc, *Label1, *lblje, *lblqcqk;
    QRadioButton *optmonth, *optqz;
    QDateEdit *dtpqsrq, *dtpjzrq;
    ui::FlexGrid *VSFlexGrid1;
    QPushButton *cmddj, *cmdsx, *cmddc, *cmdtc;

    void Form_Load();
    void qkcxgl_wgfz();
    void qkcxbsql_wgfz(const QString &ssql, const QVariantList &params = {});
    void hsqkcxbsql_wgfz(const QString &ssql, const QVariantList &params = {});
    void cmddj_Click();
    void cmddc_Click();
    void cmdtc_Click() { close(); }

protected:
    void showEvent(QShowEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void appendRows(const QString &sql, const QVariantList &params, bool recycling);
    void filterChanged();
    bool loaded_ = false;
    // The open amounts the rows show, signed as they move the debt, as the
    // documents store them: 欠款金额 adds these, not the texts.
    std::vector<double> owed_;
};

} // namespace openings
