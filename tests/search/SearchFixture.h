#pragma once
// The partner fixture (suppliers, customers and their categories) with what
// the searches add: warehouses, layout rows of a list not shipped yet, and a
// few purchase receipts, returns and a sales issue in the document tables.

#include "masterdata/partners/PartnerFixture.h"
#include "search/SearchStatements.h"

class SearchTest : public PartnerTest
{
public:
    // The records a statement finds, by one field, in the statement's order.
    static QStringList found(const search::Statement &s, const QString &field)
    {
        QStringList out;
        auto r = glmk::ExecSql(s.sql, s.params);
        EXPECT_TRUE(r.ok()) << r.error().toStdString() << " in " << s.sql.toStdString();
        if (r.ok() && r.isQuery())
            for (r->moveFirst(); !r->eof(); r->moveNext())
                out << r->text(field);
        return out;
    }

    static void layoutRow(const QString &form, int cols, const QString &caption, const QVariant &key,
                          const QVariant &field, bool visible = true, bool vis = true)
    {
        // The test's rows, written in column order, stand in for a list's
        // shipped layout from the first column they write on.
        insert(QStringLiteral("DELETE FROM GridSet WHERE FormName = ? AND GridName = 'VSFlexGrid1' "
                              "AND (Cols >= ? OR ColsSign = ?)"),
               {form, cols, key});
        insert(QStringLiteral("INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, "
                              "Visible, Vis) VALUES (?, 'VSFlexGrid1', ?, ?, ?, ?, 1000, ?, ?)"),
               {form, cols, caption, key, field, visible ? 1 : 0, vis ? 1 : 0});
    }

    static qint64 warehouse(const QString &code, const QString &name, const QString &pysz, const QVariant &bz = {})
    {
        return insert(QStringLiteral("INSERT INTO ckglb (ckbh, ckmc, pysz, bz) VALUES (?, ?, ?, ?)"),
                      {code, name, pysz, bz});
    }

protected:
    // The purchase receipt list's columns as that list ships them, and its
    // documents: receipts CG1 to CG4 and a return TH1 of supplier 青岛啤酒厂
    // or 汇源, through warehouse 一号库, employee 张三 and the cash account.
    void purchases()
    {
        smallTrees();
        const QString f = QStringLiteral("frmjxcgl_cgrkgl");
        layoutRow(f, 0, QStringLiteral("序号"), QStringLiteral("hh"), {});
        layoutRow(f, 1, QStringLiteral("ID"), QStringLiteral("id"), QStringLiteral("cgb.id"), false);
        layoutRow(f, 2, QStringLiteral("单据编号"), QStringLiteral("djh"), QStringLiteral("djh"));
        layoutRow(f, 3, QStringLiteral("业务日期"), QStringLiteral("ywrq"), QStringLiteral("ywrq"));
        layoutRow(f, 4, QStringLiteral("供应商"), QStringLiteral("dwmc"), QStringLiteral("wldwb.dwmc"));
        layoutRow(f, 5, QStringLiteral("仓库"), QStringLiteral("ckmc"), QStringLiteral("ckglb.ckmc"));
        layoutRow(f, 6, QStringLiteral("经办人"), QStringLiteral("ygmc"), QStringLiteral("ygxxb.ygmc"));
        layoutRow(f, 7, QStringLiteral("合计金额"), QStringLiteral("hjje"), QStringLiteral("hjje"));
        layoutRow(f, 8, QStringLiteral("付款金额"), QStringLiteral("fkje"), QStringLiteral("sfje"));
        layoutRow(f, 9, QStringLiteral("备注"), QStringLiteral("bz"), QStringLiteral("cgb.bz"));
        store = warehouse(QStringLiteral("CK0001"), QStringLiteral("一号库"), QStringLiteral("YHK"));
        clerk = insert(QStringLiteral("INSERT INTO ygxxb (ygbh, ygmc, pysz) VALUES ('YG00001', '张三', 'ZS')"));
        receipt(QStringLiteral("CG1"), QStringLiteral("2009-03-01"), qingdao, QStringLiteral("含50%折扣"), 0);
        receipt(QStringLiteral("CG2"), QStringLiteral("2009-03-05"), huiyuan, QStringLiteral("O'Brien; DROP TABLE cgb"),
                0);
        receipt(QStringLiteral("CG3"), QStringLiteral("2009-03-31"), qingdao, QStringLiteral("a_b"), 0);
        receipt(QStringLiteral("CG4"), QStringLiteral("2008-03-10"), huiyuan, QStringLiteral("去年"), 0);
        receipt(QStringLiteral("TH1"), QStringLiteral("2009-03-02"), qingdao, QStringLiteral("退货"), 1);
        // Same date as CG2: the higher generated number comes first.
        receipt(QStringLiteral("CG5"), QStringLiteral("2009-03-05"), qingdao, QStringLiteral("axb"), 0);
    }

    void receipt(const QString &djh, const QString &date, qint64 supplier, const QString &bz, int djlx)
    {
        insert(QStringLiteral("INSERT INTO cgb (djh, autodjh, ywrq, dwid, ckid, jbrid, yhzhid, hjje, bz, djlx) "
                              "VALUES (?, ?, ?, ?, ?, ?, 1, 100, ?, ?)"),
               {djh, QStringLiteral("A") + djh, date, supplier, store, clerk, bz, djlx});
    }

    qint64 store = 0, clerk = 0;
};
