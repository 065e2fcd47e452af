#pragma once
// The four opening-balance lists: goods stock (frmjbxx_qcxx_qckc), returnable
// articles (frmjbxx_qcxx_qckcwp), opening payables (frmjbxx_qcxx_qcyfk) and
// receivables (frmjbxx_qcxx_qcysk). One frame: add, modify and delete only
// with the right and before go-live, a delete that reverses what the row
// posted, print and export; the editors write saved rows back by key.

#include "openings/OpeningStore.h"
#include "shared/listframe/ListFrame.h"

namespace openings {

// What the postings need of the login.
posting::Session loginSession();

class OpeningList : public listframe::ListFrame {
    Q_OBJECT
public:
    // The list's own fill method under its old names (zcx_qcspwgfz, zcx_qckwgfz).
    void zcx_wgfz(const QString &sql) { fill(sql); }
    void cmdsc_Click();

    // The saved row `id` shown as a new last row or in the current row.
    void showSaved(qint64 id, bool asNewRow);

protected:
    OpeningList(listframe::ListFrameConfig config, QString rowQuery, QString deleteQuestion, QWidget *parent);
    // Reverses and deletes the stored row in one transaction.
    virtual Outcome removeRow(db::Connection &conn, qint64 id) = 0;

    listframe::CellFormat cellFormat(const QString &key, const db::Recordset &rs) const override;
    listframe::DeleteRules deleteRules() const override { return {}; }
    void showEvent(QShowEvent *event) override;

private:
    QString rowQuery_;
    QString deleteQuestion_;
};

class frmjbxx_qcxx_qckc : public OpeningList {
    Q_OBJECT
public:
    explicit frmjbxx_qcxx_qckc(QWidget *parent = nullptr);
    void zcx_qcspwgfz(const QString &sql) { fill(sql); }

protected:
    void openEditor(listframe::EditorMode mode, qint64 id) override;
    Outcome removeRow(db::Connection &conn, qint64 id) override;
};

class frmjbxx_qcxx_qckcwp : public OpeningList {
    Q_OBJECT
public:
    explicit frmjbxx_qcxx_qckcwp(QWidget *parent = nullptr);
    void zcx_qcspwgfz(const QString &sql) { fill(sql); }
    // Fills the list again and makes the row `id` current (an entry added
    // into an article's existing row changes that row, wherever it stands).
    void refillAt(qint64 id);

protected:
    void openEditor(listframe::EditorMode mode, qint64 id) override;
    Outcome removeRow(db::Connection &conn, qint64 id) override;
};

class DebtList : public OpeningList {
    Q_OBJECT
public:
    DebtKind kind() const { return kind_; }
    void zcx_qckwgfz(const QString &sql) { fill(sql); }

protected:
    DebtList(DebtKind kind, QWidget *parent);
    void openEditor(listframe::EditorMode mode, qint64 id) override;
    Outcome removeRow(db::Connection &conn, qint64 id) override;

private:
    DebtKind kind_;
};

class frmjbxx_qcxx_qcyfk : public DebtList {
    Q_OBJECT
public:
    explicit frmjbxx_qcxx_qcyfk(QWidget *parent = nullptr) : DebtList(DebtKind::Payable, parent) {}
};

class frmjbxx_qcxx_qcysk : public DebtList {
    Q_OBJECT
public:
    explicit frmjbxx_qcxx_qcysk(QWidget *parent = nullptr) : DebtList(DebtKind::Receivable, parent) {}
};

} // namespace openings
