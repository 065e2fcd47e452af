/*
 * Adds the stock lists to the registry as child windows and ties each document kind to the name of
 * the window that enters it. The names are plain strings shared with the configurations in
 * StockWindows.cpp, where a list gives its document window as entryName, so a changed name has to
 * change in both places.
 */
#include "documents/stock/Register.h"

#include "documents/frames/EntryWindows.h"
#include "documents/stock/StockWindows.h"

namespace stock
{

void registerWindows(shell::WindowRegistry &registry)
{
    using shell::WindowKind;
    using posting::KindId;
    registry.add(QStringLiteral("frmjxcgl_ckdbgl"), WindowKind::Child, [] { return new frmjxcgl_ckdbgl; });
    registry.add(QStringLiteral("frmjxcgl_bsbygl"), WindowKind::Child, [] { return new frmjxcgl_bsbygl; });
    registry.add(QStringLiteral("frmjxcgl_bsbywpgl"), WindowKind::Child, [] { return new frmjxcgl_bsbywpgl; });
    registry.add(QStringLiteral("frmjxcgl_jrjcgl"), WindowKind::Child, [] { return new frmjxcgl_jrjcgl; });
    frames::addEntryWindow<frmjxcgl_ckdbd>(registry, KindId::WarehouseTransfer, QStringLiteral("frmjxcgl_ckdbd"));
    // One window enters both kinds of its table; a stored document opens in it
    // whichever kind it is.
    frames::addEntryWindow<frmjxcgl_bsbyd>(registry, KindId::GoodsLoss, QStringLiteral("frmjxcgl_bsbyd"));
    frames::registerEntryWindow(KindId::GoodsSurplus, QStringLiteral("frmjxcgl_bsbyd"));
    frames::addEntryWindow<frmjxcgl_bsbywpd>(registry, KindId::ArticleLoss, QStringLiteral("frmjxcgl_bsbywpd"));
    frames::registerEntryWindow(KindId::ArticleSurplus, QStringLiteral("frmjxcgl_bsbywpd"));
    frames::addEntryWindow<frmjxcgl_jrjcd>(registry, KindId::Borrowing, QStringLiteral("frmjxcgl_jrjcd"));
    // The addEntryWindow call above already carries Borrowing, so the loop binds just the other
    // three kinds to the same window name.
    for (KindId k : {KindId::Lending, KindId::BorrowedReturn, KindId::LentReturn})
        frames::registerEntryWindow(k, QStringLiteral("frmjxcgl_jrjcd"));
}

} // namespace stock
