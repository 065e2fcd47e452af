/*
 * Supplies the data that turns one picker frame into a supplier, customer, goods or article
 * picker: a SearchSpec for its statements and a GridSpec for its columns. The functions hold no
 * state and run no query; they return a fresh value on every call. The two specs of a picker meet
 * in the query's record, because the base statement has to deliver the fields that the grid's
 * fills name. Each base already has its WHERE clause, with the test for enabled rows in it.
 */
#include "pickers/PickerSpecs.h"

namespace pickers {

QString partnerLayoutForm(glmk::CategoryKind kind)
{
    // Any kind other than Customer gets the supplier form.
    return kind == glmk::CategoryKind::Customer ? QStringLiteral("frmxz_kh") : QStringLiteral("frmxz_gys");
}

SearchSpec partnerSearch(glmk::CategoryKind kind, bool partnerPicker)
{
    // The single arg() call on the base below fills both %1 marks, so a customer search reads
    // dwlx=2 for the partner and for its category alike.
    const int dwlx = kind == glmk::CategoryKind::Customer ? 2 : 1;
    SearchSpec s;
    s.layoutForm = partnerLayoutForm(kind);
    // A caption is offered when its column has a width and a Cols position (2 | 4 = 6); the Shown
    // bit is not asked for here, unlike in the two lookups below.
    s.conditionItems = {RowFilter::Wide | RowFilter::Placed, {}};
    s.allFirst = true;
    QStringList notSearched{QStringLiteral("hh"), QStringLiteral("qkje"), QStringLiteral("sslb"),
                            QStringLiteral("lbkey")};
    // The partner picker leaves two more columns out of the "全部" search. They can still be
    // searched by their own caption, since captionNeeds carries no exclusions.
    if (partnerPicker)
        notSearched << QStringLiteral("flje") << QStringLiteral("num");
    s.searchAll = {RowFilter::Shown, notSearched};
    s.captionNeeds = RowFilter::Shown;
    s.pinyinNeeds = RowFilter::Shown;
    s.pinyinField = QStringLiteral("wldwb.pysz");
    // Only enabled partners whose category is one of the same kind.
    s.base = QStringLiteral("SELECT wldwb_lb.nkey, wldwb_lb.ntext, wldwb.* FROM wldwb INNER JOIN wldwb_lb "
                            "ON wldwb.lbkey = wldwb_lb.nkey WHERE wldwb.dwlx=%1 AND wldwb_lb.dwlx=%1 AND wldwb.tybz=0")
                 .arg(dwlx);
    s.orderBy = QStringLiteral("wldwb.lbkey");
    // Only 显示全部 is affected: the supplier and customer pickers show it in the database's order,
    // while their opening list stays sorted by category key.
    s.showAllOrdered = partnerPicker;
    s.categoryField = QStringLiteral("wldwb.lbkey");
    s.tables = QStringList{QStringLiteral("wldwb"), QStringLiteral("wldwb_lb")};
    return s;
}

GridSpec partnerGrid(glmk::CategoryKind kind)
{
    // In each pair the layout's column key comes first and the record's field second. They differ
    // for sslb, which shows the category's ntext from the joined table.
    return {partnerLayoutForm(kind),
            QStringLiteral("VSFlexGrid1"),
            10,
            {{QStringLiteral("id"), QStringLiteral("id")},
             {QStringLiteral("lbkey"), QStringLiteral("lbkey")},
             {QStringLiteral("sslb"), QStringLiteral("ntext")},
             {QStringLiteral("dwmc"), QStringLiteral("dwmc")},
             {QStringLiteral("dwbh"), QStringLiteral("dwbh")},
             {QStringLiteral("pysz"), QStringLiteral("pysz")},
             {QStringLiteral("jhdz"), QStringLiteral("jhdz")},
             {QStringLiteral("lxr"), QStringLiteral("lxr")},
             {QStringLiteral("lxrsj"), QStringLiteral("lxrsj")}}};
}

SearchSpec goodsSearch()
{
    // The same keys are barred from the drop-down and from "全部", but the needs differ: a visible
    // column of zero width is offered and not searched under "全部", a hidden one with a width the
    // other way round.
    const QStringList notOffered{QStringLiteral("hh"),   QStringLiteral("dqsl"), QStringLiteral("pjjj"),
                                 QStringLiteral("sxbj"), QStringLiteral("xxbj"), QStringLiteral("sslb")};
    SearchSpec s;
    s.layoutForm = QStringLiteral("frmxz_sp");
    s.conditionItems = {RowFilter::Shown, notOffered};
    s.allFirst = false;
    // "全部" searches the columns that have a width, shown or not.
    s.searchAll = {RowFilter::Wide, notOffered};
    // Zero asks for none of the three needs, so a hidden or zero-width column can still be found
    // by its caption, and so can the pinyin row.
    s.captionNeeds = 0;
    s.pinyinNeeds = 0;
    s.pinyinField = QStringLiteral("spxxb.pysz");
    s.base = QStringLiteral("SELECT spxxb.*, spxxb_lb.ntext, spxxb_lb.nkey FROM spxxb INNER JOIN spxxb_lb "
                            "ON spxxb.lbkey = spxxb_lb.nkey WHERE spxxb.tybz=0");
    s.orderBy = QStringLiteral("spxxb.lbkey");
    s.showAllOrdered = true;
    s.categoryField = QStringLiteral("spxxb.lbkey");
    s.tables = QStringList{QStringLiteral("spxxb"), QStringLiteral("spxxb_lb")};
    return s;
}

GridSpec goodsGrid()
{
    // The lbkey column may read nkey because the join makes the two equal.
    return {QStringLiteral("frmxz_sp"),
            QStringLiteral("VSFlexGrid1"),
            10,
            {{QStringLiteral("id"), QStringLiteral("id")},
             {QStringLiteral("lbkey"), QStringLiteral("nkey")},
             {QStringLiteral("sslb"), QStringLiteral("ntext")},
             {QStringLiteral("spmc"), QStringLiteral("spmc")},
             {QStringLiteral("spbh"), QStringLiteral("spbh")},
             {QStringLiteral("pysz"), QStringLiteral("pysz")},
             {QStringLiteral("spdw"), QStringLiteral("spdw")},
             {QStringLiteral("ggxh"), QStringLiteral("ggxh")},
             {QStringLiteral("dqsl"), QStringLiteral("dqsl"), ColumnFill::Quantity}}};
}

SearchSpec articleSearch()
{
    const QStringList notOffered{QStringLiteral("hh"), QStringLiteral("tybz"), QStringLiteral("hsjg_kh"),
                                 QStringLiteral("hsjg_gys")};
    SearchSpec s;
    // The returnable-article list's layout names the searchable columns.
    s.layoutForm = QStringLiteral("frmjbxx_hswpgl");
    s.conditionItems = {RowFilter::Shown, notOffered};
    s.allFirst = false;
    s.searchAll = {RowFilter::Shown, notOffered};
    s.captionNeeds = RowFilter::Shown;
    // No order, category field or pinyin needs are set: the list keeps the database's order, has
    // no tree search, and typing alone never starts a query.
    s.base = QStringLiteral("SELECT * FROM hswpb WHERE tybz=0");
    s.showAllOrdered = false;
    s.tables = QStringList{QStringLiteral("hswpb")};
    return s;
}

GridSpec articleGrid()
{
    // The grid has a layout of its own, apart from the one its searches read. The two hsjg columns
    // are displayed as amounts although articleSearch() excludes them from searching.
    return {QStringLiteral("frmxz_wp"),
            QStringLiteral("VSFlexGrid1"),
            7,
            {{QStringLiteral("id"), QStringLiteral("id")},
             {QStringLiteral("wpbh"), QStringLiteral("wpbh")},
             {QStringLiteral("wpmc"), QStringLiteral("wpmc")},
             {QStringLiteral("pysz"), QStringLiteral("pysz")},
             {QStringLiteral("hsjg_kh"), QStringLiteral("hsjg_kh"), ColumnFill::Amount},
             {QStringLiteral("hsjg_gys"), QStringLiteral("hsjg_gys"), ColumnFill::Amount}}};
}

} // namespace pickers
