/*
 * Builds one picker window for suppliers or customers, with captions, search, grid and add button
 * chosen by the category kind. pick shows it modally; Form_Load clears the picked name, and a
 * choice writes name and id to loginState through handOver. A name still empty afterwards
 * therefore means that nothing was chosen.
 */
#include "pickers/PartnerPicker.h"

#include "shared/LoginState.h"

namespace pickers {

// The id is parsed from the cell's text, and a text that is not a number gives 0.
void handOverPartner(const SearchPickerFrame &frame)
{
    loginState().PickedPartnerName = frame.currentText(QStringLiteral("dwmc"));
    loginState().PickedPartnerId = frame.currentText(QStringLiteral("id")).toInt();
}

FrameSpec partnerFrame(glmk::CategoryKind kind, bool partnerPicker)
{
    const bool supplier = kind == glmk::CategoryKind::Supplier;
    FrameSpec s;
    s.search = partnerSearch(kind, partnerPicker);
    s.grid = partnerGrid(kind);
    s.tree = kind;
    s.treeFrameCaption = supplier ? QStringLiteral("供应商类别") : QStringLiteral("客户类别");
    s.gridFrameCaption = supplier ? QStringLiteral("供应商信息") : QStringLiteral("客户信息");
    if (partnerPicker)
        return s; // its tabs add nothing
    s.add =
        AddSpec{QStringLiteral("cmdxzdw"), supplier ? QStringLiteral("新增供应商(&A)") : QStringLiteral("新增客户(&A)"),
                supplier ? NewRecordKind::Supplier : NewRecordKind::Customer,
                supplier ? QStringLiteral("供应商_新增") : QStringLiteral("客户_新增"),
                supplier ? QStringLiteral("无法直接在顶级类别下添加供应商！")
                         : QStringLiteral("无法直接在顶级类别下添加客户！")};
    return s;
}

// The base class is constructed first, so frame already exists when cmdxzdw takes over its button.
// Passing false to partnerFrame is what gives this window the add button.
PartnerPicker::PartnerPicker(glmk::CategoryKind kind, QWidget *parent)
    : FramePicker(parent,
                  kind == glmk::CategoryKind::Supplier ? QStringLiteral("frmxz_gys") : QStringLiteral("frmxz_kh"),
                  kind == glmk::CategoryKind::Supplier ? QStringLiteral("选择供应商") : QStringLiteral("选择客户"),
                  QSize(800, 540), partnerFrame(kind, false)),
      cmdxzdw(frame->cmdadd)
{
}

void PartnerPicker::Form_Load()
{
    frame->load();
    // Nothing is chosen until the user chooses. The id is written only by a
    // choice: a caller reads it only under a name.
    loginState().PickedPartnerName.clear();
    frame->fillAll();
}

void PartnerPicker::zcx_wgfz(const QString &sql, const QVariantList &params)
{
    frame->fill({sql, params});
}

void PartnerPicker::wldwlb_Treefz()
{
    frame->buildTree();
}

void PartnerPicker::handOver()
{
    handOverPartner(*frame);
}

frmxz_gys::frmxz_gys(QWidget *parent) : PartnerPicker(glmk::CategoryKind::Supplier, parent) {}

bool frmxz_gys::pick(QWidget *parent)
{
    // The window is destroyed before this call returns, so the result has to be read from
    // loginState.
    runPicker<frmxz_gys>(parent);
    return !loginState().PickedPartnerName.isEmpty();
}

frmxz_kh::frmxz_kh(QWidget *parent) : PartnerPicker(glmk::CategoryKind::Customer, parent) {}

bool frmxz_kh::pick(QWidget *parent)
{
    runPicker<frmxz_kh>(parent);
    return !loginState().PickedPartnerName.isEmpty();
}

} // namespace pickers
