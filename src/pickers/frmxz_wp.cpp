#include "pickers/frmxz_wp.h"

#include "shared/Format.h"
#include "shared/Glmk.h"
#include "shared/LoginState.h"

namespace pickers {

static FrameSpec articleFrame()
{
    FrameSpec s;
    s.search = articleSearch();
    s.grid = articleGrid();
    s.add = AddSpec{QStringLiteral("cmdtj"),
                    QStringLiteral("新增(&A)"),
                    NewRecordKind::Article,
                    QStringLiteral("回收物品_新增"),
                    {}};
    return s;
}

frmxz_wp::frmxz_wp(QWidget *parent)
    : FramePicker(parent, QStringLiteral("frmxz_wp"), QStringLiteral("回收物品选择"), QSize(680, 460), articleFrame()),
      cmdtj(frame->cmdadd)
{
}

void frmxz_wp::Form_Load()
{
    frame->load();
    // Nothing is chosen until the user chooses; the code and the prices are
    // written only by a choice, and a caller reads them only under a name.
    LoginState &s = loginState();
    s.PickedArticleName.clear();
    s.PickedArticleId = 0;
    frame->fill(frame->search().showAll());
}

void frmxz_wp::handOver()
{
    LoginState &s = loginState();
    s.PickedArticleId = frame->currentText(QStringLiteral("id")).toInt();
    s.PickedArticleName = frame->currentText(QStringLiteral("wpmc"));
    s.PickedArticleCode = frame->currentText(QStringLiteral("wpbh"));
    // The prices as the grid shows them, rounded to the amount decimals.
    auto r = glmk::ExecSql(QStringLiteral("SELECT hsjg_kh, hsjg_gys FROM hswpb WHERE id=?"), {s.PickedArticleId});
    if (r.ok() && !r->eof()) {
        s.PickedArticleCustomerPrice = fmt::roundAmount(r->number(QStringLiteral("hsjg_kh")));
        s.PickedArticleSupplierPrice = fmt::roundAmount(r->number(QStringLiteral("hsjg_gys")));
    }
}

bool frmxz_wp::pick(QWidget *parent)
{
    runPicker<frmxz_wp>(parent);
    return !loginState().PickedArticleName.isEmpty();
}

void frmxz_wp::zcx_wpwgfz(const QString &sql, const QVariantList &params)
{
    frame->fill({sql, params});
}

} // namespace pickers
