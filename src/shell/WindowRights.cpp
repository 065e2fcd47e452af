#include "shell/WindowRights.h"

#include "shell/MainMenu.h"
#include "shell/NavTable.h"

#include <map>

namespace shell
{

namespace
{
// Windows no menu entry opens. `list` names the window whose test they
// share; without it, `gate` is their own test.
struct Reached {
    const char *window;
    const char *list;
    Gate gate;
};

constexpr Gate kOpenToAll = Gate::none();
constexpr Gate kAdministrator = Gate::administrator();

const Reached kReached[] = {
    // Entry windows: opened by their list, and to look at a stored document
    // from reports, vouchers, the debt query and the overdue reminder.
    {"frmjxcgl_cgrkd", "frmjxcgl_cgrkgl", {}},
    {"frmjxcgl_cgthd", "frmjxcgl_cgthgl", {}},
    {"frmjxcgl_cghsd", "frmjxcgl_cghsgl", {}},
    {"frmjxcgl_cgfld", "frmjxcgl_cgflgl", {}},
    {"frmjxcgl_fkd", "frmjxcgl_fkdgl", {}},
    {"frmjxcgl_xsshckd", "frmjxcgl_xsshckgl", {}},
    {"frmjxcgl_xsckd", "frmjxcgl_xsckgl", {}},
    {"frmjxcgl_lsckd", "frmjxcgl_lsckgl", {}},
    {"frmjxcgl_xsthd", "frmjxcgl_xsthgl", {}},
    {"frmjxcgl_xshsd", "frmjxcgl_xshsgl", {}},
    {"frmjxcgl_xsfld", "frmjxcgl_xsflgl", {}},
    {"frmjxcgl_skd", "frmjxcgl_skdgl", {}},
    {"frmjxcgl_ckdbd", "frmjxcgl_ckdbgl", {}},
    {"frmjxcgl_spczd", "frmjxcgl_spczgl", {}},
    {"frmjxcgl_jrjcd", "frmjxcgl_jrjcgl", {}},
    {"frmjxcgl_bsbyd", "frmjxcgl_bsbygl", {}},
    {"frmjxcgl_bsbywpd", "frmjxcgl_bsbywpgl", {}},
    {"frmqtgl_qtszd", "frmqtgl_qtszgl", {}},
    {"frmqtgl_cqkd", "frmqtgl_cqkgl", {}},
    {"frmqtgl_fltxd", "frmqtgl_fltxgl", {}},
    {"frmqtgl_qtd", "frmqtgl_qtgl", {}},
    {"frmqtgl_djd", "frmqtgl_djgl", {}},
    // Opened from a list or a report.
    {"frmqtgl_djgl_bbcx", "frmqtgl_djgl", {}},
    {"frmbbcx_kcmx_cgxs", "frmbbcx_kcmx", {}},
    {"frmjbxx_qkcx", nullptr, Gate::atEither(1, 3)},
    // The category managers show the categories to whoever sees the list;
    // their own buttons ask for the edit right.
    {"frmjbxx_gysgllb", "frmjbxx_gysgl", {}},
    {"frmjbxx_khgllb", "frmjbxx_khgl", {}},
    {"frmjbxx_spgllb", "frmjbxx_spgl", {}},
    // Record editors and imports: the edit right of the list they belong to.
    {"frmjbxx_gysgl_editgys", nullptr, Gate::at(2)},
    {"frmjbxx_gysgl_dr", nullptr, Gate::at(2)},
    {"frmjbxx_khgl_editkh", nullptr, Gate::at(4)},
    {"frmjbxx_khgl_dr", nullptr, Gate::at(4)},
    {"frmjbxx_spgl_editsp", nullptr, Gate::at(6)},
    {"frmjbxx_spgl_dr", nullptr, Gate::at(6)},
    {"frmjbxx_hswpgl_edit", nullptr, Gate::at(8)},
    {"frmjbxx_ckgl_edit", nullptr, Gate::at(10)},
    {"frmjbxx_yggl_edit", nullptr, Gate::at(12)},
    {"frmjbxx_qtgl_yhzhgl_edit", nullptr, Gate::at(12)},
    {"frmjbxx_qtgl_fjfy_edit", nullptr, Gate::at(12)},
    {"frmjbxx_qtgl_spdw_edit", nullptr, Gate::at(12)},
    {"frmxtgl_czygl_edit", nullptr, kAdministrator},
    {"frmxtgl_czygl_qx", nullptr, kAdministrator},
    // The search dialogs of every list.
    {"frmjbxx_search", nullptr, kOpenToAll},
    {"frmjxcgl_search", nullptr, kOpenToAll},
};

std::map<QString, Gate> buildTable()
{
    std::map<QString, Gate> t;
    for (const MenuItemDef &d : menuItems())
        if (d.window)
            t.emplace(QString::fromLatin1(d.window), d.gate);
    for (const nav::Button &b : nav::buttons())
        t.emplace(QString::fromLatin1(b.window), b.gate);
    for (const nav::Link &k : nav::links())
        t.emplace(QString::fromLatin1(k.window), Gate::at(k.position));
    for (const Reached &r : kReached) {
        Gate gate = r.gate;
        if (r.list) {
            const auto it = t.find(QString::fromLatin1(r.list));
            gate = it == t.end() ? kAdministrator : it->second;
        }
        t.emplace(QString::fromLatin1(r.window), gate);
    }
    return t;
}

const std::map<QString, Gate> &table()
{
    static const std::map<QString, Gate> t = buildTable();
    return t;
}
} // namespace

Gate windowGate(const QString &name)
{
    const auto it = table().find(name);
    return it == table().end() ? Gate::none() : it->second;
}

QStringList windowsWithRights()
{
    QStringList names;
    for (const auto &[name, gate] : table())
        names << name;
    return names;
}

} // namespace shell
