/*
 * Fills the test database with a small fixed set of master data before each test, and gives the
 * picker tests helpers to read a grid column, send a user's clicks and find a row's id by name.
 * SetUp runs the base set-up and the login first, then the seed statements in order. The expected
 * texts, ids and prices in the tests rest on these rows, so a changed seed value usually changes
 * an expectation too. The click helpers only forward to testenv.
 */
#include "PickerFixture.h"

#include "platform/grid/FlexGrid.h"
#include "support/UserClicks.h"

#include <QAbstractItemModel>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

namespace pickertest
{

void PickerFixture::SetUp()
{
    testenv::DataFixture::SetUp();
    loginAs();
    // Several rows exist to be left out or told apart. Goods 5 and partner 15 name key0009, which
    // has no category row; partner 22 is a customer under a key that only the supplier tree has;
    // goods 4, partner 14 and article 33 are disabled. Goods 6 and 7 differ where a raw % or _ in
    // a search would match both. Goods 2 has no price row, and goods 3 has Null member prices and
    // a wholesale price with five decimals to round.
    const char *seed[] = {
        // Goods categories: 啤酒 holds two leaves; key00050001 has no parent row.
        "INSERT INTO spxxb_lb (nkey, ntext, pysz, nexpanded) VALUES "
        "('key0001','啤酒','PJ',0), ('key00010001','国产啤酒','GC',0), ('key00010002','进口啤酒','JK',0),"
        "('key0002','白酒','BJ',1), ('key00050001','无主类别','WZ',0)",
        "INSERT INTO spxxb (id, lbkey, spmc, spbh, pysz, spdw, ggxh, dqsl, tybz, fljg_kh, fljg_gys) VALUES "
        "(1,'key00010001','青岛啤酒','SP0001','QDPJ','瓶','500ml',1234.5,0,0.2,0.1),"
        "(2,'key00010002','百威啤酒','SP0002','BWPJ','罐','330ml',10,0,NULL,NULL),"
        "(3,'key0002','茅台','SP0003','MT','瓶','53度',-2,0,1,2),"
        "(4,'key00010001','停用啤酒','SP0004','TYPJ','瓶',NULL,0,1,0,0),"
        "(5,'key0009','无类别啤酒','SP0005','WLBPJ','瓶',NULL,0,0,0,0),"
        "(6,'key0002','特价50%白酒','SP_06','TJBJ','瓶',NULL,0,0,0,0),"
        "(7,'key0002','特价500白酒','SPX06','TJBJ','瓶',NULL,0,0,0,0)",
        "INSERT INTO spxxb_jg (spid, yssj, pfsj, hysj, zjsj, ysjj, pfjj, hyjj, zjjj) VALUES "
        "(1, 5.5, 5.2, 5.0, 5.6, 3.25, 3.1, 3.0, 3.3),"
        "(3, 1688, 1234.56789, NULL, 1700, 1200, 1234.56789, NULL, 1250)",
        // Partner categories: the supplier tree repeats the customer tree's key0002.
        "INSERT INTO wldwb_lb (dwlx, nkey, ntext, pysz, nexpanded) VALUES "
        "(1,'key0001','饮料供应商','YL',0), (1,'key00010001','华北饮料','HB',0), (1,'key00010002','华南饮料','HN',0),"
        "(1,'key0002','酒厂','JC',0), (2,'key0002','超市','CS',0)",
        "INSERT INTO wldwb (id, dwlx, lbkey, dwbh, dwmc, pysz, lxr, lxrsj, jhdz, tybz) VALUES "
        "(11,1,'key00010001','GYS0001','可口可乐公司','KKKLGS','张三','13800000001','北京',0),"
        "(12,1,'key00010002','GYS0002','百事公司','BSGS','李四',NULL,NULL,0),"
        "(13,1,'key0002','GYS0003','茅台酒厂','MTJC',NULL,NULL,NULL,0),"
        "(14,1,'key0002','GYS0004','停用酒厂','TYJC',NULL,NULL,NULL,1),"
        "(15,1,'key0009','GYS0005','无类别公司','WLBGS',NULL,NULL,NULL,0),"
        "(21,2,'key0002','KH0001','家乐福超市','JLFCS',NULL,NULL,NULL,0),"
        "(22,2,'key00010001','KH0002','错类客户','CLKH',NULL,NULL,NULL,0)",
        "INSERT INTO hswpb (id, wpbh, wpmc, pysz, hsjg_kh, hsjg_gys, tybz) VALUES "
        "(31,'WP0001','啤酒瓶','PJP',0.5,0.4,0), (32,'WP0002','周转箱','ZZX',1234.5,12.34567,0),"
        "(33,'WP0003','停用物品','TYWP',1,1,1)",
        "DELETE FROM GridSet WHERE FormName='frmjbxx_hswpgl'",
        "INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, FieldName, ColWidth, Visible, Vis) VALUES "
        "('frmjbxx_hswpgl','VSFlexGrid1',0,'序号','hh',NULL,500,1,1),"
        "('frmjbxx_hswpgl','VSFlexGrid1',1,'物品编号','wpbh','wpbh',1200,1,1),"
        "('frmjbxx_hswpgl','VSFlexGrid1',2,'物品名称','wpmc','hswpb.wpmc',1200,1,1),"
        "('frmjbxx_hswpgl','VSFlexGrid1',3,'拼音首字','pysz','pysz',1000,1,1),"
        "('frmjbxx_hswpgl','VSFlexGrid1',4,'客户回收价','hsjg_kh','hsjg_kh',1000,1,1),"
        "('frmjbxx_hswpgl','VSFlexGrid1',5,'供应商回收价','hsjg_gys','hsjg_gys',1000,1,1),"
        "('frmjbxx_hswpgl','VSFlexGrid1',6,'停用','tybz','tybz',600,1,1)",
    };
    // Array order matters: the DELETE on GridSet must run before the INSERT for the same form, so
    // that its seven layout rows are the only ones.
    for (const char *sql : seed)
        testenv::exec(QString::fromUtf8(sql));
}

QStringList PickerFixture::column(const ui::FlexGrid *grid, const QString &key)
{
    QStringList texts;
    // An unknown key gives a negative index; each row then adds an empty text, so the list still
    // has one entry per data row.
    const int c = grid->colIndex(key);
    // Starts at 1 because row 0 is the heading; a grid with only that row gives an empty list.
    for (int r = 1; r < grid->rows(); ++r)
        texts << (c < 0 ? QString() : grid->textMatrix(r, c));
    return texts;
}

void PickerFixture::clickNode(QTreeWidget *tree, QTreeWidgetItem *node)
{
    testenv::clickNode(tree, node);
}

void PickerFixture::doubleClickNode(QTreeWidget *tree, QTreeWidgetItem *node)
{
    testenv::doubleClickNode(tree, node);
}

void PickerFixture::clickRow(ui::FlexGrid *grid, int row)
{
    testenv::clickRow(grid, row);
}

void PickerFixture::doubleClickRow(ui::FlexGrid *grid, int row)
{
    testenv::doubleClickRow(grid, row);
}

// Matches the whole name, so "茅台" gives 3 while a part of a name finds no goods.
qint64 PickerFixture::goodsId(const QString &name) const
{
    return testenv::scalar(QStringLiteral("SELECT id FROM spxxb WHERE spmc=?"), {name}).toLongLong();
}

// Suppliers and customers share wldwb and the kind is not checked, so a name must be unique across
// both.
qint64 PickerFixture::partnerId(const QString &name) const
{
    return testenv::scalar(QStringLiteral("SELECT id FROM wldwb WHERE dwmc=?"), {name}).toLongLong();
}

} // namespace pickertest
