/*
 * Turns an operator's stored rights string into the set of positions the editor's boxes stand for,
 * and back again. The section table decides which positions exist, and both directions filter
 * through it. A save builds a whole new string from the granted set and overwrites the old one, so
 * nothing of the previous string is merged in.
 */
#include "admin/Permissions.h"

#include "shared/Glmk.h"

namespace admin
{

const std::vector<PermissionSection> &permissionSections()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Positions don't follow the layout: 客户管理 sits on row 1 but holds 3 and 4.
    static const std::vector<PermissionSection> sections = {
        {0, 0, 0, "供应商管理", 1, 2, "chkck_gys", "chkxg_gys"},
        {0, 0, 1, "商品管理", 5, 6, "chkck_sp", "chkxg_sp"},
        {0, 0, 2, "回收物品管理", 7, 8, "chkck_wp", "chkxg_wp"},
        {0, 1, 0, "客户管理", 3, 4, "chkck_kh", "chkxg_kh"},
        {0, 1, 1, "仓库管理", 9, 10, "chkck_ck", "chkxg_ck"},
        {0, 1, 2, "期初信息管理", 13, 14, "chkck_qc", "chkxg_qc"},
        {0, 2, 0, "其它信息管理", 11, 12, "chkck_qt", "chkxg_qt"},
        {1, 0, 0, "采购入库/退货管理", 21, 22, "chkck_cg", "chkxg_cg"},
        {1, 0, 1, "销售出库/退货管理", 23, 24, "chkck_xs", "chkxg_xs"},
        {1, 0, 2, "采购/销售回收管理", 25, 26, "chkck_hs", "chkxg_hs"},
        {1, 1, 0, "采购/销售返利管理", 27, 28, "chkck_fl", "chkxg_fl"},
        {1, 1, 1, "收/付款管理", 29, 30, "chkck_sfk", "chkxg_sfk"},
        {1, 1, 2, "仓库变动管理", 31, 32, "chkck_bd", "chkxg_bd"},
        {1, 2, 0, "其它管理", 33, 34, "chkck_qtgl", "chkxg_qtgl"},
        {2, 0, 0, "采购报表", 41, 0, "chkcg", "Check21"},
        {2, 0, 1, "销售报表", 42, 0, "chkxs", "Check17"},
        {2, 0, 2, "应收应付款报表", 43, 0, "chkysyf", "Check11"},
        {2, 1, 0, "回收报表", 44, 0, "chkhs", "Check19"},
        {2, 1, 1, "返利报表", 45, 0, "chkfl", "Check15"},
        {2, 1, 2, "库存变动报表", 46, 0, "chkkcbd", "Check25"},
        {2, 2, 0, "其它收支/往来账目", 47, 0, "chkzm", "Check2"},
        {2, 2, 1, "库存明细/库存金额", 48, 0, "chkkcmx", "Check4"},
    };
    return sections;
}

QStringList permissionPages()
{
    return {QStringLiteral("基本信息管理"), QStringLiteral("进销存管理"), QStringLiteral("报表查询")};
}

bool rightGranted(const QString &rights, int position)
{
    // The range tests must come before at(), which needs a valid index. With a string of 10
    // characters, position 10 reads index 9 and position 11 is denied.
    return position >= 1 && position <= rights.size() && rights.at(position - 1) == QLatin1Char('1');
}

static QSet<int> boxedPositions()
{
    QSet<int> out;
    for (const auto &s : permissionSections()) {
        out.insert(s.viewPosition);
        // Zero means no edit position; letting it in would allow rightsFromPositions to write at
        // index -1.
        if (s.editPosition)
            out.insert(s.editPosition);
    }
    return out;
}

QString rightsFromPositions(const QSet<int> &granted)
{
    const QSet<int> boxed = boxedPositions();
    QString out(kRightsLength, QLatin1Char('0'));
    // The filter also keeps the index in range, as the table's highest position, 48, writes index
    // 47. A section numbered above that needs a larger kRightsLength.
    for (int p : granted)
        if (boxed.contains(p))
            out[p - 1] = QLatin1Char('1');
    return out;
}

QSet<int> grantedPositions(const QString &rights)
{
    QSet<int> out;
    // A "1" at a position without a box, such as 15, is dropped here.
    for (int p : boxedPositions())
        if (rightGranted(rights, p))
            out.insert(p);
    return out;
}

std::optional<QString> loadRights(qint64 operatorId)
{
    auto conn = glmk::OpenAccount();
    db::Recordset rs = conn->query(QStringLiteral("SELECT qx FROM czyb WHERE id=?"), {operatorId});
    if (rs.eof())
        return std::nullopt;
    return rs.text(QStringLiteral("qx"));
}

Outcome saveRights(qint64 operatorId, const QSet<int> &granted)
{
    const QString what = QStringLiteral("权限保存");
    try {
        auto conn = glmk::OpenAccount();
        // SQLite counts a matched row even when its text stays the same, so zero means the id is
        // absent.
        const int n =
            conn->exec(QStringLiteral("UPDATE czyb SET qx=? WHERE id=?"), {rightsFromPositions(granted), operatorId});
        if (n == 0) // gone meanwhile: the save ends, the editor stays open
            return Outcome::refused({});
    } catch (const db::Error &e) {
        return Outcome::failed(failureText(what, e));
    }
    return Outcome::done(QStringLiteral("保存成功,重启有效！"));
}

} // namespace admin
