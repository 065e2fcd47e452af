/*
 * Builds the ordered checks that must find nothing before a warehouse, employee or account may be
 * deleted, and those that close the cash account to changes. checks() turns a short table of
 * sources into checks with worded messages, and the delete plans join these with the record's own
 * table and any clean-up statement. The order of the entries decides which message the user gets
 * when several tables name the record.
 */
#include "masterdata/References.h"

namespace masterdata
{

using listframe::ReferenceCheck;

namespace
{
struct Source {
    const char *table;
    const char *label; // "采购" in "采购信息中含有该仓库记录，无法删除！"
    QStringList columns = {};
};

// One check per source: the given columns, or `column` where a source names none.
std::vector<ReferenceCheck> checks(const QString &noun, const QString &column, std::initializer_list<Source> sources)
{
    std::vector<ReferenceCheck> out;
    for (const Source &s : sources)
        out.push_back(
            {QString::fromLatin1(s.table), s.columns.isEmpty() ? QStringList{column} : s.columns,
             QString::fromUtf8(s.label) + QStringLiteral("信息中含有该") + noun + QStringLiteral("记录，无法删除！")});
    return out;
}
} // namespace

listframe::DeletePlan warehouseDeletePlan()
{
    const QString noun = QStringLiteral("仓库"), ckid = QStringLiteral("ckid");
    // A ckdbb row names two warehouses, so that source lists shckid and fhckid; the others leave
    // the columns out and are asked by ckid.
    auto list = checks(noun, ckid,
                       {{"cgb", "采购"},
                        {"xsb", "销售"},
                        {"jrjcb", "借货"},
                        {"czb", "拆装"},
                        {"bsbyb", "报损报溢"},
                        {"ckdbb", "调拨", {QStringLiteral("shckid"), QStringLiteral("fhckid")}}});
    // Stock on hand, negative included; rows at 0 go with the warehouse.
    list.push_back({QStringLiteral("ckglb_mx"),
                    {ckid},
                    QStringLiteral("该仓库中含有商品，无法删除！"),
                    QStringLiteral("kcsl<>0")});
    // These two follow the stock check, so a warehouse with both stock and a qckcb row is refused
    // for its stock.
    for (auto &c : checks(noun, ckid, {{"qckcb", "期初"}, {"xsshckb", "送货"}}))
        list.push_back(c);
    return {QStringLiteral("ckglb"), list, {QStringLiteral("DELETE FROM ckglb_mx WHERE ckid=?")}};
}

listframe::DeletePlan employeeDeletePlan()
{
    // Every source here is asked by jbrid. A table that names the employee in another column needs
    // its own column list, as ckdbb has for warehouses.
    auto list = checks(QStringLiteral("员工"), QStringLiteral("jbrid"),
                       {{"cgb", "采购"},
                        {"xsb", "销售"},
                        {"hsb", "回收"},
                        {"flb", "返利"},
                        {"fkb", "付款"},
                        {"skb", "收款"},
                        {"jrjcb", "借货"},
                        {"czb", "拆装"},
                        {"bsbyb", "报损报溢"},
                        {"ckdbb", "调拨"},
                        {"qtszb", "其他收支"},
                        {"cqkb", "存取款"},
                        {"xsshckb", "送货"},
                        {"qtb", "欠条"},
                        {"djb", "定金"},
                        {"fltxb", "返利提现"}});
    return {QStringLiteral("ygxxb"), list, {}};
}

listframe::DeletePlan accountDeletePlan()
{
    const QString yhzhid = QStringLiteral("yhzhid");
    // cqkb stands here twice, once for each of its account columns, with the same label, so the
    // user reads the same message whichever column names the account.
    auto list = checks(QStringLiteral("账户"), yhzhid,
                       {{"cgb", "采购"},
                        {"xsb", "销售"},
                        {"qtszb", "其它收支"},
                        {"fkb", "付款"},
                        {"skb", "收款"},
                        {"cqkb", "存取款", {QStringLiteral("zrzhid")}},
                        {"cqkb", "存取款", {QStringLiteral("zczhid")}},
                        {"hsb", "回收"},
                        {"djb", "定金"},
                        {"xsshckb", "送货"}});
    return {QStringLiteral("yhzhb"), list, {}};
}

std::vector<ReferenceCheck> cashAccountUseChecks()
{
    const QString refused = QStringLiteral("现金账户无法修改！");
    const QString yhzhid = QStringLiteral("yhzhid");
    std::vector<ReferenceCheck> out;
    // All six checks carry one message, so their order does not show to the user; it only matters
    // whether one of them finds a row.
    for (const char *table : {"cgb", "xsb", "hsb", "qtszb"})
        out.push_back({QString::fromLatin1(table), {yhzhid}, refused});
    out.push_back({QStringLiteral("cqkb"), {QStringLiteral("zrzhid")}, refused});
    out.push_back({QStringLiteral("cqkb"), {QStringLiteral("zczhid")}, refused});
    return out;
}

} // namespace masterdata
